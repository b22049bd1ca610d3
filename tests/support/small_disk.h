// A small tmpfs of a test's own, to fill up: tests skip when mounting is not permitted.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class SmallDisk {
public:
    // size as mount's tmpfs option takes it ("1m", "256k").
    explicit SmallDisk(const QString& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString folder() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }
    // Fills the disk with the file "filler" until no more than about `left` bytes are free.
    void fillBut(qint64 left) const;

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace testing_support
