// A file path replaced whole or not at all, and never written through a link.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace engine {

class TemporaryNameGuard;

// Raised when the output cannot be written: a printer, or a PDF that cannot be assembled.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that was not written: what() is the user's message, in Portuguese, naming the file,
// saying why and what the name still holds.
class OutputFileError : public OutputError {
public:
    using OutputError::OutputError;
};

// Which file a name led to when it was checked.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t type = 0;       // the S_IFMT bits
    long long changed = 0; // the inode's last change in nanoseconds; 0 for the folder
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Opens the target's folder once (never through a link) and remembers what the target's name held
// then: nothing or a regular file. replaceWith() writes the bytes to a temporary file of that
// folder under a name nobody can predict (O_TMPFILE where the file system has it), checks every
// write, flushes the file to disk, checks that neither the folder nor the name changed since, and
// renames the file onto the name: a link put there later is replaced as a name, never followed. On
// any failure the name keeps what it held and no temporary file remains, also when SIGINT, SIGTERM
// or SIGHUP ends the process meanwhile. R10PH_NO_O_TMPFILE=1 makes it behave as on a file system
// without O_TMPFILE (NFS, CIFS, vfat).
class OutputFile {
public:
    // Raises OutputFileError when the folder cannot be opened (missing, not a folder, a link), the
    // name holds anything but a regular file (a link, a folder, a device, a FIFO) or no file can be
    // created in the folder.
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& path() const { return path_; }
    // What the name held when checked; nothing for a new file.
    const std::optional<FileIdentity>& existing() const { return existing_; }

    // Raises OutputFileError when the folder's file system has fewer than bytes free for this user.
    void requireRoomFor(qint64 bytes) const;
    // Replaces the file at path by bytes; raises OutputFileError, keeping what path held.
    void replaceWith(const QByteArray& bytes);
    // The same in pieces, for bytes made as they are written: begin() creates the temporary file,
    // write() adds to it, commit() puts it in the name's place. Each raises OutputFileError,
    // keeping what path held; a failure anywhere in between (or the end of this object before
    // commit()) removes the temporary file.
    void begin();
    void write(QByteArrayView bytes);
    void commit();
    // Raises OutputFileError: the file is not written for `reason`, and what the name held stays.
    [[noreturn]] void fail(const QString& reason) const;

private:
    void checkTarget();
    // Removes the temporary file, if any.
    void abandon();
    [[noreturn]] void giveUp(const QString& reason);
    void requireUnchanged() const;
    int createTemporary(QByteArray& name, bool& named) const;

    QString path_;
    QByteArray folderPath_; // encoded, as given
    QByteArray name_;       // the last component, encoded
    int folder_ = -1;
    FileIdentity folderIdentity_;
    std::optional<FileIdentity> existing_;
    mode_t existingMode_ = 0;
    // The file being written and its name in the folder while it has one.
    int file_ = -1;
    QByteArray temporaryName_;
    bool named_ = false;
    std::unique_ptr<TemporaryNameGuard> guard_;
};

} // namespace engine
