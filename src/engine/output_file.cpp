/*
 * Writes a report output so that the target name ends up holding either what it held before or all
 * of the new bytes. The constructor opens the folder once, records the identity of the folder and
 * of the target, and tries creating a temporary file once. begin() makes the temporary file,
 * either anonymous through O_TMPFILE or under a random dotted name. write() appends to it.
 * commit() flushes it, names it if needed, checks both identities again and renames it onto the
 * target. Every failure after begin() passes through giveUp(), which removes the temporary file
 * before fail() throws.
 */
#include "engine/output_file.h"

#include "engine/temporary_name_guard.h"
#include "messages/file_kind.h"
#include "messages/user_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine {
namespace {

using messages::UserMessage;
using messages::userMessage;

// What an errno means to the user, in a few words.
QString reasonOf(int error) {
    // ENOSPC and EDQUOT share one message; any errno not listed here becomes SystemError, carrying
    // its number.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return userMessage(UserMessage::DiskFull);
    case EIO:
        return userMessage(UserMessage::DiskInputOutputError);
    case EFBIG:
        return userMessage(UserMessage::FileTooLarge);
    case EACCES:
    case EPERM:
        return userMessage(UserMessage::PermissionDenied);
    case EROFS:
        return userMessage(UserMessage::ReadOnlyDisk);
    case ENOENT:
        return userMessage(UserMessage::FolderMissing);
    case ENOTDIR:
        return userMessage(UserMessage::FolderPathNotAFolder);
    case ELOOP:
        return userMessage(UserMessage::FolderIsSymbolicLink);
    default:
        return userMessage(UserMessage::SystemError, {QString::number(error)});
    }
}

FileIdentity identityOf(const struct stat& status) {
    // Only the S_IFMT bits are kept, so a permission change leaves the identity equal. changed
    // stays 0, and the folder's identity is compared in that form.
    return {status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT)};
}

// The name's identity without following a link; nothing when the name is free.
// A file removed and another made in its place may get the same inode number: the time of the
// inode's last change tells them apart.
std::optional<FileIdentity> identityAt(int folder, const QByteArray& name, mode_t* mode = nullptr) {
    struct stat status {};
    // With AT_SYMLINK_NOFOLLOW a link at the name reports itself as S_IFLNK, which checkTarget
    // rejects as not a regular file.
    if (fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (mode != nullptr)
        *mode = status.st_mode & 07777;
    FileIdentity identity = identityOf(status);
    // A ctime of 12 s and 500 ns becomes 12000000500.
    identity.changed = status.st_ctim.tv_sec * 1000000000LL + status.st_ctim.tv_nsec;
    return identity;
}

QByteArray unpredictableName(const QByteArray& target) {
    const quint64 random = QRandomGenerator::system()->generate64();
    // For target "r.pdf" this gives ".r.pdf.<base-36 number>.tmp". Cutting the target at 100 bytes
    // keeps the whole name short even for a long target.
    return '.' + target.left(100) + '.' + QByteArray::number(random, 36) + ".tmp";
}

bool writeAll(int file, QByteArrayView bytes, int& error) {
    qint64 written = 0;
    // A write may take fewer bytes than asked, so the rest is written again from the new offset,
    // and an EINTR is simply retried.
    while (written < bytes.size()) {
        const ssize_t step =
            ::write(file, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            // A write that takes nothing without an error still leaves the file short.
            error = step < 0 ? errno : ENOSPC;
            return false;
        }
        written += step;
    }
    return true;
}

} // namespace

OutputFile::OutputFile(const QString& path) : path_(path) {
    try {
        // If the constructor throws, the destructor does not run, so the folder descriptor is
        // closed here.
        checkTarget();
    } catch (...) {
        if (folder_ >= 0)
            ::close(folder_);
        throw;
    }
}

void OutputFile::checkTarget() {
    const QFileInfo info(path_);
    folderPath_ = QFile::encodeName(info.absolutePath());
    name_ = QFile::encodeName(info.fileName());
    if (name_.isEmpty())
        fail(userMessage(UserMessage::NoFileName));
    // O_NOFOLLOW fails with ELOOP when the folder is a link, and O_DIRECTORY fails with ENOTDIR
    // when it is not a folder. reasonOf turns each into its own message.
    folder_ = ::open(folderPath_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        fail(userMessage(UserMessage::FolderNotOpened, {info.absolutePath(), reasonOf(error)}));
    }
    struct stat folderStatus {};
    fstat(folder_, &folderStatus);
    folderIdentity_ = identityOf(folderStatus);
    existing_ = identityAt(folder_, name_, &existingMode_);
    if (existing_ && existing_->type != S_IFREG)
        fail(userMessage(UserMessage::TargetNotARegularFile,
                         {messages::fileKindText(existing_->type)}));
    // The writer's own way in, tried once before any work is done.
    QByteArray probeName;
    // A named probe is unlinked at once. An anonymous probe vanishes when it is closed.
    bool named = false;
    const HeldSignals held;
    const int probe = createTemporary(probeName, named);
    if (named)
        unlinkat(folder_, probeName.constData(), 0);
    ::close(probe);
}

OutputFile::~OutputFile() {
    abandon();
    if (folder_ >= 0)
        ::close(folder_);
}

