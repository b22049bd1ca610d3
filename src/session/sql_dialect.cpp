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

// What must stand between the end of `out` and `next` for both to keep reading as they did: a
// line end after a comment to the end of the line, a space between tokens that would join.
bool isLineComment(const SqlToken& token) {
    return token.kind == SqlTokenKind::Comment && token.text.startsWith(QLatin1StringView("--"));
}

void appendSeparator(Tokens& out, const SqlToken& next) {
    if (out.isEmpty())
        return;
    if (isLineComment(out.last()))
        out.append({SqlTokenKind::Space, QStringLiteral("\n")});
    else if (wouldJoin(out.last(), next))
        out.append({SqlTokenKind::Space, QStringLiteral(" ")});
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
                if (next + 1 < tokens.size())
                    appendSeparator(out, tokens.at(next + 1));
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
        const SqlToken call{SqlTokenKind::Word, QStringLiteral("ORA_CONCAT")};
        appendSeparator(out, call);
        out.append({call, {SqlTokenKind::Symbol, QStringLiteral("(")}});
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
            const SqlToken space{SqlTokenKind::Space, QStringLiteral(" ")};
            for (qsizetype gap = end; gap < start; ++gap) {
                const SqlToken& comment = tokens.at(gap);
                if (comment.kind != SqlTokenKind::Comment)
                    continue;
                appendSeparator(out, space);
                out.append({space, comment});
            }
            appendSeparator(out, space);
            out.append(space);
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

// Paren depth before each token, and one past the end.
QList<int> depths(const Tokens& tokens) {
    QList<int> depth(tokens.size() + 1, 0);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        depth[i + 1] = depth[i] + (tokens.at(i).isSymbol(u'(') ? 1 : 0) -
                       (tokens.at(i).isSymbol(u')') ? 1 : 0);
    }
    return depth;
}

bool isAnyWord(const SqlToken& token, std::initializer_list<QLatin1StringView> words) {
    return std::any_of(words.begin(), words.end(), [&](auto word) { return token.isWord(word); });
}

// The dotted names of "a.b, c" starting at `at`, each as its tokens; `at` moves past the list.
std::optional<QList<Tokens>> nameList(const Tokens& tokens, qsizetype& at) {
    QList<Tokens> names;
    for (;;) {
        const qsizetype start = nextSignificant(tokens, at);
        if (start < 0 || tokens.at(start).kind != SqlTokenKind::Word || isKeyword(tokens.at(start)))
            return std::nullopt;
        at = pastName(tokens, start);
        names.append(tokens.mid(start, at - start));
        const qsizetype next = nextSignificant(tokens, at);
        if (next < 0 || !tokens.at(next).isSymbol(u','))
            return names;
        at = next + 1;
    }
}

bool sameNames(const QList<Tokens>& a, const QList<Tokens>& b) {
    const auto text = [](const QList<Tokens>& names) {
        QStringList texts;
        for (const Tokens& name : names)
            texts.append(joinSql(name).toUpper());
        return texts;
    };
    return text(a) == text(b);
}

// Where "COUNT(*) OVER (PARTITION BY keys [ORDER BY the same keys])" starts at `at`: its keys
// and the position just past it.
struct PartitionCount {
    QList<Tokens> keys;
    qsizetype end = -1;
};

