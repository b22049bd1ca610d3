// The demo company's logo, drawn in code and encoded as a Windows bitmap (BMP).
#pragma once

#include <QByteArray>

namespace hostdb {

QByteArray demoLogoBitmap();

} // namespace hostdb
