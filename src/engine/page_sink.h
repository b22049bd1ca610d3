// Takes the pages of a run one at a time, as soon as nothing the run still does can change them.
#pragma once

#include "engine/page_model.h"

#include <cstddef>
#include <vector>

namespace engine {

class PageSink {
public:
    virtual ~PageSink() = default;

    // Page `index` of `model` is final, in page order, but for the items listed in `later`
    // (ascending): page-count texts of a one-pass run, whose wording waits for the last page. They
    // come to settled() when the run ends. The run frees the page's items after the call; the
    // model's fonts and images stay until the run returns the model.
    virtual void page(const PageModel& model, int index, const std::vector<std::size_t>& later) = 0;
    // Item `item` of page `index`, one of its `later` items, as the end of the run settled it.
    virtual void settled(const PageModel& model, int index, std::size_t item,
                         const PageItem& text) = 0;
};

} // namespace engine