std::optional<PartitionCount> partitionCount(const Tokens& tokens, qsizetype at) {
    if (!tokens.at(at).isWord(QLatin1StringView("COUNT")))
        return std::nullopt;
    qsizetype i = at;
    const auto expect = [&](auto&& matches) {
        i = nextSignificant(tokens, i + 1);
        return i > 0 && matches(tokens.at(i));
    };
    const auto symbol = [](QChar c) { return [c](const SqlToken& t) { return t.isSymbol(c); }; };
    const auto word = [](const char* w) {
        return [w](const SqlToken& t) { return t.isWord(QLatin1StringView(w)); };
    };
    if (!expect(symbol(u'(')) || !expect(symbol(u'*')) || !expect(symbol(u')')) ||
        !expect(word("OVER")) || !expect(symbol(u'(')) || !expect(word("PARTITION")) ||
        !expect(word("BY")))
        return std::nullopt;
    qsizetype next = i + 1;
    const auto keys = nameList(tokens, next);
    if (!keys)
        return std::nullopt;
    i = nextSignificant(tokens, next);
    if (i > 0 && tokens.at(i).isWord(QLatin1StringView("ORDER"))) {
        if (!expect(word("BY")))
            return std::nullopt;
        next = i + 1;
        const auto order = nameList(tokens, next);
        if (!order || !sameNames(*keys, *order))
            return std::nullopt;
        i = nextSignificant(tokens, next);
    }
    if (i < 0 || !tokens.at(i).isSymbol(u')'))
        return std::nullopt;
    return PartitionCount{*keys, i + 1};
}

// What ends a WHERE (or a FROM without one) at its own level.
bool endsClause(const SqlToken& token) {
    return token.isSymbol(u';') ||
           isAnyWord(token, {QLatin1StringView("GROUP"), QLatin1StringView("HAVING"),
                             QLatin1StringView("ORDER"), QLatin1StringView("UNION"),
                             QLatin1StringView("INTERSECT"), QLatin1StringView("MINUS"),
                             QLatin1StringView("EXCEPT"), QLatin1StringView("CONNECT"),
                             QLatin1StringView("START"), QLatin1StringView("FETCH")});
}

// The parts of the query block around a select-list item at `at`: its SELECT, FROM and WHERE
// (-1 when it has none) and where the block ends.
struct QueryBlock {
    qsizetype select = -1;
    qsizetype from = -1;
    qsizetype where = -1;
    qsizetype end = -1;
};

std::optional<QueryBlock> queryBlock(const Tokens& tokens, const QList<int>& depth, qsizetype at) {
    QueryBlock block;
    // Out through the parentheses around the item (a subquery's would hold its own SELECT).
    int level = depth[at];
    for (qsizetype i = at - 1; i >= 0 && block.select < 0; --i) {
        if (depth[i] < level) {
            level = depth[i];
        } else if (depth[i] == level) {
            if (tokens.at(i).isWord(QLatin1StringView("FROM")))
                return std::nullopt;
            if (tokens.at(i).isWord(QLatin1StringView("SELECT")))
                block.select = i;
        }
    }
    if (block.select < 0)
        return std::nullopt;
    for (qsizetype i = at; i <= tokens.size(); ++i) {
        if (i == tokens.size() || depth[i] < level || depth[i + 1] < level) {
            block.end = i;
            break;
        }
        if (depth[i] != level)
            continue;
        const SqlToken& token = tokens.at(i);
        if (block.from < 0) {
            if (token.isWord(QLatin1StringView("FROM")))
                block.from = i;
            continue;
        }
        if (token.isWord(QLatin1StringView("WHERE")) && block.where < 0) {
            block.where = i;
        } else if (endsClause(token)) {
            block.end = i;
            break;
        }
    }
    if (block.from < 0)
        return std::nullopt;
    return block;
}

