/*
 * Sorts an exception by its dynamic type into the message the user reads, logging every case whose
 * own text is not shown.
 */
#include "forms/error_message.h"

#include "engine/page_flow.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "messages/user_messages.h"
#include "session/database_error.h"

#include <QDebug>

namespace forms {

QString userErrorText(const std::exception& error) {
    using messages::UserMessage;
    // A ProgramError never shows its own text, even if it is also one of the types below.
    const bool programFault = dynamic_cast<const session::ProgramError*>(&error) != nullptr;
    if (!programFault && (dynamic_cast<const session::ModuleError*>(&error) != nullptr ||
                          dynamic_cast<const session::DatabaseError*>(&error) != nullptr ||
                          dynamic_cast<const engine::OutputFileError*>(&error) != nullptr))
        return QString::fromUtf8(error.what());
    qWarning("r10ph: an action ended with: %s", error.what());
    // The checks run from the most specific, so a type matching several gets the first message.
    if (dynamic_cast<const engine::PageBodyMissing*>(&error) != nullptr)
        return messages::userMessage(UserMessage::PageHeaderTooTall);
    if (dynamic_cast<const engine::OutputError*>(&error) != nullptr)
        return messages::userMessage(UserMessage::NotPrinted);
    if (dynamic_cast<const engine::LayoutError*>(&error) != nullptr)
        return messages::userMessage(UserMessage::TooManyPages);
    return messages::userMessage(UserMessage::InternalError);
}

} // namespace forms
