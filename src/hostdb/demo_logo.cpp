#include "hostdb/demo_logo.h"

#include "hostdb/host_database.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace hostdb {

QByteArray demoLogoBitmap() {
    // Shapes only: text would need a font database and thus a GUI application.
    QImage image(240, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 24, 32));
        painter.drawRoundedRect(QRect(4, 4, 88, 88), 14, 14);
        painter.setBrush(Qt::white); // a stylised head with two horns
        painter.drawEllipse(QRect(30, 34, 36, 46));
        painter.drawPolygon(QPolygon({QPoint(30, 44), QPoint(12, 18), QPoint(40, 38)}));
        painter.drawPolygon(QPolygon({QPoint(66, 44), QPoint(84, 18), QPoint(56, 38)}));
        painter.setBrush(QColor(40, 40, 40)); // bars of a wordmark
        for (int bar = 0; bar < 3; ++bar) {
            painter.drawRect(QRect(108, 18 + bar * 24, 124 - bar * 28, 12));
        }
    }
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) {
        throw HostDatabaseError("The demo logo could not be encoded as a bitmap.");
    }
    return bitmap;
}

} // namespace hostdb
