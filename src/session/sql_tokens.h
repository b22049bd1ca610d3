// Splits SQL text into words, parameters, literals and comments, so rewrites never touch literals.
#pragma once

#include <QList>
#include <QString>

namespace session {

enum class SqlTokenKind {
    Word,      // identifier, keyword or number: letters, digits, '_', '$', '#'
    Parameter, // ':' followed by a name; text holds the whole token, colon included
    Literal,   // '...' string or "..." quoted identifier, quotes included
    Comment,   // /* ... */ or -- to the end of the line
    Space,
    Symbol // any other single character
};

struct SqlToken {
    SqlTokenKind kind;
    QString text;
    bool open = false; // a literal or /* comment that the text ends before closing

    bool isWord(QLatin1StringView word) const {
        return kind == SqlTokenKind::Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QChar symbol) const { return kind == SqlTokenKind::Symbol && text == symbol; }
};

QList<SqlToken> tokenizeSql(const QString& text);
QString joinSql(const QList<SqlToken>& tokens);

// Normalised names (upper case, no colon) of the parameters, each once, in order of appearance.
QStringList sqlParameterNames(const QList<SqlToken>& tokens);

} // namespace session
