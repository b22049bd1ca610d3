/*
 * Fills an RGB32 image of the given size with one colour and encodes it as BMP into the returned
 * array through a QBuffer opened for writing.
 */
#include "bitmap_bytes.h"

#include <QBuffer>
#include <QImage>

namespace testing_support {

QByteArray bitmapBytes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace testing_support
