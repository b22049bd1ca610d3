#include "hostdb/sql_function.h"

#include "hostdb/host_database.h"

#include <QByteArrayView>
#include <algorithm>

namespace hostdb {

namespace {

using SessionShare = std::shared_ptr<HostSession>;

void releaseShare(void* share) {
    delete static_cast<SessionShare*>(share);
}

// The bytes of a text (or blob) value as SQLite holds them; nullopt for any other value.
std::optional<std::string_view> bytesOf(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(bytes != nullptr ? bytes : "",
                            static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

} // namespace

void registerFunction(sqlite3* db, const char* name, int count, SqlFunctionBody function,
                      const std::shared_ptr<HostSession>& session, bool deterministic) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // On failure SQLite itself calls releaseShare, so the share never leaks.
    if (sqlite3_create_function_v2(db, name, count, flags, new SessionShare(session), function,
                                   nullptr, nullptr, releaseShare) != SQLITE_OK) {
        throw HostDatabaseError(
            QStringLiteral("Cannot register the host routine %1: %2")
                .arg(QString::fromLatin1(name), QString::fromUtf8(sqlite3_errmsg(db)))
                .toStdString());
    }
}

void endStatementsOf(sqlite3* db, HostSession& session) {
    // SQLite reports a statement's end (done, failed or reset before its end) to the profile
    // trace, and a closing connection to the close trace before it looks for statements left
    // unfinalized; the session's own connection has no other tracer.
    const auto onEvent = [](unsigned event, void* share, void* subject, void*) -> int {
        HostSession& owner = *static_cast<HostSession*>(share);
        if (event == SQLITE_TRACE_CLOSE) {
            owner.close();
        } else {
            owner.endStatement(static_cast<sqlite3_stmt*>(subject));
        }
        return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE | SQLITE_TRACE_CLOSE, onEvent, &session);
}

HostSession& sessionOf(sqlite3_context* context) {
    return **static_cast<SessionShare*>(sqlite3_user_data(context));
}

bool isNull(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_NULL;
}

QString textOf(sqlite3_value* value) {
    if (isNull(value)) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

std::optional<std::string_view> asciiTextOf(sqlite3_value* value) {
    const auto text = bytesOf(value);
    if (!text || !isAscii(*text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string_view> utf8TextOf(sqlite3_value* value) {
    const auto text = bytesOf(value);
    // Invalid sequences would come out of textOf as replacement characters. Most texts are
    // short and ASCII, which a plain scan tells sooner than Qt's validation.
    if (!text ||
        (!isAscii(*text) && !QByteArrayView(text->data(), qsizetype(text->size())).isValidUtf8())) {
        return std::nullopt;
    }
    return text;
}

void resultText(sqlite3_context* context, QStringView text) {
    if (text.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    // Most results are short ASCII texts, written as they stand rather than through a QByteArray.
    char ascii[64];
    if (text.size() <= qsizetype(sizeof ascii)) {
        const auto* characters = reinterpret_cast<const char16_t*>(text.constData());
        char16_t high = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            high |= characters[i];
            ascii[i] = static_cast<char>(characters[i]);
        }
        if (high < 0x80) {
            sqlite3_result_text64(context, ascii, sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                  SQLITE_UTF8);
            return;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace hostdb
