// A band laid out on its own: primitives relative to the band's top-left corner, and its height.
#pragma once

#include "engine/element.h"
#include "engine/page_model.h"

#include <vector>

namespace engine {

// A page-number text whose wording is settled once the page it lands on and the page count are
// known (its item holds a placeholder until then).
struct PendingText {
    std::size_t item = 0;
    SystemValueKind kind = SystemValueKind::PageNumber;
    Align align = Align::Left;
    bool autoSize = false;
};

struct BandBlock {
    Length height = 0;
    std::vector<PageItem> items;
    std::vector<PendingText> pending;
};

} // namespace engine
