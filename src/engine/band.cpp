/*
 * Builds the element tree of a report layout. Each add method constructs one element in place,
 * appends it to the container and returns a reference to it. Name lookup walks the elements in
 * order, descending into regions and into the child report a sub-report owns. A band's stretch
 * flag comes from its kind: page headers and footers start with it false, every other kind with it
 * true.
 */
#include "engine/band.h"

#include "engine/report.h"

namespace engine {

ElementContainer::~ElementContainer() = default;

// The element lives on the heap and only its owning pointer moves into elements_, so the returned
// reference stays valid when later adds grow the container.
template <class T, class... Args> T& ElementContainer::add(Args&&... args) {
    auto element = std::make_unique<T>(std::forward<Args>(args)...);
    T& reference = *element;
    elements_.push_back(std::move(element));
    return reference;
}

Label& ElementContainer::addLabel(const QString& name, Rect rect, const QString& caption,
                                  TextStyle style) {
    return add<Label>(name, rect, caption, std::move(style));
}

DataText& ElementContainer::addDataText(const QString& name, Rect rect, const QString& field,
                                        TextStyle style) {
    return add<DataText>(name, rect, field, std::move(style));
}

SystemValue& ElementContainer::addSystemValue(const QString& name, Rect rect, SystemValueKind kind,
                                              TextStyle style) {
    return add<SystemValue>(name, rect, kind, std::move(style));
}

SumText& ElementContainer::addSum(const QString& name, Rect rect, const QString& field,
                                  TextStyle style) {
    return add<SumText>(name, rect, field, std::move(style));
}

Shape& ElementContainer::addShape(const QString& name, Rect rect, ShapeStyle style) {
    return add<Shape>(name, rect, style);
}

Line& ElementContainer::addLine(const QString& name, Rect rect, LineOrientation orientation) {
    return add<Line>(name, rect, orientation);
}

Image& ElementContainer::addImage(const QString& name, Rect rect) {
    return add<Image>(name, rect);
}

Region& ElementContainer::addRegion(const QString& name, Rect rect) {
    return add<Region>(name, rect);
}

SubReport& ElementContainer::addSubReport(const QString& name, Rect rect,
                                          const QString& childName) {
    return add<SubReport>(name, rect, childName);
}

// The search is depth first. An element's own name is checked before its children, so a region
// named X wins over a child named X. An earlier element's whole subtree is searched before later
// siblings, and nullptr means no element anywhere has the name.
Element* ElementContainer::findElement(const QString& name) const {
    for (const auto& element : elements_) {
        if (element->name() == name)
            return element.get();
        Element* found = nullptr;
        if (element->kind() == ElementKind::Region)
            found = static_cast<Region&>(*element).findElement(name);
        else if (element->kind() == ElementKind::SubReport)
            found = static_cast<SubReport&>(*element).report().findElement(name);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

SubReport::SubReport(QString name, Rect box, const QString& childName)
    : Element(ElementKind::SubReport, std::move(name), box),
      child_(std::make_unique<ChildReport>(childName)) {}

SubReport::~SubReport() = default;

Band::Band(BandKind kind, QString name, Length designHeight)
    : height(designHeight), stretch(kind != BandKind::PageHeader && kind != BandKind::PageFooter),
      kind_(kind), name_(std::move(name)) {}

} // namespace engine
