/*
 * A masked date entry. The mask "99/99/9999;_" shows blanks as underscores. A field without digits
 * counts as empty, and date() parses dd/MM/yyyy, raising ModuleError with the shown text when the
 * date is not real.
 */
#include "report_window/date_edit.h"

#include "messages/user_messages.h"
#include "session/database_error.h"

namespace report_ph {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(kFormat) : QString());
}

bool DateEdit::isEmpty() const {
    // Digits are checked rather than the text, because an untouched masked field still holds its
    // slashes and underscores.
    for (const QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

QDate DateEdit::typedDate() const {
    return QDate::fromString(text(), kFormat);
}

QDate DateEdit::date() const {
    if (isEmpty())
        return {};
    const QDate date = typedDate();
    if (!date.isValid())
        throw session::ModuleError(
            messages::userMessage(messages::UserMessage::InvalidSlaughterDate, {displayText()})
                .toStdString());
    return date;
}

} // namespace report_ph
