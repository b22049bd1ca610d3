/*
 * Element's constructor stores the design box, the kind and the name.
 */
#include "engine/element.h"

namespace engine {

Element::Element(ElementKind kind, QString name, Rect box)
    : rect(box), kind_(kind), name_(std::move(name)) {}

} // namespace engine
