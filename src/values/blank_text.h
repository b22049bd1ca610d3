// Which characters of a typed value count as blank at its ends.
#pragma once

#include <QChar>

namespace values {

// The space and every character below it (tabs, line breaks and other controls).
inline bool isBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

} // namespace values
