#include "engine/page_painter.h"

#include "engine/text_measurer.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <vector>

namespace engine {

namespace {

QPen penOf(const PageItem& item) {
    if (item.penWidth == 0)
        return Qt::NoPen;
    QPen pen(QColor::fromRgba(item.color));
    pen.setWidthF(item.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void paintPage(const PageModel& model, int index, QPainter& painter) {
    if (index < 0 || index >= model.pageCount())
        return;
    installFontSubstitutions();
    QPaintDevice* device = painter.device();
    const qreal dpiX = device != nullptr ? device->logicalDpiX() : 96;
    const qreal dpiY = device != nullptr ? device->logicalDpiY() : 96;
    painter.save();
    painter.scale(dpiX / kHundredthsPerInch, dpiY / kHundredthsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Sizes in points are taken at the device's resolution and then scaled with the painter, so
    // the point size is given in units of the painter's (hundredths of mm) coordinate system.
    std::vector<QFont> fonts;
    fonts.reserve(model.fonts.size());
    for (const ModelFont& font : model.fonts) {
        QFont qfont = reportFont(font.spec);
        qfont.setPointSizeF(font.spec.pointSize * kHundredthsPerInch / dpiY);
        fonts.push_back(qfont);
    }

    int currentFont = -1;
    QRgb currentColour = 0;
    bool havePen = false;
    for (const PageItem& item : model.pages[static_cast<std::size_t>(index)].items) {
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.text.isEmpty())
                break;
            if (currentFont != item.font) {
                painter.setFont(fonts[item.font]);
                currentFont = item.font;
            }
            if (!havePen || currentColour != item.color || painter.pen().style() == Qt::NoPen) {
                painter.setPen(QColor::fromRgba(item.color));
                currentColour = item.color;
                havePen = true;
            }
            const QPointF origin(item.textLeft, item.y + model.fonts[item.font].ascent);
            if (item.clip) {
                painter.save();
                painter.setClipRect(QRectF(item.x, item.y, item.width, item.height));
                painter.drawText(origin, item.text);
                painter.restore();
            } else {
                painter.drawText(origin, item.text);
            }
            break;
        }
        case ItemKind::Box: {
            const QRectF rect(item.x, item.y, item.width, item.height);
            if (qAlpha(item.fill) != 0)
                painter.fillRect(rect, QColor::fromRgba(item.fill));
            if (item.penWidth > 0) {
                painter.setPen(penOf(item));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
                havePen = false;
            }
            break;
        }
        case ItemKind::Line:
            painter.setPen(penOf(item));
            painter.drawLine(QPointF(item.x, item.y),
                             QPointF(item.x + item.width, item.y + item.height));
            havePen = false;
            break;
        case ItemKind::Image:
            painter.drawImage(QRectF(item.x, item.y, item.width, item.height),
                              model.images[item.image]);
            break;
        }
    }
    painter.restore();
}

} // namespace engine
