/*
 * Mounts a tmpfs of the given size on a temporary folder, detaches it on destruction, and fills it
 * with 4096-byte blocks until statvfs reports the wanted free space.
 */
#include "small_disk.h"

#include <QFile>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace testing_support {

SmallDisk::SmallDisk(const QString& size) {
    if (!folder_.isValid())
        return;
    const QByteArray options = "size=" + size.toLatin1();
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                       options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

void SmallDisk::fillBut(qint64 left) const {
    QFile filler(path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(4096, 'f');
    struct statvfs space {};
    // Free space is checked before each block, so it can end up to one block below left.
    while (::statvfs(QFile::encodeName(folder()).constData(), &space) == 0 &&
           qint64(space.f_bavail) * qint64(space.f_frsize) > left) {
        if (filler.write(block) != block.size() || !filler.flush())
            break;
    }
}

} // namespace testing_support
