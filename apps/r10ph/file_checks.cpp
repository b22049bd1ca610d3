/*
 * Checks the command line's database and PDF paths with stat and lstat before any work, and turns
 * each problem into a std::runtime_error carrying a formatted user message. stat follows links and
 * lstat does not, so when stat fails but lstat succeeds the path is a link to nothing. A PDF
 * target is compared with the protected files by device and inode, so another name for one of them
 * is caught too.
 */
#include "file_checks.h"

#include "messages/file_kind.h"
#include "messages/user_messages.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using messages::UserMessage;

// Formats the message with its arguments and throws; it never returns, so callers need no else
// branches.
[[noreturn]] void refuse(UserMessage message, const QStringList& arguments) {
    throw std::runtime_error(messages::userMessage(message, arguments).toStdString());
}

// The file itself, following links; false when it does not exist.
bool statFile(const QString& path, struct stat& status) {
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

bool linkExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

void requireDatabaseFile(const QString& path) {
    struct stat status {};
    // A failed stat alone cannot tell a missing path from a dangling link; lstat then tells them
    // apart.
    if (!statFile(path, status)) {
        if (linkExists(path))
            refuse(UserMessage::DatabaseLinkToNothing, {path});
        refuse(UserMessage::DatabaseMissing, {path});
    }
    if (!S_ISREG(status.st_mode))
        refuse(UserMessage::DatabaseNotAFile, {path, messages::fileKindText(status.st_mode)});
    // Runs only after the path is known to be a regular file, so this failure means permissions
    // alone.
    if (!QFileInfo(path).isReadable())
        refuse(UserMessage::DatabaseUnreadable, {path});
}

std::unique_ptr<engine::OutputFile> requirePdfTarget(const QString& path,
                                                     const QStringList& protectedFiles) {
    struct stat target {};
    if (statFile(path, target)) {
        if (!S_ISREG(target.st_mode))
            refuse(UserMessage::PdfTargetNotARegularFile,
                   {path, messages::fileKindText(target.st_mode)});
        for (const QString& kept : protectedFiles) {
            struct stat other {};
            // A protected file that does not exist fails statFile and is skipped.
            if (statFile(kept, other) && other.st_dev == target.st_dev &&
                other.st_ino == target.st_ino)
                refuse(UserMessage::PdfTargetIsSessionFile, {path, kept});
        }
    } else if (linkExists(path)) {
        refuse(UserMessage::PdfTargetLinkToNothing, {path});
    }
    // The parent of the absolute path, for example "/tmp/out.pdf" gives "/tmp"; it must exist and
    // be a directory.
    const QString folder = QFileInfo(path).absolutePath();
    struct stat folderStatus {};
    if (!statFile(folder, folderStatus))
        refuse(UserMessage::PdfFolderMissing, {path, folder});
    if (!S_ISDIR(folderStatus.st_mode))
        refuse(UserMessage::PdfFolderNotAFolder,
               {path, folder, messages::fileKindText(folderStatus.st_mode)});
    // Refuses a link, and tries the writer's own way in: a temporary file beside the target.
    return std::make_unique<engine::OutputFile>(path);
}
