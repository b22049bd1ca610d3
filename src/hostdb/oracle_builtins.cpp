#include "hostdb/oracle_builtins.h"

#include "hostdb/host_schema.h"
#include "hostdb/oracle_format.h"
#include "hostdb/sqlite_handle.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace hostdb {

namespace {

// Oracle keeps no empty text: '' is NULL.
bool isOracleNull(sqlite3_value* value) {
    return isNull(value) ||
           (sqlite3_value_type(value) == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNumber(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::optional<double> numberOf(sqlite3_value* value) {
    if (isNumber(value)) {
        return sqlite3_value_double(value);
    }
    // Flags kept as text ('0', '1') are compared with numbers on every row: plain digits are
    // read without a QString.
    if (const auto ascii = asciiTextOf(value); ascii && !ascii->empty() && ascii->size() <= 15 &&
                                               std::all_of(ascii->begin(), ascii->end(), isDigit)) {
        qint64 number = 0;
        for (const char digit : *ascii) {
            number = number * 10 + (digit - '0');
        }
        return static_cast<double>(number);
    }
    bool ok = false;
    const double number = textOf(value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// DECODE's comparison: NULL matches NULL; a number compares numerically with a number or with
// text that reads as one; anything else compares as text.
bool decodeMatches(sqlite3_value* value, sqlite3_value* search) {
    if (isOracleNull(value) || isOracleNull(search)) {
        return isOracleNull(value) && isOracleNull(search);
    }
    if (isNumber(value) || isNumber(search)) {
        const auto left = numberOf(value);
        const auto right = numberOf(search);
        if (left && right) {
            return *left == *right;
        }
    }
    return textOf(value) == textOf(search);
}

void nvl(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_value(context, isOracleNull(arguments[0]) ? arguments[1] : arguments[0]);
}

void decode(sqlite3_context* context, int count, sqlite3_value** arguments) {
    if (count < 3) {
        throw std::runtime_error("ORA-00938: not enough arguments for function");
    }
    int pair = 1;
    for (; pair + 1 < count; pair += 2) {
        if (decodeMatches(arguments[0], arguments[pair])) {
            sqlite3_result_value(context, arguments[pair + 1]);
            return;
        }
    }
    if (pair < count) {
        sqlite3_result_value(context, arguments[pair]); // the default
    } else {
        sqlite3_result_null(context);
    }
}

// A value as Oracle turns it into text without a format: numbers take the session's decimal
// character.
QString implicitText(const HostSession& session, sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        return QString::number(sqlite3_value_int64(value));
    }
    if (sqlite3_value_type(value) == SQLITE_FLOAT) {
        return numberText(sqlite3_value_double(value), session.decimalSeparator);
    }
    return textOf(value);
}

// Oracle's a || b || ...: a NULL operand counts as empty text, and an empty result is NULL.
// Chains run for every row, so texts in valid UTF-8 and integers are joined as bytes; anything
// else goes through implicitText as one would expect.
void concat(sqlite3_context* context, int count, sqlite3_value** arguments) {
    const HostSession& session = sessionOf(context);
    QVarLengthArray<char, 256> text;
    for (int i = 0; i < count; ++i) {
        sqlite3_value* argument = arguments[i];
        if (isOracleNull(argument)) {
            continue;
        }
        if (sqlite3_value_type(argument) == SQLITE_INTEGER) {
            char digits[24];
            const char* end =
                std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argument)).ptr;
            text.append(digits, end - digits);
            continue;
        }
        if (const auto utf8 = utf8TextOf(argument)) {
            text.append(utf8->data(), qsizetype(utf8->size()));
            continue;
        }
        const QByteArray utf8 = implicitText(session, argument).toUtf8();
        text.append(utf8.constData(), utf8.size());
    }
    if (text.isEmpty()) {
        sqlite3_result_null(context);
    } else {
        sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

void deleteNumberModel(void* model) {
    delete static_cast<NumberModel*>(model);
}

void toChar(sqlite3_context* context, int count, sqlite3_value** arguments) {
    const HostSession& session = sessionOf(context);
    sqlite3_value* value = arguments[0];
    if (isOracleNull(value)) {
        sqlite3_result_null(context);
        return;
    }
    if (count == 1) {
        resultText(context, implicitText(session, value));
        return;
    }
    if (!isNumber(value)) {
        if (const auto date = formatDate(textOf(value), textOf(arguments[1]))) {
            resultText(context, *date);
            return;
        }
    }
    const auto number = numberOf(value);
    if (!number) {
        throw std::runtime_error("ORA-01722: invalid number");
    }
    // A statement's model is mostly a constant: SQLite then keeps it read between rows.
    const auto* kept = static_cast<const NumberModel*>(sqlite3_get_auxdata(context, 1));
    std::optional<NumberModel> model;
    if (kept == nullptr) {
        model = NumberModel::read(textOf(arguments[1]));
        if (!model) {
            throw std::runtime_error("ORA-01481: invalid number format model");
        }
    }
    NumberModel::Text text;
    if (!(kept != nullptr ? *kept : *model)
             .formatInto(*number, session.decimalSeparator, session.groupSeparator, text)) {
        throw std::runtime_error("ORA-01481: invalid number format model");
    }
    resultText(context, QStringView(text.constData(), text.size()));
    if (model) {
        // SQLite may delete it at once, so it is handed over last.
        sqlite3_set_auxdata(context, 1, new NumberModel(std::move(*model)), deleteNumberModel);
    }
}

// Oracle's UPPER and LOWER change every letter, accented ones included (SQLite's change ASCII
// only).
template <bool toUpper> void changeCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (isOracleNull(arguments[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(arguments[0]);
    resultText(context, toUpper ? text.toUpper() : text.toLower());
}

void sysdate(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, serverClock(sqlite3_context_db_handle(context)));
}

void user(sqlite3_context* context, int, sqlite3_value**) {
    resultText(context, sessionOf(context).userName);
}

} // namespace

QString serverClock(sqlite3* db) {
    Statement query(db, "SELECT VALOR FROM main.HOST_CONFIGURACAO WHERE CHAVE = ?");
    query.bind(1, QString::fromLatin1(ClockOffsetSetting));
    const qint64 offset = query.step() ? query.text(0).toLongLong() : 0;
    return hostDateText(QDateTime::currentDateTime().addSecs(offset));
}

void registerOracleBuiltins(sqlite3* db, const std::shared_ptr<HostSession>& session) {
    registerFunction(db, "NVL", 2, guarded<nvl>, session, true);
    registerFunction(db, "DECODE", -1, guarded<decode>, session, true);
    // TO_CHAR depends on the session's numeric characters, so it is not deterministic.
    registerFunction(db, "TO_CHAR", 1, guarded<toChar>, session, false);
    registerFunction(db, "TO_CHAR", 2, guarded<toChar>, session, false);
    // The host dialect renders each chain a || b || ... as ORA_CONCAT(a, b, ...).
    registerFunction(db, "ORA_CONCAT", -1, guarded<concat>, session, false);
    registerFunction(db, "UPPER", 1, guarded<changeCase<true>>, session, true);
    registerFunction(db, "LOWER", 1, guarded<changeCase<false>>, session, true);
    registerFunction(db, "SYSDATE", 0, guarded<sysdate>, session, false);
    registerFunction(db, "USER", 0, guarded<user>, session, false);
}

} // namespace hostdb
