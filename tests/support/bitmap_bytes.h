// The bytes of a BMP file of one colour, as the host stores a company's logo.
#pragma once

#include <QByteArray>
#include <QSize>

namespace testing_support {

QByteArray bitmapBytes(QSize size);

} // namespace testing_support
