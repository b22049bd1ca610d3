#include "session/sql_dialect.h"

#include "session/column_description.h"
#include "session/database_error.h"
#include "session/sql_tokens.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <optional>
#include <sqlite3.h>

namespace session {
namespace {

using Tokens = QList<SqlToken>;

bool isBlank(const SqlToken& token) {
    return token.kind == SqlTokenKind::Space || token.kind == SqlTokenKind::Comment;
}

// Positions of the tokens that are neither blanks nor comments.
QList<qsizetype> significant(const Tokens& tokens) {
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isBlank(tokens.at(i)))
            positions.append(i);
    }
    return positions;
}

qsizetype nextSignificant(const Tokens& tokens, qsizetype from) {
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (!isBlank(tokens.at(i)))
            return i;
    }
    return -1;
}

struct RoleStatement {
    QString role;
    QString passwordParameter; // the parameter token, colon included
};

// "SET ROLE <role> IDENTIFIED BY :password" with an optional ';'. A password written into the
// text instead of bound is refused, so that it never reaches a trace or an error message.
std::optional<RoleStatement> roleStatement(const Tokens& tokens) {
    const QList<qsizetype> at = significant(tokens);
    if (at.size() < 5 || !tokens.at(at[0]).isWord(QLatin1StringView("SET")) ||
        !tokens.at(at[1]).isWord(QLatin1StringView("ROLE")))
        return std::nullopt;
    const bool shaped = at.size() >= 6 && tokens.at(at[2]).kind == SqlTokenKind::Word &&
                        tokens.at(at[3]).isWord(QLatin1StringView("IDENTIFIED")) &&
                        tokens.at(at[4]).isWord(QLatin1StringView("BY")) &&
                        tokens.at(at[5]).kind == SqlTokenKind::Parameter &&
                        (at.size() == 6 || (at.size() == 7 && tokens.at(at[6]).isSymbol(u';')));
    if (!shaped)
        throw ModuleError("The role statement must read \"SET ROLE <role> IDENTIFIED BY "
                          ":<parameter>\": the role password is always bound.");
    return RoleStatement{tokens.at(at[2]).text.toUpper(), tokens.at(at[5]).text};
}

// The host routines and the SQLite functions that stand in for them.
struct HostRoutine {
    QLatin1StringView oracleName;
    QLatin1StringView functionName;
};

constexpr HostRoutine hostRoutines[] = {
    {QLatin1StringView("KELMO.SET_NLS_PARAMETERS"), QLatin1StringView("KELMO_SET_NLS_PARAMETERS")},
    {QLatin1StringView("KELMO.PKG_KELMO.SET_EMPRESA"),
     QLatin1StringView("KELMO_PKG_KELMO_SET_EMPRESA")},
    {QLatin1StringView("KELMO.PKG_KELMO.GET_EMPRESA"),
     QLatin1StringView("KELMO_PKG_KELMO_GET_EMPRESA")},
    {QLatin1StringView("KELMO.PERMISSAO_EMPRESA"), QLatin1StringView("KELMO_PERMISSAO_EMPRESA")},
    {QLatin1StringView("KELMO.DIFERENCA_DATA_HORA"),
     QLatin1StringView("KELMO_DIFERENCA_DATA_HORA")},
    {QLatin1StringView("KELMO.HORAS"), QLatin1StringView("KELMO_HORAS")},
    {QLatin1StringView("KELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO"),
     QLatin1StringView("KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO")},
    {QLatin1StringView("KELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL"),
     QLatin1StringView("KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL")},
    {QLatin1StringView("KELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE"),
     QLatin1StringView("KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE")},
    {QLatin1StringView("KELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE"),
     QLatin1StringView("KELMO_PEC_PKG_LOTE_ABATE_PROPRIEDADE_RURAL_LOTE")},
    {QLatin1StringView("SYSDATE"), QLatin1StringView("SYSDATE")},
    {QLatin1StringView("USER"), QLatin1StringView("USER")},
};

std::optional<QLatin1StringView> hostFunction(const QString& dottedName) {
    for (const HostRoutine& routine : hostRoutines) {
        if (dottedName.compare(routine.oracleName, Qt::CaseInsensitive) == 0)
            return routine.functionName;
    }
    return std::nullopt;
}

