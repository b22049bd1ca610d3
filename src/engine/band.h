// Bands and regions: containers of named elements; a sub-report element holds a child report.
#pragma once

#include "engine/element.h"

#include <memory>
#include <vector>

namespace engine {

class ChildReport;

// The element-adding side of a band or a region. Positions are relative to the band's top-left
// corner (also for the elements of a region, as in the designer).
class ElementContainer {
public:
    ElementContainer() = default;
    virtual ~ElementContainer();
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;

    Label& addLabel(const QString& name, Rect rect, const QString& caption, TextStyle style = {});
    DataText& addDataText(const QString& name, Rect rect, const QString& field,
                          TextStyle style = {});
    SystemValue& addSystemValue(const QString& name, Rect rect, SystemValueKind kind,
                                TextStyle style = {});
    SumText& addSum(const QString& name, Rect rect, const QString& field, TextStyle style = {});
    // A frame by default (thin black outline, white fill).
    Shape& addShape(const QString& name, Rect rect, ShapeStyle style = {});
    Line& addLine(const QString& name, Rect rect,
                  LineOrientation orientation = LineOrientation::Horizontal);
    Image& addImage(const QString& name, Rect rect);
    class Region& addRegion(const QString& name, Rect rect);
    class SubReport& addSubReport(const QString& name, Rect rect, const QString& childName);

    // In the order they were added, which is also the drawing order.
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    // This container's element of that name, searching regions and child reports; null if none.
    Element* findElement(const QString& name) const;

private:
    template <class T, class... Args> T& add(Args&&... args);
    std::vector<std::unique_ptr<Element>> elements_;
};

// A group of elements shown, hidden and moved together; it may draw a frame or fill behind them
// and grows with the elements it holds. No outline and no fill by default.
class Region : public Element, public ElementContainer {
public:
    Region(QString name, Rect box)
        : Element(ElementKind::Region, std::move(name), box), style{kBlack, 0, kTransparent} {}
    ShapeStyle style;
};

// A child report printed inside the band at this element's place; it runs through its own data
// source from the first record to the last each time it prints, and grows downwards (across pages
// if need be), pushing down what lies below it.
class SubReport : public Element {
public:
    SubReport(QString name, Rect box, const QString& childName);
    ~SubReport() override;
    ChildReport& report() { return *child_; }
    const ChildReport& report() const { return *child_; }
    // Moved whole to the next page when it does not fit in the rest of the page (split only when
    // it does not fit an empty page either).
    bool keepTogether = false;

private:
    std::unique_ptr<ChildReport> child_;
};

enum class BandKind {
    Title,
    PageHeader,
    PageFooter,
    GroupHeader,
    GroupFooter,
    Detail,
    Summary,
    ColumnHeader,
    ColumnFooter
};

class Band : public ElementContainer {
public:
    Band(BandKind kind, QString name, Length designHeight);

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    Length height;
    // Grows to hold its content (page header and footer have a fixed height).
    bool stretch;
    bool visible = true;
    // Moved whole to the next page when it does not fit (a band without child reports always is).
    bool keepTogether = false;
    // Summary: starts on a new page.
    bool newPage = false;
    // Detail: at most this many per page (0: no limit).
    int maxPerPage = 0;
    // Runs before the band is laid out, each time it prints; it may change the band's height,
    // visibility and elements.
    Handler beforePrint;

private:
    BandKind kind_;
    QString name_;
};

} // namespace engine