// The select list counts rows of its own FROM and WHERE alone: no bare '*' (which would take in
// the joined counts too), no GROUP BY or HAVING, no aggregate outside a window.
bool countsPlainRows(const Tokens& tokens, const QList<int>& depth, const QueryBlock& block) {
    const SqlToken* previous = nullptr;
    for (qsizetype i = block.select; i < block.from; ++i) {
        const SqlToken& token = tokens.at(i);
        if (isBlank(token))
            continue;
        if (depth[i] == depth[block.select] && token.isSymbol(u'*') && previous != nullptr &&
            (previous->isSymbol(u',') ||
             isAnyWord(*previous, {QLatin1StringView("SELECT"), QLatin1StringView("DISTINCT"),
                                   QLatin1StringView("ALL"), QLatin1StringView("UNIQUE")})))
            return false;
        if (isAnyWord(token, {QLatin1StringView("COUNT"), QLatin1StringView("SUM"),
                              QLatin1StringView("MIN"), QLatin1StringView("MAX"),
                              QLatin1StringView("AVG")})) {
            const qsizetype open = nextSignificant(tokens, i + 1);
            if (open > 0 && tokens.at(open).isSymbol(u'(')) {
                const qsizetype close = pastClosing(tokens, open);
                const qsizetype over = close < 0 ? -1 : nextSignificant(tokens, close);
                if (over < 0 || !tokens.at(over).isWord(QLatin1StringView("OVER")))
                    return false;
            }
        }
        previous = &token;
    }
    const SqlToken& end = block.end < tokens.size() ? tokens.at(block.end) : SqlToken{};
    return !isAnyWord(end, {QLatin1StringView("GROUP"), QLatin1StringView("HAVING")});
}

// "COUNT(*) OVER (PARTITION BY k [ORDER BY k])" in a select list becomes the row count of k read
// from a grouped copy of the block's FROM and WHERE, joined on k (NULL keys counting together as
// one partition): the same number for every row, without SQLite carrying every row of the block
// through the window's sort and partition buffer.
Tokens partitionCountsByJoin(Tokens tokens) {
    // A text whose parentheses do not pair is no statement to rewrite. Each rewrite copies a
    // FROM and WHERE that may hold the joins of earlier rewrites and further counts: at most as
    // many rewrites as the text has windows, and none once it has grown fourfold, so that no text
    // grows without end (a rewrite at most doubles it).
    const QList<int> written = depths(tokens);
    if (written.last() != 0 || *std::min_element(written.begin(), written.end()) < 0)
        return tokens;
    const auto windows = std::count_if(tokens.begin(), tokens.end(), [](const SqlToken& token) {
        return token.isWord(QLatin1StringView("OVER"));
    });
    const qsizetype largest = 4 * tokens.size();
    for (int joined = 1; joined <= windows && tokens.size() <= largest; ++joined) {
        const QList<int> depth = depths(tokens);
        std::optional<PartitionCount> count;
        std::optional<QueryBlock> block;
        qsizetype at = 0;
        for (; at < tokens.size(); ++at) {
            count = partitionCount(tokens, at);
            if (!count)
                continue;
            block = queryBlock(tokens, depth, at);
            if (block && countsPlainRows(tokens, depth, *block))
                break;
        }
        if (at == tokens.size())
            return tokens;
        const QString alias = QStringLiteral("PARTITION_COUNT_%1").arg(joined);
        QStringList keyColumns;
        QStringList groupKeys;
        QStringList conditions;
        for (qsizetype k = 0; k < count->keys.size(); ++k) {
            const QString key = joinSql(count->keys.at(k));
            const QString column = QStringLiteral("KEY_%1").arg(k + 1);
            keyColumns.append(key + u' ' + column);
            groupKeys.append(key);
            conditions.append(QStringLiteral("%1.%2 IS %3").arg(alias, column, key));
        }
        const qsizetype joinAt = block->where >= 0 ? block->where : block->end;
        Tokens grouped = tokenizeSql(QStringLiteral("JOIN (SELECT %1, COUNT(*) ROW_COUNT ")
                                         .arg(keyColumns.join(QStringLiteral(", "))));
        grouped.append(tokens.mid(block->from, block->end - block->from));
        while (!grouped.isEmpty() && isBlank(grouped.last()))
            grouped.removeLast();
        grouped.append(tokenizeSql(QStringLiteral(" GROUP BY %1) %2 ON %3")
                                       .arg(groupKeys.join(QStringLiteral(", ")), alias,
                                            conditions.join(QStringLiteral(" AND ")))));
        Tokens out = tokens.mid(0, at);
        out.append(tokenizeSql(alias + QStringLiteral(".ROW_COUNT")));
        out.append(tokens.mid(count->end, joinAt - count->end));
        // The join stands apart from the block's last word, whatever that word is.
        if (isLineComment(out.last()))
            out.append({SqlTokenKind::Space, QStringLiteral("\n")});
        else if (!isBlank(out.last()))
            out.append({SqlTokenKind::Space, QStringLiteral(" ")});
        out.append(grouped);
        if (joinAt < tokens.size())
            out.append({SqlTokenKind::Space, QStringLiteral(" ")});
        out.append(tokens.mid(joinAt));
        tokens = out;
    }
    return tokens;
}

