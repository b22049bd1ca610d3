/*
 * Holds the styles the template blocks share. text and boldText pick a plain or bold font of a
 * size plus an alignment. filledBox and openFrame give thin-pen shapes. verticalLine adds a
 * vertical line to any band or region.
 */
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

engine::TextStyle text(double size, engine::Align align, bool bold) {
    engine::TextStyle style;
    style.font = bold ? engine::boldFont(size) : engine::plainFont(size);
    style.align = align;
    return style;
}

engine::TextStyle boldText(double size, engine::Align align) {
    return text(size, align, true);
}

engine::ShapeStyle filledBox(QRgb fill, QRgb pen) {
    // ShapeStyle's fields go pen colour, pen width, fill, as openFrame's black pen with
    // transparent fill shows.
    return engine::ShapeStyle{pen, engine::kThinPen, fill};
}

engine::ShapeStyle openFrame() {
    return engine::ShapeStyle{engine::kBlack, engine::kThinPen, engine::kTransparent};
}

engine::Line& verticalLine(engine::ElementContainer& band, const QString& name, engine::Rect box) {
    return band.addLine(name, box, engine::LineOrientation::Vertical);
}

} // namespace report_ph::layout
