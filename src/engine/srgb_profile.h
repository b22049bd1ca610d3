// The sRGB ICC profile that archival PDFs embed in their output intent.
#pragma once

#include <QByteArrayView>

namespace engine {

// sRGB.icc of Debian's icc-profiles-free (Zlib licence), built into the library from the
// installed file; a display-class RGB profile of ICC version 2.
QByteArrayView srgbProfile();

} // namespace engine
