/*
 * Turns the host's raw connection text into a QString and pulls the four credential fields out of
 * it. The limit is checked twice: connectionTextFromHost measures the C string without reading
 * past the limit, and parseConnectionText checks the decoded length. Each field is then found by
 * its own scan of the lines.
 */
#include "module/connection_text.h"

#include "messages/user_messages.h"
#include "session/database_error.h"

#include <QRegularExpression>
#include <cstring>

namespace module {
namespace {

// The names are ASCII: only their letters' case is ignored. Unicode case folding would also take
// a long s or a Kelvin sign for an s or a K.
bool sameName(QStringView candidate, const QString& name) {
    if (candidate.size() != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t a = candidate[i].unicode();
        const char16_t b = name[i].unicode();
        const auto lower = [](char16_t c) {
            // Only A to Z are folded: "server name" matches "SERVER NAME", while every other
            // character must match exactly.
            return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

[[noreturn]] void refuseLongText() {
    // The limit is reported in KiB: 256 * 1024 / 1024 gives 256.
    throw session::ModuleError(messages::userMessage(messages::UserMessage::ConnectionTextTooLong,
                                                     {QString::number(kConnectionTextLimit / 1024)})
                                   .toStdString());
}

} // namespace

QString connectionTextFromHost(const char* text) {
    if (text == nullptr)
        return {};
    // strnlen stops at limit + 1, so a longer text yields exactly limit + 1 and is refused without
    // being scanned whole; a text of exactly 262144 bytes passes.
    const std::size_t length = strnlen(text, std::size_t(kConnectionTextLimit) + 1);
    if (length > std::size_t(kConnectionTextLimit))
        refuseLongText();
    return QString::fromLocal8Bit(text, qsizetype(length));
}

QString connectionTextValue(const QString& text, const QString& name) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // The text is split again on each call, one pass per name. The first matching line wins, and
    // only the first "=" separates name from value, so "PASSWORD=a=b" gives "a=b".
    for (const QString& line : text.split(lineBreak)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (sameName(QStringView(line).left(equals), name))
            return line.mid(equals + 1);
    }
    return {};
}

ConnectionText parseConnectionText(const QString& text) {
    // This limit counts the QString's UTF-16 units, not the host's bytes.
    if (text.size() > kConnectionTextLimit)
        refuseLongText();
    return {connectionTextValue(text, QStringLiteral("SERVER NAME")),
            connectionTextValue(text, QStringLiteral("USER NAME")),
            connectionTextValue(text, QStringLiteral("PASSWORD")),
            connectionTextValue(text, QStringLiteral("DEFAULT COMPANY"))};
}

} // namespace module
