// The font of a report text: family, size in points and style, as a template declares it.
#pragma once

#include <QString>

namespace engine {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

inline FontSpec boldFont(double pointSize) {
    return FontSpec{QStringLiteral("Arial"), pointSize, true, false};
}

inline FontSpec plainFont(double pointSize) {
    return FontSpec{QStringLiteral("Arial"), pointSize, false, false};
}

} // namespace engine
