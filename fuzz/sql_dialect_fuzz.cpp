// The dialects' renderer on any text: no crash, and every string literal and every parameter of
// the statement reach the rendered text unchanged and in order (the rewrites touch names,
// blocks, concatenations and divisors only). The Oracle dialect changes nothing but the role
// statement.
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
        if (token.kind == session::SqlTokenKind::Literal ||
            token.kind == session::SqlTokenKind::Parameter)
            found.append(token.text);
    }
    return found;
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
        if (!role && literalsAndParameters(host) != literalsAndParameters(text))
            std::abort();
    } catch (const session::ModuleError&) {
        // refused with a message: the statement is not run
    }
    return 0;
}
