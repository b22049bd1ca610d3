#include "session/sql_tokens.h"

#include <QStringList>

namespace session {
namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// A parameter name may not begin with '$' or '#', though a word may contain them.
bool isNameStart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// End (exclusive) of a quoted run starting at begin; a doubled quote stays inside. The text's
// size when the run is never closed.
qsizetype quotedEnd(const QString& text, qsizetype begin, bool& open) {
    // A doubled quote stays inside the run: in 'it''s' the run ends after the final quote, not
    // after "it".
    const QChar quote = text.at(begin);
    qsizetype i = begin + 1;
    while (i < text.size()) {
        if (text.at(i) == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    open = true;
    return text.size();
}

} // namespace

QList<SqlToken> tokenizeSql(const QString& text) {
    QList<SqlToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        qsizetype end = i + 1;
        SqlTokenKind kind = SqlTokenKind::Symbol;
        bool open = false;
        if (c == u'\'' || c == u'"') {
            kind = SqlTokenKind::Literal;
            end = quotedEnd(text, i, open);
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            kind = SqlTokenKind::Comment;
            const qsizetype close = text.indexOf(QLatin1StringView("*/"), i + 2);
            end = close < 0 ? n : close + 2;
            open = close < 0;
        } else if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            kind = SqlTokenKind::Comment;
            const qsizetype lineEnd = text.indexOf(u'\n', i);
            end = lineEnd < 0 ? n : lineEnd;
        } else if (c.isSpace()) {
            kind = SqlTokenKind::Space;
            while (end < n && text.at(end).isSpace())
                ++end;
        } else if (c == u':' && i + 1 < n && isNameStart(text.at(i + 1)) &&
                   (i == 0 || text.at(i - 1) != u':')) {
            kind = SqlTokenKind::Parameter;
            // Parameter names take only letters, digits and '_': ":a$b" gives the parameter ":a"
            // followed by the word "$b".
            while (end < n && (text.at(end).isLetterOrNumber() || text.at(end) == u'_'))
                ++end;
        } else if (isWordChar(c)) {
            kind = SqlTokenKind::Word;
            while (end < n && isWordChar(text.at(end)))
                ++end;
        }
        // Any character not handled above becomes a one-character Symbol, since end stays at i +
        // 1.
        tokens.append({kind, text.mid(i, end - i), open});
        i = end;
    }
    return tokens;
}

QString joinSql(const QList<SqlToken>& tokens) {
    QString text;
    for (const SqlToken& token : tokens)
        text += token.text;
    return text;
}

QStringList sqlParameterNames(const QList<SqlToken>& tokens) {
    QStringList names;
    for (const SqlToken& token : tokens) {
        if (token.kind != SqlTokenKind::Parameter)
            continue;
        // ":emp" and ":EMP" give one name, kept at its first appearance.
        const QString name = token.text.mid(1).toUpper();
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace session