// The qualifier of a dotted name (the part before its last), upper case; empty when it has none.
// A quoted qualifier is returned with its quotes, so it never matches an unquoted alias.
QString qualifierOf(const Tokens& name) {
    if (name.size() < 3)
        return {};
    const SqlToken& part = name.at(name.size() - 3);
    return part.kind == SqlTokenKind::Word ? part.text.toUpper() : part.text;
}

// The significant tokens from `begin` to `end` are one dotted name, returned as its tokens.
std::optional<Tokens> soleName(const Tokens& tokens, qsizetype begin, qsizetype end) {
    const qsizetype start = nextSignificant(tokens, begin);
    if (start < 0 || start >= end || tokens.at(start).kind != SqlTokenKind::Word ||
        isKeyword(tokens.at(start)))
        return std::nullopt;
    const qsizetype past = pastName(tokens, start);
    const qsizetype after = nextSignificant(tokens, past);
    if (past > end || (after >= 0 && after < end))
        return std::nullopt;
    return tokens.mid(start, past - start);
}

// Words that, at the level of an EXISTS, mean it is not simply one of its WHERE's AND-conjuncts.
bool breaksConjunction(const SqlToken& token) {
    return endsClause(token) ||
           isAnyWord(token, {QLatin1StringView("OR"), QLatin1StringView("BETWEEN"),
                             QLatin1StringView("CASE"), QLatin1StringView("WHEN"),
                             QLatin1StringView("THEN"), QLatin1StringView("ELSE"),
                             QLatin1StringView("END"), QLatin1StringView("SELECT"),
                             QLatin1StringView("FROM"), QLatin1StringView("ON"),
                             QLatin1StringView("JOIN"), QLatin1StringView("PRIOR")}) ||
           token.isSymbol(u',');
}

// Whether the EXISTS at `at` is one of the AND-conjuncts of its WHERE itself: the WHERE or an
// AND just before it, nothing but AND-conjuncts on either side, up to the clause's end.
bool isWhereConjunct(const Tokens& tokens, const QList<int>& depth, qsizetype at, qsizetype past) {
    const int level = depth[at];
    qsizetype i = at - 1;
    for (; i >= 0; --i) {
        if (depth[i] < level)
            return false;
        if (depth[i] > level || isBlank(tokens.at(i)))
            continue;
        if (tokens.at(i).isWord(QLatin1StringView("WHERE")))
            break;
        if (breaksConjunction(tokens.at(i)))
            return false;
    }
    if (i < 0)
        return false;
    qsizetype before = at - 1;
    while (isBlank(tokens.at(before)))
        --before;
    if (!isAnyWord(tokens.at(before), {QLatin1StringView("WHERE"), QLatin1StringView("AND")}))
        return false;
    const qsizetype after = nextSignificant(tokens, past);
    if (after >= 0 && depth[after] == level && !tokens.at(after).isWord(QLatin1StringView("AND")) &&
        !endsClause(tokens.at(after)) && !tokens.at(after).isSymbol(u')'))
        return false;
    for (qsizetype j = past; j < tokens.size() && depth[j] >= level; ++j) {
        if (depth[j] > level || isBlank(tokens.at(j)))
            continue;
        if (endsClause(tokens.at(j)) || tokens.at(j).isSymbol(u')'))
            break;
        if (tokens.at(j).isWord(QLatin1StringView("OR")))
            return false;
    }
    return true;
}