void OutputFile::fail(const QString& reason) const {
    const QString kept =
        userMessage(existing_ ? UserMessage::EarlierFileKept : UserMessage::NoFileLeft);
    throw OutputFileError(
        userMessage(UserMessage::FileNotWritten, {path_, reason, kept}).toStdString());
}

void OutputFile::requireRoomFor(qint64 bytes) const {
    struct statvfs space {};
    if (fstatvfs(folder_, &space) != 0)
        return; // the writes themselves are checked
    const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
    if (free < bytes)
        fail(userMessage(UserMessage::NotEnoughRoom,
                         {QString::number(bytes), QString::number(free)}));
}

int OutputFile::createTemporary(QByteArray& name, bool& named) const {
    named = false;
    // Only EOPNOTSUPP, EISDIR and EINVAL, which come from a file system or kernel without
    // O_TMPFILE, fall through to named files; any other error fails.
    if (qEnvironmentVariable("R10PH_NO_O_TMPFILE") != QLatin1String("1")) {
        const int file = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file >= 0)
            return file;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            fail(userMessage(UserMessage::NoFileCreatedInFolder, {reasonOf(errno)}));
    }
    // Only EEXIST leads to another random name, and after 16 collisions the call gives up.
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = unpredictableName(name_);
        const int file = openat(folder_, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file >= 0) {
            named = true;
            return file;
        }
        if (errno != EEXIST)
            fail(userMessage(UserMessage::NoFileCreatedInFolder, {reasonOf(errno)}));
    }
    fail(userMessage(UserMessage::NoFreeTemporaryName));
}

void OutputFile::requireUnchanged() const {
    struct stat folderNow {};
    // lstat does not follow the folder path's last link, so a link put in the folder's place
    // changes the type and fails the check. The target is compared together with its ctime; a new
    // file's name must still be free.
    if (lstat(folderPath_.constData(), &folderNow) != 0 || identityOf(folderNow) != folderIdentity_)
        fail(userMessage(UserMessage::FolderReplaced));
    if (identityAt(folder_, name_) != existing_)
        fail(userMessage(UserMessage::TargetReplaced));
}

void OutputFile::replaceWith(const QByteArray& bytes) {
    // The check comes before any file is created, so a full disk fails with both sizes in the
    // message.
    requireRoomFor(bytes.size());
    begin();
    write(bytes);
    commit();
}

void OutputFile::begin() {
    // Calling begin() again drops the earlier temporary file.
    abandon();
    guard_ = std::make_unique<TemporaryNameGuard>();
    {
        const HeldSignals held;
        file_ = createTemporary(temporaryName_, named_);
        // Only a named file is watched, since an anonymous one has no name to remove.
        if (named_)
            guard_->watch(folder_, temporaryName_);
    }
    // The new file takes the place of the old one with its permissions; a new one gets the umask's.
    if (existing_)
        fchmod(file_, existingMode_);
}

void OutputFile::write(QByteArrayView bytes) {
    int error = 0;
    if (!writeAll(file_, bytes, error))
        giveUp(reasonOf(error));
}

void OutputFile::abandon() {
    if (file_ >= 0)
        ::close(file_);
    // The resets make abandon() harmless to repeat, as in the destructor after commit() or
    // giveUp().
    file_ = -1;
    const HeldSignals held;
    if (named_)
        unlinkat(folder_, temporaryName_.constData(), 0);
    named_ = false;
    guard_.reset();
}

void OutputFile::giveUp(const QString& reason) {
    abandon();
    fail(reason);
}

void OutputFile::commit() {
    // Flushing comes before naming and renaming, so the target name never leads to data that has
    // not reached the disk.
    if (fsync(file_) != 0)
        giveUp(reasonOf(errno));
    if (!named_) {
        // An anonymous file gets a name by linking its /proc/self/fd entry with AT_SYMLINK_FOLLOW.
        const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(file_);
        const HeldSignals held;
        for (int attempt = 0; attempt < 16 && !named_; ++attempt) {
            temporaryName_ = unpredictableName(name_);
            if (linkat(AT_FDCWD, descriptor.constData(), folder_, temporaryName_.constData(),
                       AT_SYMLINK_FOLLOW) == 0) {
                named_ = true;
                guard_->watch(folder_, temporaryName_);
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (!named_)
            giveUp(userMessage(UserMessage::TemporaryFileNotNamed, {reasonOf(errno)}));
    }
    // file_ is cleared first so that giveUp()'s abandon() does not close the descriptor a second
    // time.
    const int file = file_;
    file_ = -1;
    // close() can report a write error that appeared only after the earlier writes.
    if (::close(file) != 0)
        giveUp(reasonOf(errno));
    {
        const HeldSignals held;
        try {
            requireUnchanged();
        } catch (const OutputFileError&) {
            abandon();
            throw;
        }
        if (renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0) {
            const int renameError = errno;
            giveUp(reasonOf(renameError));
        }
        // After the rename the temporary name is the target itself, so abandon() must no longer
        // unlink it.
        named_ = false;
        guard_.reset();
    }
    // The new name itself reaches the disk with the folder.
    fsync(folder_);
}

} // namespace engine
