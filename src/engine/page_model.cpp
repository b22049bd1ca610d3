/*
 * Writes a page model as a plain-text dump, one line per item with lengths in millimetres, and
 * keeps the model's font and image tables free of repeats. The helpers in the anonymous namespace
 * build each line: the box, then the kind's extras such as font, pen, fill or colour. dumpPage
 * adds a heading numbered from 1, and dump joins every page. The glyph runs are made on the first
 * request and held through a shared pointer.
 */
#include "engine/page_model.h"

#include <QColor>
#include <QStringList>

namespace engine {

namespace {

QString millimetres(Length value) {
    // A Length is in hundredths of a millimetre, so 1234 prints as "12.34".
    return QString::number(value / 100.0, 'f', 2);
}

QString colourName(QRgb colour) {
    return QColor::fromRgba(colour).name(QColor::HexRgb);
}

// For example, Arial at 8 points that is bold and italic gives "Arial 8 bi", and with neither
// style it gives just "Arial 8".
QString fontName(const FontSpec& fontSpec) {
    QString style;
    if (fontSpec.bold)
        style += QLatin1Char('b');
    if (fontSpec.italic)
        style += QLatin1Char('i');
    QString name = fontSpec.family + QLatin1Char(' ') + QString::number(fontSpec.pointSize);
    return style.isEmpty() ? name : name + QLatin1Char(' ') + style;
}

QString penText(const PageItem& item) {
    return QStringLiteral(" pen ") + colourName(item.color) + QLatin1Char(' ') +
           millimetres(item.penWidth);
}

QString itemLine(const PageModel& model, const PageItem& item) {
    const QString box = millimetres(item.x) + QLatin1Char(' ') + millimetres(item.y) +
                        QLatin1Char(' ') + millimetres(item.width) + QLatin1Char(' ') +
                        millimetres(item.height);
    switch (item.kind) {
    case ItemKind::Text: {
        QString line = QStringLiteral("text ") + box + QStringLiteral(" @") +
                       millimetres(item.textLeft) + QStringLiteral(" \"") +
                       fontName(model.fonts[item.font].fontSpec) + QStringLiteral("\" \"") +
                       item.text + QLatin1Char('"');
        // The colour is written only when it is visible and not pure black, so lines for the
        // default black text stay short.
        if (qAlpha(item.color) != 0 && (item.color & 0xffffff) != 0)
            line += QStringLiteral(" color ") + colourName(item.color);
        return line;
    }
    case ItemKind::Box: {
        QString line = QStringLiteral("box ") + box;
        if (item.penWidth > 0)
            line += penText(item);
        if (qAlpha(item.fill) != 0)
            line += QStringLiteral(" fill ") + colourName(item.fill);
        return line;
    }
    case ItemKind::Line:
        // A line is written by its two end points rather than by its box.
        return QStringLiteral("line ") + millimetres(item.x) + QLatin1Char(' ') +
               millimetres(item.y) + QLatin1Char(' ') + millimetres(item.x + item.width) +
               QLatin1Char(' ') + millimetres(item.y + item.height) + penText(item);
    case ItemKind::Image:
        return QStringLiteral("image ") + box;
    }
    return {};
}

} // namespace

QString millimetresText(Length value) {
    return millimetres(value) + QStringLiteral(" mm");
}

std::uint16_t PageModel::fontIndex(const FontSpec& fontSpec, Length ascent, Length lineHeight) {
    // Fonts match on their spec alone, so a spec seen again keeps the metrics it was first added
    // with.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].fontSpec == fontSpec)
            return static_cast<std::uint16_t>(i);
    }
    fonts.push_back(ModelFont{fontSpec, ascent, lineHeight});
    return static_cast<std::uint16_t>(fonts.size() - 1);
}

std::uint16_t PageModel::imageIndex(const QImage& image) {
    // Images match on QImage::cacheKey, so shared copies of one image reuse an entry, while
    // separately made images that look alike each get their own.
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].cacheKey() == image.cacheKey())
            return static_cast<std::uint16_t>(i);
    }
    images.push_back(image);
    return static_cast<std::uint16_t>(images.size() - 1);
}

QString PageModel::dumpItem(const PageItem& item) const {
    return itemLine(*this, item);
}

QString PageModel::dumpPage(int index) const {
    QStringList lines;
    lines << QStringLiteral("page %1").arg(index + 1);
    for (const PageItem& item : pages[static_cast<std::size_t>(index)].items)
        lines << itemLine(*this, item);
    // Each page ends with a newline, so dump can join pages by simply appending them.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString PageModel::dump() const {
    QString text;
    for (int i = 0; i < pageCount(); ++i)
        text += dumpPage(i);
    return text;
}

GlyphRuns& PageModel::glyphRuns() const {
    // The glyph runs are created lazily here, which the const method can do because the pointer is
    // mutable.
    if (!glyphRuns_)
        glyphRuns_ = std::make_shared<GlyphRuns>();
    return *glyphRuns_;
}

} // namespace engine
