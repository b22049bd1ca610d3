// The printable elements of a band: texts, data texts, system values, sums, shapes, lines, images.
#pragma once

#include "engine/font_spec.h"
#include "engine/units.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <functional>

namespace engine {

class DataSource;

enum class ElementKind { Label, DataText, SystemValue, Sum, Shape, Line, Image, Region, SubReport };

enum class Align : unsigned char { Left, Center, Right };

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kTransparent = 0x00000000;
// The thin pen of frames and lines: 0.75 pt.
constexpr Length kThinPen = 26;

using Handler = std::function<void()>;

// What every element has: a unique name, a box relative to its band, visibility and events.
class Element {
public:
    Element(ElementKind kind, QString name, Rect box);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    // Left, top, width and height relative to the top-left corner of the band.
    Rect rect;
    bool visible = true;
    // Free for handlers (a ReportBuilder-style tag).
    int tag = 0;
    // Takes the band's height from its top down, whatever height the band ends up with (a frame
    // around the band, a column rule); for a shape, an image or a vertical line.
    bool stretchWithBand = false;
    // Name of an element of the same band this one is placed below: it keeps its design distance to
    // that element's end wherever it ends. Without it, an element is pushed down by the growth of
    // the stretching elements that end above it and overlap it horizontally.
    QString shiftRelativeTo;
    // Runs before the element is laid out; the handler may change anything of the element.
    Handler beforePrint;
    // Runs once the element's value is taken, as it prints.
    Handler onPrint;

private:
    ElementKind kind_;
    QString name_;
};

// How a text element is drawn. Built by chaining from textStyle():
//   engine::textStyle(engine::boldFont(8)).right().autoSized()
struct TextStyle {
    FontSpec font;
    Align align = Align::Left;
    QRgb color = kBlack;
    QRgb background = kTransparent;
    // Breaks the text into lines within the width.
    bool wordWrap = false;
    // With wordWrap: grows downwards to show every line (and stretches its band).
    bool stretch = false;
    // One line whose width follows the text; the edge it is aligned to stays in place.
    bool autoSize = false;
    // A one-line text wider than its box is drawn smaller, in steps down to this size (0: it keeps
    // its size); what still does not fit is shortened with an ellipsis ("…").
    double minPointSize = 0;
    // The ellipsis of a shortened one-line text goes in the middle, keeping the text's end.
    bool elideMiddle = false;
    // With wordWrap: at most this many lines (0: any); see TextElement::shortened.
    int maxLines = 0;

    TextStyle left() const { return with(&TextStyle::align, Align::Left); }
    TextStyle centred() const { return with(&TextStyle::align, Align::Center); }
    TextStyle right() const { return with(&TextStyle::align, Align::Right); }
    TextStyle coloured(QRgb text) const { return with(&TextStyle::color, text); }
    TextStyle on(QRgb fill) const { return with(&TextStyle::background, fill); }
    // Word-wrapped; growing with its lines unless `grow` is false.
    TextStyle wrapped(bool grow = true) const {
        return with(&TextStyle::wordWrap, true).with(&TextStyle::stretch, grow);
    }
    TextStyle autoSized() const { return with(&TextStyle::autoSize, true); }
    TextStyle shrinksTo(double floor) const { return with(&TextStyle::minPointSize, floor); }
    TextStyle elidedInMiddle() const { return with(&TextStyle::elideMiddle, true); }
    TextStyle atMostLines(int lines) const { return with(&TextStyle::maxLines, lines); }

private:
    template <class T> TextStyle with(T TextStyle::*member, T value) const {
        TextStyle copy = *this;
        copy.*member = value;
        return copy;
    }
};

inline TextStyle textStyle(FontSpec font = {}) {
    TextStyle style;
    style.font = std::move(font);
    return style;
}

class TextElement : public Element {
public:
    TextElement(ElementKind kind, QString name, Rect box, TextStyle textStyle)
        : Element(kind, std::move(name), box), style(std::move(textStyle)) {}
    TextStyle style;
    // For a wrapped text of more than style.maxLines lines: the text with `dropped` of its parts
    // left out (and saying so); the layout takes the smallest count whose text fits the lines.
    // The search doubles the count, so it may ask for more parts than the text has: all of them
    // are then left out. Without it, the last line allowed ends in an ellipsis.
    std::function<QString(int dropped)> shortened;
};

// A fixed caption, which handlers may change.
class Label : public TextElement {
public:
    Label(QString name, Rect box, QString text, TextStyle textStyle)
        : TextElement(ElementKind::Label, std::move(name), box, std::move(textStyle)),
          caption(std::move(text)) {}
    QString caption;
};

// A text that shows a value taken from a field, with a display format (see display_format.h).
class FieldText : public TextElement {
public:
    FieldText(ElementKind kind, QString name, Rect box, QString fieldName, TextStyle textStyle)
        : TextElement(kind, std::move(name), box, std::move(textStyle)),
          field(std::move(fieldName)) {}
    QString field;
    QString displayFormat;
    bool blankWhenZero = false;
};

// A field of a data source.
class DataText : public FieldText {
public:
    DataText(QString name, Rect box, QString fieldName, TextStyle textStyle)
        : FieldText(ElementKind::DataText, std::move(name), box, std::move(fieldName),
                    std::move(textStyle)) {}
    // The data source to read; null means the one of the report that holds the band.
    DataSource* dataSource = nullptr;
};

enum class SystemValueKind { PageNumber, PageCount, PageNumberDescription, PrintDateTime };

// A value of the run: the page number, the page count, "Page N of M" (the report's
// pageNumberDescription) or the date and time of printing (format in `displayFormat`).
class SystemValue : public TextElement {
public:
    SystemValue(QString name, Rect box, SystemValueKind what, TextStyle textStyle)
        : TextElement(ElementKind::SystemValue, std::move(name), box, std::move(textStyle)),
          valueKind(what) {}
    SystemValueKind valueKind;
    QString displayFormat = QStringLiteral("dd/mm/yyyy");
};

// The sum of a numeric field over the records its report has printed so far in this run of that
// report (reset each time the report starts); the run keeps the total (RunState::sum).
class SumText : public FieldText {
public:
    SumText(QString name, Rect box, QString fieldName, TextStyle textStyle)
        : FieldText(ElementKind::Sum, std::move(name), box, std::move(fieldName),
                    std::move(textStyle)) {}
};

// Pen and fill of frames, filled boxes and regions.
struct ShapeStyle {
    QRgb pen = kBlack;
    Length penWidth = kThinPen; // 0: no outline
    QRgb fill = kWhite;         // kTransparent: no fill
};

// A rectangle: a frame (outline, white fill) or a filled box.
class Shape : public Element {
public:
    Shape(QString name, Rect box, ShapeStyle shapeStyle)
        : Element(ElementKind::Shape, std::move(name), box), style(shapeStyle) {}
    ShapeStyle style;
};

enum class LineOrientation { Horizontal, Vertical };

// A line at the top of its box, or (vertical) along its left edge.
class Line : public Element {
public:
    Line(QString name, Rect box, LineOrientation direction)
        : Element(ElementKind::Line, std::move(name), box), orientation(direction) {}
    LineOrientation orientation;
    QRgb pen = kBlack;
    Length penWidth = kThinPen;
};

// A picture stretched into its box keeping its aspect ratio, centred.
class Image : public Element {
public:
    Image(QString name, Rect box) : Element(ElementKind::Image, std::move(name), box) {}
    QImage picture;
};

} // namespace engine
