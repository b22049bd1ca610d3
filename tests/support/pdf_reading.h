// Reading back a PDF file the engine wrote: its objects, inflated streams, the glyphs its pages
// show and the widths and programs of its embedded fonts.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace testing_support {

// One embedded CID font: its name, the /W width of each glyph it lists (thousandths of the font
// size) and its embedded font program.
struct EmbeddedFont {
    QByteArray name;
    QMap<quint32, double> widths;
    QByteArray program;
};

class PdfReading {
public:
    explicit PdfReading(const QByteArray& file);

    // The dictionary and body of object `number` ("N 0 obj" to "endobj"); empty when missing.
    QByteArray object(int number) const;
    // The inflated data of stream object `number` (as it stands when it is not compressed).
    QByteArray stream(int number) const;
    // The inflated content of every page, in page order (the streams of a /Contents array one
    // after the other).
    QList<QByteArray> pageContents() const;
    // Every glyph number the pages show, page by page in drawing order (two-byte codes).
    QList<QList<quint32>> shownGlyphs() const;
    QList<EmbeddedFont> fonts() const;

private:
    QByteArray file_;
    QMap<int, qsizetype> objects_; // where each object's body starts
};

// Every font of the PDF file whose /W width of a glyph differs from its own program's advance for
// that glyph beyond the rounding of /W, as "font glyph: width W, advance A" lines.
QStringList widthsUnlikeAdvances(const PdfReading& pdf);

} // namespace testing_support
