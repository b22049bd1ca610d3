#include "session/sql_dialect.h"

#include "session/column_description.h"
#include "session/database_error.h"
#include "session/host_statements.h"
#include "session/sql_tokens.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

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
        throw ProgramError("The role statement must read \"SET ROLE <role> IDENTIFIED BY "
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

// Whether `before` and `after`, written side by side, would read as other tokens: two quoted
// names or literals as one with a doubled quote, two '-' as a comment.
bool wouldJoin(const SqlToken& before, const SqlToken& after) {
    const Tokens joined = tokenizeSql(before.text + after.text);
    return joined.size() != 2 || joined.at(0).text != before.text ||
           joined.at(1).text != after.text;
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
                if (!out.isEmpty() && next + 1 < tokens.size() &&
                    wouldJoin(out.last(), tokens.at(next + 1)))
                    out.append({SqlTokenKind::Space, QStringLiteral(" ")});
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

bool isConcatenation(const Tokens& tokens, qsizetype at) {
    return at >= 0 && at + 1 < tokens.size() && tokens.at(at).isSymbol(u'|') &&
           tokens.at(at + 1).isSymbol(u'|');
}

// A part of a dotted name: a word (number included) or a quoted identifier.
bool isNamePart(const SqlToken& token) {
    return token.kind == SqlTokenKind::Word ||
           (token.kind == SqlTokenKind::Literal && token.text.startsWith(u'"'));
}

// Words that may stand before a parenthesised expression without naming a function.
bool isKeyword(const SqlToken& token) {
    static const QStringList keywords{
        QStringLiteral("AND"),  QStringLiteral("OR"),     QStringLiteral("NOT"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"),   QStringLiteral("ELSE"),
        QStringLiteral("IN"),   QStringLiteral("EXISTS"), QStringLiteral("SELECT"),
        QStringLiteral("FROM"), QStringLiteral("WHERE"),  QStringLiteral("ON"),
        QStringLiteral("OVER"), QStringLiteral("AS"),     QStringLiteral("DISTINCT"),
        QStringLiteral("BY"),   QStringLiteral("LIKE")};
    return token.kind == SqlTokenKind::Word && keywords.contains(token.text, Qt::CaseInsensitive);
}

// Just past the ')' or END that closes the '(' or CASE at `open`; -1 when it is never closed.
qsizetype pastClosing(const Tokens& tokens, qsizetype open) {
    const bool caseBlock = tokens.at(open).isWord(QLatin1StringView("CASE"));
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        const SqlToken& token = tokens.at(i);
        if (caseBlock ? token.isWord(QLatin1StringView("CASE")) : token.isSymbol(u'(')) {
            ++depth;
        } else if (caseBlock ? token.isWord(QLatin1StringView("END")) : token.isSymbol(u')')) {
            if (--depth == 0)
                return i + 1;
        }
    }
    return -1;
}

// Just past the dotted name starting at `at`.
qsizetype pastName(const Tokens& tokens, qsizetype at) {
    qsizetype end = at + 1;
    while (end + 1 < tokens.size() && tokens.at(end).isSymbol(u'.') &&
           isNamePart(tokens.at(end + 1)))
        end += 2;
    return end;
}

// Just past the operand of || starting at `at`: a (dotted) name with an optional argument list,
// a literal, a parameter, a parenthesised expression or CASE ... END; -1 when none starts there.
qsizetype pastOperand(const Tokens& tokens, qsizetype at) {
    if (at < 0)
        return -1;
    const SqlToken& token = tokens.at(at);
    if (token.isSymbol(u'(') || token.isWord(QLatin1StringView("CASE")))
        return pastClosing(tokens, at);
    if (token.kind == SqlTokenKind::Parameter || token.kind == SqlTokenKind::Literal) {
        if (!isNamePart(token))
            return at + 1;
    } else if (token.kind != SqlTokenKind::Word || isKeyword(token)) {
        return -1;
    }
    const qsizetype end = pastName(tokens, at);
    const qsizetype next = nextSignificant(tokens, end);
    return next > 0 && tokens.at(next).isSymbol(u'(') ? pastClosing(tokens, next) : end;
}

// Each chain a || b || c becomes ORA_CONCAT(a, b, c), as Oracle counts a NULL operand as empty
// text where SQLite makes the whole chain NULL. Comments between the operands are kept.
Tokens rewriteConcatenation(const Tokens& tokens) {
    Tokens out;
    qsizetype i = 0;
    while (i < tokens.size()) {
        qsizetype end = pastOperand(tokens, i);
        qsizetype next = end < 0 ? -1 : nextSignificant(tokens, end);
        if (!isConcatenation(tokens, next)) {
            // Not a chain here: step over a whole name, so that a chain never starts inside one.
            const qsizetype step = isNamePart(tokens.at(i)) ? pastName(tokens, i) : i + 1;
            out.append(tokens.mid(i, step - i));
            i = step;
            continue;
        }
        // Glued to a name, parameter or colon before it, the call would become part of a name.
        if (!out.isEmpty() &&
            (out.last().kind == SqlTokenKind::Word || out.last().kind == SqlTokenKind::Parameter ||
             out.last().isSymbol(u':')))
            out.append({SqlTokenKind::Space, QStringLiteral(" ")});
        out.append({{SqlTokenKind::Word, QStringLiteral("ORA_CONCAT")},
                    {SqlTokenKind::Symbol, QStringLiteral("(")}});
        out.append(rewriteConcatenation(tokens.mid(i, end - i)));
        while (isConcatenation(tokens, next)) {
            const qsizetype start = nextSignificant(tokens, next + 2);
            const qsizetype operandEnd = pastOperand(tokens, start);
            if (operandEnd < 0)
                throw ProgramError(
                    QStringLiteral("The operand after \"%1 ||\" is not a name, call, literal, "
                                   "parenthesised expression or CASE ... END; the statement was "
                                   "not run.")
                        .arg(joinSql(tokens.mid(i, next - i)).simplified())
                        .toStdString());
            out.append({SqlTokenKind::Symbol, QStringLiteral(",")});
            for (qsizetype gap = end; gap < start; ++gap) {
                if (tokens.at(gap).kind == SqlTokenKind::Comment)
                    out.append({{SqlTokenKind::Space, QStringLiteral(" ")}, tokens.at(gap)});
            }
            out.append({SqlTokenKind::Space, QStringLiteral(" ")});
            out.append(rewriteConcatenation(tokens.mid(start, operandEnd - start)));
            end = operandEnd;
            next = nextSignificant(tokens, end);
        }
        out.append({SqlTokenKind::Symbol, QStringLiteral(")")});
        i = end;
    }
    return out;
}

// "x / 2" -> "x / 2.0": Oracle's division never truncates, SQLite's truncates between integers.
Tokens realDivisors(Tokens tokens) {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens.at(i).isSymbol(u'/'))
            continue;
        const qsizetype divisor = nextSignificant(tokens, i + 1);
        if (divisor < 0 || tokens.at(divisor).kind != SqlTokenKind::Word ||
            (divisor + 1 < tokens.size() && tokens.at(divisor + 1).isSymbol(u'.')))
            continue;
        const QString& digits = tokens.at(divisor).text;
        if (std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
            tokens[divisor].text += QStringLiteral(".0");
    }
    return tokens;
}

} // namespace

