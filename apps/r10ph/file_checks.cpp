#include "file_checks.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>

namespace {

[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QString kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return QStringLiteral("a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

// The file itself, following links; nothing when it does not exist.
bool statFile(const QString& path, struct stat& status) {
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

bool linkExists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

QString pathKind(const QString& path) {
    struct stat status {};
    if (statFile(path, status))
        return kindOf(status.st_mode);
    if (linkExists(path))
        return QStringLiteral("a symbolic link to nothing");
    return QStringLiteral("missing");
}

void requireRegularFile(const QString& path, const QString& what) {
    struct stat status {};
    if (!statFile(path, status)) {
        if (linkExists(path))
            refuse(QStringLiteral("%1 %2 is a symbolic link to nothing").arg(what, path));
        refuse(QStringLiteral("%1 %2 does not exist").arg(what, path));
    }
    if (!S_ISREG(status.st_mode))
        refuse(QStringLiteral("%1 %2 is %3, not a file").arg(what, path, kindOf(status.st_mode)));
    if (!QFileInfo(path).isReadable())
        refuse(QStringLiteral("%1 %2 cannot be read: permission denied").arg(what, path));
}

std::unique_ptr<engine::OutputFile> requirePdfTarget(const QString& path,
                                                     const QStringList& protectedFiles) {
    struct stat target {};
    if (statFile(path, target)) {
        if (!S_ISREG(target.st_mode))
            refuse(QStringLiteral("The PDF file %1 is %2; a PDF is written only to a new file or "
                                  "over a regular file. Nothing was written.")
                       .arg(path, kindOf(target.st_mode)));
        for (const QString& kept : protectedFiles) {
            struct stat other {};
            if (statFile(kept, other) && other.st_dev == target.st_dev &&
                other.st_ino == target.st_ino)
                refuse(QStringLiteral("The PDF file %1 is the same file as %2; it was kept and "
                                      "nothing was written.")
                           .arg(path, kept));
        }
    } else if (linkExists(path)) {
        refuse(QStringLiteral("The PDF file %1 is a symbolic link to nothing; nothing was written.")
                   .arg(path));
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        refuse(QStringLiteral("The PDF file %1 cannot be created: its folder %2 is %3.")
                   .arg(path, folder.filePath(), pathKind(folder.filePath())));
    // Refuses a link, and tries the writer's own way in: a temporary file beside the target.
    return std::make_unique<engine::OutputFile>(path);
}
