/*
 * Splits a list field into its non-blank lines and converts each line with a strict hand-written
 * integer parser that raises ModuleError with the user message on the first line that fails.
 */
#include "report_ph/list_field.h"

#include "messages/user_messages.h"
#include "session/database_error.h"
#include "values/blank_text.h"

#include <QRegularExpression>
#include <limits>

namespace report_ph {

namespace {

using values::isBlankOrControl;

bool isBlankLine(const QString& line) {
    for (QChar c : line) {
        if (!isBlankOrControl(c))
            return false;
    }
    return true;
}

[[noreturn]] void notAnInteger(const QString& value) {
    throw session::ModuleError(
        messages::userMessage(messages::UserMessage::NotAnInteger, {value}).toStdString());
}

} // namespace

QStringList listFieldValues(const QString& text) {
    // Static, so the pattern is built once; CR LF is listed first so that a Windows line break is
    // split once, not at CR and again at LF.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList values;
    for (const QString& line : text.split(lineBreak)) {
        if (!isBlankLine(line))
            values.append(line);
    }
    return values;
}

int listValueToInteger(const QString& value) {
    qsizetype at = 0;
    // Only spaces and tabs are skipped before the sign; a blank after the digits makes the value
    // fail.
    while (at < value.size() && (value[at] == u' ' || value[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == u'+' || value[at] == u'-')) {
        negative = value[at] == u'-';
        ++at;
    }
    if (at == value.size())
        notAnInteger(value);
    // The magnitude may reach INT_MAX + 1 so that -2147483648 parses; one digit more fails at
    // once, which keeps the qint64 far from overflow.
    qint64 magnitude = 0;
    for (; at < value.size(); ++at) {
        const QChar c = value[at];
        if (c < u'0' || c > u'9')
            notAnInteger(value);
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            notAnInteger(value);
    }
    const qint64 result = negative ? -magnitude : magnitude;
    // A positive INT_MAX + 1 is rejected here: "2147483648" fails while "-2147483648" passes.
    if (result > std::numeric_limits<int>::max())
        notAnInteger(value);
    return int(result);
}

QList<int> listFieldIntegers(const QString& text, QList<int>* converted) {
    QList<int> local;
    QList<int>& values = converted ? *converted : local;
    values.clear();
    for (const QString& value : listFieldValues(text))
        values.append(listValueToInteger(value));
    return values;
}

} // namespace report_ph
