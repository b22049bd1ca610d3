/*
 * Keeps two maps for a session: rendered texts keyed by the Oracle text, and ended prepared
 * queries keyed by the rendered text. generation is raised by forgetPrepared, so a query prepared
 * before then is dropped when it is given back.
 */
#include "session/statement_cache.h"

#include "session/sql_dialect.h"
#include "session/sql_tokens.h"

namespace session {

const StatementCache::Rendered& StatementCache::rendered(const SqlDialect& dialect,
                                                         const QString& oracleText) {
    const auto known = rendered_.constFind(oracleText);
    if (known != rendered_.constEnd())
        return *known;
    // When full, the whole map is emptied rather than one entry evicted.
    if (rendered_.size() >= kMaximumKept)
        rendered_.clear();
    QList<SqlToken> tokens = tokenizeSql(dialect.render(oracleText));
    for (SqlToken& token : tokens) {
        // Upper-cased in the text so they match the ":NAME" that SqlQuery binds from upper-case
        // names.
        if (token.kind == SqlTokenKind::Parameter)
            token.text = token.text.toUpper();
    }
    return *rendered_.insert(oracleText, {joinSql(tokens), sqlParameterNames(tokens)});
}

std::optional<QSqlQuery> StatementCache::take(const QString& renderedText) {
    const auto kept = prepared_.find(renderedText);
    if (kept == prepared_.end())
        return std::nullopt;
    // The query leaves the cache, so a kept query goes to one taker only.
    QSqlQuery query = std::move(*kept);
    prepared_.erase(kept);
    return query;
}

void StatementCache::giveBack(const QString& renderedText, QSqlQuery query, int preparedIn) {
    // A query prepared before forgetPrepared belongs to a database since closed; it is dropped.
    if (preparedIn != generation_)
        return;
    if (prepared_.size() >= kMaximumKept)
        prepared_.clear();
    prepared_.insert(renderedText, std::move(query));
}

void StatementCache::forgetPrepared() {
    prepared_.clear();
    ++generation_;
}

} // namespace session
