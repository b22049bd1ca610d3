// The vertical flow of content over pages: where the next band goes, page breaks, keep-together.
#pragma once

#include "engine/band_block.h"
#include "engine/page_model.h"

#include <functional>
#include <vector>

namespace engine {

// A place on the pages of one pass: page number (from 0) and the distance from the paper's top.
struct FlowPosition {
    int page = 0;
    Length y = 0;
    friend auto operator<=>(const FlowPosition&, const FlowPosition&) = default;
};

class PageFlow {
public:
    // startPage prints what opens a page (page header, headers repeated) and finishPage what closes
    // it (page footer); page breaks requested while they run are ignored.
    PageFlow(PageModel& model, Length pageHeight, Length marginTop, Length marginBottom,
             std::function<void()> startPage, std::function<void()> finishPage);

    void begin();
    void end();
    // Closes this page and opens the next one. Inside a keep-together block that started further
    // down this page, it abandons the block instead (see keepTogether).
    void breakPage();

    // Lays out `body` so that it is not split across pages when it can be avoided: when it
    // overflows the rest of the page, what it produced is removed and it is laid out again on a new
    // page; when it overflows an empty page too, it is laid out again where it first started,
    // splitting where the pages end. Each retry runs its handlers again.
    void keepTogether(bool enabled, const std::function<void()>& body);

    // Places a block at the current position with its left edge at x, breaking the page first when
    // it does not fit, and splitting it when it does not fit an empty page.
    void place(const BandBlock& block, Length x);
    // Places a block at (x, y) of page `page` without any page logic.
    void placeAt(const BandBlock& block, Length x, Length y, int page);
    void add(int page, const PageItem& item);

    int page() const { return static_cast<int>(model_->pages.size()) - 1; }
    FlowPosition position() const { return {page(), y}; }
    bool atContentTop() const { return y <= contentTop; }
    bool fits(Length height) const { return y + height <= bodyBottom; }
    std::vector<PageItem>& items(int page) {
        return model_->pages[static_cast<std::size_t>(page)].items;
    }

    struct Deferred {
        int page;
        std::size_t item;
        PendingText text;
    };
    const std::vector<Deferred>& deferredTexts() const { return deferred_; }

    // Runs after a keep-together retry has gone back to an earlier page.
    std::function<void()> wentBack;

    // The current position; the hooks set contentTop (below the headers) and bodyBottom (above
    // the footer) when a page opens.
    Length y = 0;
    Length contentTop = 0;
    Length bodyBottom = 0;

private:
    enum class Attempt { InPlace, OnNewPage, Splitting };
    struct Scope {
        int id;
        int page;
        Length top;
        Attempt attempt;
    };
    struct Mark {
        std::size_t pages;
        std::size_t items;
        std::size_t deferred;
        Length y;
        Length contentTop;
        Length bodyBottom;
    };
    struct Abandon {
        int scope;
    };
    class ScopeGuard;

    Mark mark() const;
    void rollback(const Mark& m);
    void newPage();
    bool attempt(int id, Attempt how, const std::function<void()>& body);

    PageModel* model_;
    Length marginTop_;
    std::function<void()> startPage_;
    std::function<void()> finishPage_;
    std::vector<Scope> scopes_;
    std::vector<Deferred> deferred_;
    int nextScope_ = 0;
    int hookDepth_ = 0;
};

} // namespace engine
