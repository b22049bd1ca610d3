// The statements a session runs again: each text as the database runs it, and the prepared
// queries of those that have ended.
#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

namespace session {

class SqlDialect;

// A report runs a few statements once per chamber opening and each staging batch, and the stand-in
// renders and compiles a long statement again for each: keeping them saves both. A prepared query
// is given back reset (no rows, no read held), so keeping it changes nothing the database sees.
class StatementCache {
public:
    // A statement as the connection's database runs it.
    struct Rendered {
        QString text;           // parameter names in upper case
        QStringList parameters; // upper case, each once
    };

    const Rendered& rendered(const SqlDialect& dialect, const QString& oracleText);

    // A prepared query of renderedText given back earlier, if there is one.
    std::optional<QSqlQuery> take(const QString& renderedText);
    // Keeps a query prepared while the database was open as it is now (preparedIn: the
    // generation() of that moment), ended with finish(), for the next run of its text.
    void giveBack(const QString& renderedText, QSqlQuery query, int preparedIn);
    // Forgets the prepared queries, before their database closes; those prepared until now are
    // no longer taken back.
    void forgetPrepared();
    int generation() const { return generation_; }

private:
    // Statements are few; a run that made texts without end would not keep them all.
    static constexpr qsizetype kMaximumKept = 256;

    QHash<QString, Rendered> rendered_;
    QHash<QString, QSqlQuery> prepared_;
    int generation_ = 0;
};

} // namespace session