// "BEGIN X; END;" -> "SELECT X"; other statements are returned unchanged.
Tokens unwrapBlock(const Tokens& tokens) {
    const QList<qsizetype> at = significant(tokens);
    const qsizetype n = at.size();
    if (n < 4 || !tokens.at(at[0]).isWord(QLatin1StringView("BEGIN")) ||
        !tokens.at(at[n - 1]).isSymbol(u';') ||
        !tokens.at(at[n - 2]).isWord(QLatin1StringView("END")) ||
        !tokens.at(at[n - 3]).isSymbol(u';'))
        return tokens;
    Tokens call{{SqlTokenKind::Word, QStringLiteral("SELECT")},
                {SqlTokenKind::Space, QStringLiteral(" ")}};
    const qsizetype first = nextSignificant(tokens, at[0] + 1);
    call.append(tokens.mid(first, at[n - 3] - first));
    while (!call.isEmpty() && isBlank(call.last()))
        call.removeLast();
    return call;
}

// Host routine names to function names, "FROM DUAL" dropped, "DELETE t" -> "DELETE FROM t".
Tokens rewriteNames(const Tokens& tokens) {
    Tokens out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens.at(i);
        if (token.kind != SqlTokenKind::Word) {
            out.append(token);
            continue;
        }
        if (token.isWord(QLatin1StringView("FROM"))) {
            const qsizetype next = nextSignificant(tokens, i + 1);
            if (next > 0 && tokens.at(next).isWord(QLatin1StringView("DUAL"))) {
                while (!out.isEmpty() && out.last().kind == SqlTokenKind::Space)
                    out.removeLast();
                i = next;
                continue;
            }
        }
        if (token.isWord(QLatin1StringView("DELETE"))) {
            out.append(token);
            const qsizetype next = nextSignificant(tokens, i + 1);
            if (next > 0 && !tokens.at(next).isWord(QLatin1StringView("FROM")))
                out.append({{SqlTokenKind::Space, QStringLiteral(" ")},
                            {SqlTokenKind::Word, QStringLiteral("FROM")}});
            continue;
        }
        // The longest dotted name starting here; a name that continues a dotted chain is left.
        const bool continuesChain = i > 0 && tokens.at(i - 1).isSymbol(u'.');
        qsizetype end = i + 1;
        QString dotted = token.text;
        while (end + 1 < tokens.size() && tokens.at(end).isSymbol(u'.') &&
               tokens.at(end + 1).kind == SqlTokenKind::Word) {
            dotted += u'.' + tokens.at(end + 1).text;
            end += 2;
        }
        const auto function = continuesChain ? std::nullopt : hostFunction(dotted);
        if (!function) {
            out.append(token);
            continue;
        }
        out.append({SqlTokenKind::Word, QString(*function)});
        const qsizetype next = nextSignificant(tokens, end);
        if (next < 0 || !tokens.at(next).isSymbol(u'('))
            out.append({SqlTokenKind::Symbol, QStringLiteral("()")});
        i = end - 1;
    }
    return out;
}

} // namespace

std::unique_ptr<SqlDialect> dialectForDriver(const QString& driver) {
    if (driver.compare(QLatin1StringView("QSQLITE"), Qt::CaseInsensitive) == 0)
        return std::make_unique<HostDbDialect>();
    return std::make_unique<OracleDialect>();
}

QString OracleDialect::render(const QString& oracleText) const {
    const auto role = roleStatement(tokenizeSql(oracleText));
    if (!role)
        return oracleText;
    return QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('%1 IDENTIFIED BY \"' || %2 || '\"'); END;")
        .arg(role->role, role->passwordParameter);
}

QVariant OracleDialect::bindValue(const QVariant& value) const {
    return value;
}

ColumnDescription OracleDialect::describeColumn(const QSqlQuery& query, int column) const {
    return describeOracleField(query.record().field(column));
}

QString HostDbDialect::render(const QString& oracleText) const {
    const Tokens tokens = tokenizeSql(oracleText);
    if (const auto role = roleStatement(tokens))
        return QStringLiteral("SELECT SET_ROLE('%1', %2)").arg(role->role, role->passwordParameter);
    return joinSql(rewriteNames(unwrapBlock(tokens)));
}

QVariant HostDbDialect::bindValue(const QVariant& value) const {
    static const QString isoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(value.toDateTime().toString(isoFormat));
    case QMetaType::QDate:
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(value.toDate().startOfDay().toString(isoFormat));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return value.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(value.toInt());
    case QMetaType::Float:
        return value.isNull() ? QVariant(QMetaType::fromType<double>())
                              : QVariant(value.toDouble());
    default:
        return value;
    }
}

ColumnDescription HostDbDialect::describeColumn(const QSqlQuery& query, int column) const {
    const QSqlField field = query.record().field(column);
    QString declaredType;
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        auto* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
        if (statement != nullptr) {
            if (const char* declared = sqlite3_column_decltype(statement, column))
                declaredType = QString::fromUtf8(declared);
        }
    }
    return describeDeclaredType(field.name(), declaredType, field.metaType());
}

} // namespace session
