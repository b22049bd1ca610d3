/*
 * Names the kind of file that a stat mode's type bits describe, using the user message for each
 * kind. The S_IS tests are made in a fixed order.
 */
#include "messages/file_kind.h"

#include "messages/user_messages.h"

#include <sys/stat.h>

namespace messages {

QString fileKindText(mode_t mode) {
    if (S_ISREG(mode))
        return userMessage(UserMessage::KindRegularFile);
    if (S_ISDIR(mode))
        return userMessage(UserMessage::KindFolder);
    if (S_ISLNK(mode))
        return userMessage(UserMessage::KindSymbolicLink);
    if (S_ISCHR(mode))
        return userMessage(UserMessage::KindCharacterDevice);
    if (S_ISBLK(mode))
        return userMessage(UserMessage::KindBlockDevice);
    if (S_ISFIFO(mode))
        return userMessage(UserMessage::KindFifo);
    if (S_ISSOCK(mode))
        return userMessage(UserMessage::KindSocket);
    // A mode that no test above recognises, such as 0 with no type bits at all, is named a special
    // file.
    return userMessage(UserMessage::KindSpecialFile);
}

} // namespace messages
