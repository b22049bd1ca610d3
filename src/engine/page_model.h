// The laid-out report: pages of positioned primitives in hundredths of a millimetre, ready to
// paint.
#pragma once

#include "engine/font_spec.h"
#include "engine/glyph_runs.h"
#include "engine/units.h"

#include <QDateTime>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class ItemKind : std::uint8_t { Text, Box, Line, Image };

// One primitive on a page. Positions are absolute on the page (paper corner), in hundredths of mm.
//  Text:  x/y/width/height is the line's box (clipped to it when `clip`); the text starts at
//  textLeft
//         and its top is y. Lines of wrapped texts are separate items, so every device breaks
//         alike.
//  Box:   a rectangle; pen colour `color` of penWidth (0 = no outline), `fill` (alpha 0 = none).
//  Line:  from (x, y) to (x + width, y + height) with pen `color` of penWidth.
//  Image: model image number `image` drawn into the box (already fitted to keep its aspect ratio).
struct PageItem {
    Length x = 0;
    Length y = 0;
    Length width = 0;
    Length height = 0;
    Length textLeft = 0;
    QRgb color = 0xff000000;
    QRgb fill = 0;
    QString text;
    std::uint16_t font = 0;
    std::uint16_t penWidth = 0;
    std::uint16_t image = 0;
    ItemKind kind = ItemKind::Text;
    bool clip = false;
};

// A font the model uses, with the metrics the layout measured it with.
struct ModelFont {
    FontSpec fontSpec;
    Length ascent = 0;
    Length lineHeight = 0;
};

struct Page {
    std::vector<PageItem> items;
};

class PageModel {
public:
    Length pageWidth = 0;
    Length pageHeight = 0;
    // The part of the paper inside the margins, where every item belongs.
    Rect printableArea;
    QString documentName;
    // When the pages were produced: the emission time they print and their file's creation date.
    QDateTime printed;

    std::vector<Page> pages;
    std::vector<ModelFont> fonts;
    std::vector<QImage> images;

    int pageCount() const { return static_cast<int>(pages.size()); }

    // The number of `fontSpec` in the font table, adding it (with its metrics) when new.
    std::uint16_t fontIndex(const FontSpec& fontSpec, Length ascent, Length lineHeight);
    std::uint16_t imageIndex(const QImage& image);

    // A plain-text listing of every page, one primitive a line, lengths in millimetres:
    //   page 1
    //   text 10.00 20.00 30.00 3.40 @10.00 "Arial 8 b" "caption"
    //   box 0.00 17.70 284.30 29.90 pen #000000 0.26 fill #ffffff
    //   line 3.40 13.00 62.10 13.00 pen #000000 0.26
    //   image 0.00 1.10 45.00 16.40
    QString dump() const;
    QString dumpPage(int index) const;
    // One item as its line of the dump.
    QString dumpItem(const PageItem& item) const;

    // The glyphs the painters draw this model's texts with, made on the first paint and kept for
    // every further page and repaint (copies of the model share them). Pages of one model are
    // painted on one thread at a time.
    GlyphRuns& glyphRuns() const;

private:
    mutable std::shared_ptr<GlyphRuns> glyphRuns_;
};

// A length as the engine's messages name it: "12.34 mm".
QString millimetresText(Length value);

} // namespace engine
