// The module's messages to its user, in Brazilian Portuguese, kept in one table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace messages {

enum class UserMessage {
    NoOpeningFound,
    LotWithoutSlaughterDate,
    ChooseActiveOrInactive,
    InvalidSlaughterDate,
    NotAnInteger,
    NoPrinterInstalled,
    NoPrinterPdfFileCaption,
    PdfFileFilter,
    PdfNotWritten,
    NotPrinted,
    PageHeaderTooTall,
    TooManyPages,
    SessionClosed,
    SearchDialogMissing,
    InvalidSearchComparison,
    InternalError,
};

// The message with its placeholders %1, %2... replaced by `arguments`, in order.
QString userMessage(UserMessage message, const QStringList& arguments = {});

// Every message as written in the table, placeholders unfilled.
QList<QString> allUserMessageTexts();

} // namespace messages
