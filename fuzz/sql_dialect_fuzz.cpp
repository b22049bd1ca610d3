// The dialects' renderer on any text: no crash, and every string literal and every parameter of
// the statement reach the rendered text unchanged and in order, and no other comes in (the
// rewrites touch names, blocks, concatenations and divisors; a partition count repeats its
// block's FROM and WHERE, with their literals and parameters, in a join; an EXISTS run as an IN
// moves its tied column names, quoted ones too, which is why quoted names are not counted). The
// Oracle dialect changes nothing but the role statement.
#include "session/database_error.h"
#include "session/sql_dialect.h"
#include "session/sql_tokens.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList literalsAndParameters(const QString& text) {
    QStringList found;
    for (const session::SqlToken& token : session::tokenizeSql(text)) {
        const bool quotedName =
            token.kind == session::SqlTokenKind::Literal && token.text.startsWith(u'"');
        if ((token.kind == session::SqlTokenKind::Literal && !quotedName) ||
            token.kind == session::SqlTokenKind::Parameter)
            found.append(token.text);
    }
    return found;
}

// Whether `rendered` holds every item of `original` in order, and nothing that `original` lacks.
bool keepsInOrder(const QStringList& original, const QStringList& rendered) {
    qsizetype next = 0;
    for (const QString& item : rendered) {
        if (!original.contains(item))
            return false;
        if (next < original.size() && item == original.at(next))
            ++next;
    }
    return next == original.size();
}

bool isRoleStatement(const QString& text) {
    QStringList words;
    for (const session::SqlToken& token : session::tokenizeSql(text)) {
        if (token.kind != session::SqlTokenKind::Space &&
            token.kind != session::SqlTokenKind::Comment)
            words.append(token.text.toUpper());
        if (words.size() == 2)
            break;
    }
    return words == QStringList{QStringLiteral("SET"), QStringLiteral("ROLE")};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (session::joinSql(session::tokenizeSql(text)) != text)
        std::abort();
    const bool role = isRoleStatement(text);
    try {
        const QString oracle = session::OracleDialect().render(text);
        if (!role && oracle != text)
            std::abort();
    } catch (const session::ModuleError&) {
        if (!role)
            std::abort();
    }
    try {
        const QString host = session::renderForHostDb(text);
        if (!role && !keepsInOrder(literalsAndParameters(text), literalsAndParameters(host)))
            std::abort();
    } catch (const session::ModuleError&) {
        // refused with a message: the statement is not run
    }
    return 0;
}
