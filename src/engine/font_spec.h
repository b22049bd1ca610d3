// The font of a report text: family, size in points and style, as a template declares it.
#pragma once

#include <QString>

namespace engine {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;

    // Texts look their font up among a few that differ in size and style and share a family: the
    // family is compared last.
    friend bool operator==(const FontSpec& a, const FontSpec& b) {
        return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic &&
               a.family == b.family;
    }
};

inline FontSpec boldFont(double pointSize) {
    return FontSpec{QStringLiteral("Arial"), pointSize, true, false};
}

inline FontSpec plainFont(double pointSize) {
    return FontSpec{QStringLiteral("Arial"), pointSize, false, false};
}

} // namespace engine