QString SqlDialect::refuseDatabaseName(const QString&) const {
    return {};
}

void SqlDialect::prepareSession(QSqlDatabase&) const {}

QString OracleDialect::render(const QString& oracleText) const {
    const auto role = roleStatement(tokenizeSql(oracleText));
    if (!role)
        return oracleText;
    return QStringLiteral("BEGIN DBMS_SESSION.SET_ROLE('%1 IDENTIFIED BY \"' || %2 || '\"'); END;")
        .arg(role->role, role->passwordParameter);
}

void OracleDialect::beginSnapshot(QSqlDatabase& database) const {
    // Qt's Oracle driver stops committing each statement; SET TRANSACTION must come first.
    if (!database.transaction())
        throw DatabaseError(database.lastError().text().toStdString());
    QSqlQuery query(database);
    if (!query.exec(QString(host::SetTransactionSerializable))) {
        const QString failure = query.lastError().text();
        database.rollback();
        throw DatabaseError(failure.toStdString());
    }
}

QVariant OracleDialect::bindValue(const QVariant& value) const {
    return value;
}

ColumnDescription OracleDialect::describeColumn(const QSqlQuery& query, int column) const {
    return describeOracleField(query.record().field(column));
}

QString renderForHostDb(const QString& oracleText) {
    const Tokens tokens = tokenizeSql(oracleText);
    // What the rewrites add after an open quote or comment would end up inside it.
    for (const SqlToken& token : tokens) {
        if (token.open)
            throw ProgramError("The statement ends inside a quoted text or a comment; it was not "
                               "run.");
    }
    if (const auto role = roleStatement(tokens))
        return QStringLiteral("SELECT SET_ROLE('%1', %2)").arg(role->role, role->passwordParameter);
    return joinSql(realDivisors(rewriteNames(rewriteConcatenation(unwrapBlock(tokens)))));
}

} // namespace session