// "EXISTS (SELECT <number> FROM <table> [alias] WHERE <table column> = <outer column>
// [AND conditions]) " starting at `at`, with no other table and no other column from outside
// in the conditions, as "<outer column> IN (SELECT <table column> FROM <table> [alias]
// [WHERE conditions])".
std::optional<Tokens> existsAsIn(const Tokens& tokens, qsizetype at, qsizetype past) {
    const qsizetype open = nextSignificant(tokens, at + 1);
    const qsizetype close = past - 1;
    qsizetype i = nextSignificant(tokens, open + 1);
    if (i < 0 || !tokens.at(i).isWord(QLatin1StringView("SELECT")))
        return std::nullopt;
    i = nextSignificant(tokens, i + 1);
    const QString& constant = tokens.at(i).text;
    if (tokens.at(i).kind != SqlTokenKind::Word ||
        !std::all_of(constant.cbegin(), constant.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const qsizetype from = nextSignificant(tokens, i + 1);
    const qsizetype table = nextSignificant(tokens, from + 1);
    if (!tokens.at(from).isWord(QLatin1StringView("FROM")) ||
        tokens.at(table).kind != SqlTokenKind::Word || isKeyword(tokens.at(table)))
        return std::nullopt;
    const qsizetype tableEnd = pastName(tokens, table);
    qsizetype where = nextSignificant(tokens, tableEnd);
    QString qualifier = tokens.at(tableEnd - 1).text.toUpper();
    const QString tableName = qualifier;
    qsizetype sourceEnd = tableEnd;
    if (where > 0 && tokens.at(where).kind == SqlTokenKind::Word && !isKeyword(tokens.at(where))) {
        qualifier = tokens.at(where).text.toUpper();
        sourceEnd = where + 1;
        where = nextSignificant(tokens, where + 1);
    }
    if (where < 0 || !tokens.at(where).isWord(QLatin1StringView("WHERE")))
        return std::nullopt;

    // The conditions, split at their ANDs.
    const QList<int> depth = depths(tokens);
    const int level = depth[where];
    QList<std::pair<qsizetype, qsizetype>> conjuncts;
    qsizetype start = where + 1;
    for (qsizetype j = where + 1; j <= close; ++j) {
        const SqlToken& token = tokens.at(j);
        if (token.isWord(QLatin1StringView("SELECT")))
            return std::nullopt;
        if (j < close && (depth[j] != level || isBlank(token)))
            continue;
        if (j < close && breaksConjunction(token))
            return std::nullopt;
        if (j == close || token.isWord(QLatin1StringView("AND"))) {
            conjuncts.append({start, j});
            start = j + 1;
        }
    }
    // Exactly one conjunct ties a column of the table to a column from outside; the others name
    // no other table's column.
    std::optional<Tokens> inner;
    std::optional<Tokens> outer;
    qsizetype tie = -1;
    for (qsizetype c = 0; c < conjuncts.size(); ++c) {
        const auto [begin, end] = conjuncts.at(c);
        qsizetype equals = -1;
        for (qsizetype j = begin; j < end; ++j) {
            if (depth[j] == level && tokens.at(j).isSymbol(u'='))
                equals = equals < 0 ? j : -2;
        }
        const auto left = equals < 0 ? std::nullopt : soleName(tokens, begin, equals);
        const auto right = equals < 0 ? std::nullopt : soleName(tokens, equals + 1, end);
        const auto isOuter = [&](const Tokens& name) {
            const QString q = qualifierOf(name);
            return !q.isEmpty() && !q.startsWith(u'"') && q != qualifier && q != tableName;
        };
        const auto isInner = [&](const Tokens& name) {
            const QString q = qualifierOf(name);
            return q.isEmpty() || q == qualifier;
        };
        if (left && right &&
            ((isInner(*left) && isOuter(*right)) || (isOuter(*left) && isInner(*right)))) {
            if (tie >= 0)
                return std::nullopt;
            tie = c;
            inner = isInner(*left) ? left : right;
            outer = isInner(*left) ? right : left;
            continue;
        }
        for (qsizetype j = begin; j + 2 < end; ++j) {
            if (isNamePart(tokens.at(j)) && tokens.at(j + 1).isSymbol(u'.') &&
                !tokens.at(j - 1).isSymbol(u'.') &&
                qualifierOf(tokens.mid(j, pastName(tokens, j) - j)) != qualifier)
                return std::nullopt;
        }
    }
    if (tie < 0)
        return std::nullopt;

    Tokens out = *outer;
    out.append(tokenizeSql(QStringLiteral(" IN (SELECT ")));
    out.append(*inner);
    out.append(tokenizeSql(QStringLiteral(" FROM ")));
    out.append(tokens.mid(table, sourceEnd - table));
    bool first = true;
    for (qsizetype c = 0; c < conjuncts.size(); ++c) {
        if (c == tie)
            continue;
        out.append(tokenizeSql(first ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")));
        first = false;
        auto [begin, end] = conjuncts.at(c);
        begin = nextSignificant(tokens, begin);
        while (end > begin && isBlank(tokens.at(end - 1)))
            --end;
        out.append(tokens.mid(begin, end - begin));
    }
    out.append({SqlTokenKind::Symbol, QStringLiteral(")")});
    return out;
}

// An EXISTS that is an AND-conjunct of a WHERE and looks its one table up by one column equal to
// an outer column becomes that outer column IN the table's column: the same rows (both false for
// a NULL outer column, and a NULL in the list only makes the IN unknown, which a WHERE conjunct
// counts as false), while SQLite, which runs an EXISTS as a probe per outer row, walks the IN
// list and reads the outer rows through an index on that column.
Tokens semiJoins(Tokens tokens) {
    for (qsizetype at = 0; at < tokens.size(); ++at) {
        if (!tokens.at(at).isWord(QLatin1StringView("EXISTS")))
            continue;
        const qsizetype open = nextSignificant(tokens, at + 1);
        const qsizetype past =
            open < 0 || !tokens.at(open).isSymbol(u'(') ? -1 : pastClosing(tokens, open);
        if (past < 0 || !isWhereConjunct(tokens, depths(tokens), at, past))
            continue;
        const auto in = existsAsIn(tokens, at, past);
        if (!in)
            continue;
        Tokens out = tokens.mid(0, at);
        out.append(*in);
        out.append(tokens.mid(past));
        tokens = out;
    }
    return tokens;
}

} // namespace

QString SqlDialect::refuseDatabaseName(const QString&) const {
    return {};
}

void SqlDialect::prepareSession(QSqlDatabase&) const {}

void SqlDialect::execBatch(QSqlQuery& query, const QStringList& parameters,
                           const QList<QVariantList>& columns) const {
    for (qsizetype i = 0; i < parameters.size(); ++i)
        query.bindValue(u':' + parameters[i], columns[i]);
    if (!query.execBatch())
        throw DatabaseError(query.lastError().text().toStdString());
}

namespace {

class DriverRows : public ResultRows {
public:
    explicit DriverRows(QSqlQuery& query) : query_(query) {}

    bool next() override {
        if (!query_.isActive())
            return false;
        if (query_.next())
            return true;
        if (query_.lastError().isValid())
            throw DatabaseError(query_.lastError().text().toStdString());
        return false;
    }

    QVariant value(int column) const override { return query_.value(column); }

private:
    QSqlQuery& query_;
};

} // namespace

std::unique_ptr<ResultRows> SqlDialect::resultRows(QSqlQuery& query) const {
    return std::make_unique<DriverRows>(query);
}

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
    return joinSql(realDivisors(
        rewriteNames(rewriteConcatenation(partitionCountsByJoin(semiJoins(unwrapBlock(tokens)))))));
}

} // namespace session
