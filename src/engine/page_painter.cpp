/*
 * Draws one page's items with a QPainter, scaling model units to the device's logical resolution
 * so the page comes out at its physical size. Each model font is resolved to its glyph runs once
 * per page. The items are then drawn in order, and the pen and brush are changed only when an item
 * needs different ones. The painter's state is saved before drawing and restored after it.
 */
#include "engine/page_painter.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cstdint>
#include <vector>

namespace engine {

void paintPage(const PageModel& model, int index, QPainter& painter) {
    if (index < 0 || index >= model.pageCount())
        return;
    QPaintDevice* device = painter.device();
    // With no device, 96 dpi is assumed.
    const qreal dpiX = device != nullptr ? device->logicalDpiX() : 96;
    const qreal dpiY = device != nullptr ? device->logicalDpiY() : 96;
    painter.save();
    // One model unit becomes dpi / kHundredthsPerInch device pixels on each axis.
    painter.scale(dpiX / kHundredthsPerInch, dpiY / kHundredthsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The model's fonts as glyph runs, looked up once per page rather than once per text.
    GlyphRuns& glyphRuns = model.glyphRuns();
    std::vector<const GlyphRuns::Font*> fonts;
    fonts.reserve(model.fonts.size());
    for (const ModelFont& font : model.fonts)
        fonts.push_back(&glyphRuns.font(font.fontSpec));

    // Pen and brush change only when an item needs another: each change is written to a PDF page.
    std::uint64_t currentPen = ~std::uint64_t{0};
    // A value of 0 has alpha 0, which matches the NoBrush already set above.
    QRgb currentBrush = 0;
    auto usePen = [&](QRgb colour, std::uint16_t width) {
        // The key packs the pen width above the 32-bit colour, so one comparison covers both.
        const std::uint64_t key = (std::uint64_t{width} << 32) | colour;
        // Text takes only the pen's colour, so any pen of that colour will do for it.
        if (key == currentPen || (width == 0 && (currentPen & 0xffffffffu) == colour))
            return;
        currentPen = key;
        if (width == 0) {
            painter.setPen(QPen(QColor::fromRgba(colour)));
            return;
        }
        QPen pen(QColor::fromRgba(colour));
        pen.setWidthF(width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    };
    auto useBrush = [&](QRgb fill) {
        if (fill == currentBrush)
            return;
        currentBrush = fill;
        if (qAlpha(fill) == 0)
            painter.setBrush(Qt::NoBrush);
        else
            painter.setBrush(QColor::fromRgba(fill));
    };
    for (const PageItem& item : model.pages[static_cast<std::size_t>(index)].items) {
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.text.isEmpty())
                break;
            usePen(item.color, 0);
            // The item's y is the top of the text; adding the font's measured ascent gives the
            // baseline that the glyph runs are drawn from.
            const QPointF origin(item.textLeft, item.y + model.fonts[item.font].ascent);
            const TextGlyphs& glyphs = fonts[item.font]->glyphs(item.text);
            // clip is set when the layout cut the line at a page's end, so only the part inside
            // its box shows.
            if (item.clip) {
                painter.save();
                painter.setClipRect(QRectF(item.x, item.y, item.width, item.height));
            }
            for (const FaceRun& run : glyphs.runs)
                painter.drawGlyphRun(origin, run.glyphs);
            if (item.clip)
                painter.restore();
            break;
        }
        case ItemKind::Box: {
            // One path with both fill and outline: a PDF page holds hundreds of these frames.
            if (qAlpha(item.fill) == 0 && item.penWidth == 0)
                break;
            // With no outline, fillRect paints the fill without changing the tracked pen or brush.
            if (item.penWidth == 0) {
                painter.fillRect(QRectF(item.x, item.y, item.width, item.height),
                                 QColor::fromRgba(item.fill));
                break;
            }
            usePen(item.color, item.penWidth);
            useBrush(item.fill);
            painter.drawRect(QRectF(item.x, item.y, item.width, item.height));
            break;
        }
        case ItemKind::Line:
            if (item.penWidth == 0)
                break;
            usePen(item.color, item.penWidth);
            painter.drawLine(QPointF(item.x, item.y),
                             QPointF(item.x + item.width, item.y + item.height));
            break;
        case ItemKind::Image:
            // The box is already fitted to the image's aspect ratio, so the image is drawn to fill
            // it.
            painter.drawImage(QRectF(item.x, item.y, item.width, item.height),
                              model.images[item.image]);
            break;
        }
    }
    // This also undoes the pen and brush set above, leaving the caller's painter as it was.
    painter.restore();
}

} // namespace engine
