// The vertical flow of content over pages: where the next band goes, page breaks, keep-together.
#pragma once

#include "engine/band_block.h"
#include "engine/page_model.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace engine {

// A place on the pages of one pass: page number (from 0) and the distance from the paper's top.
struct FlowPosition {
    int page = 0;
    Length y = 0;
    friend auto operator<=>(const FlowPosition&, const FlowPosition&) = default;
};

// Raised when a run opens more pages than its report allows: what() names the band being laid
// out. No page of the run is kept.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PageFlow {
public:
    // startPage prints what opens a page (page header, headers repeated) and finishPage(page)
    // what closes it (page footer); page breaks requested while they run are ignored. A run
    // that would open more than pageLimit pages stops with LayoutError.
    PageFlow(PageModel& model, Length pageHeight, Length marginTop, Length marginBottom,
             int pageLimit, std::function<void()> startPage, std::function<void(int)> finishPage);

    void begin();
    // Closes every page still open.
    void end();
    // Closes this page and opens the next one. Inside a keep-together block that started further
    // down this page, it abandons the block instead (see keepTogether).
    void breakPage();

    // Lays out `body` so that it is not split across pages when it can be avoided: when it
    // overflows the rest of the page, what it produced is removed and it is laid out again on a new
    // page; when it overflows an empty page too, it is laid out again where it first started,
    // splitting where the pages end. A block that starts where a further page would start it
    // (restartTop) gains nothing by moving and is split where it is. Each retry runs the handlers
    // of the block again; a page is closed (its footer placed) once, when no retry can reach it.
    void keepTogether(bool enabled, const std::function<void()>& body);

    // Places a block at the current position with its left edge at x, breaking the page first when
    // it does not fit, and splitting it where the pages end when it does not fit an empty page:
    // text lines and images move whole to the next page, frames and lines are cut.
    void place(const BandBlock& block, Length x);
    // Places a block at (x, y) of page `page` without any page logic.
    void placeAt(const BandBlock& block, Length x, Length y, int page);
    // Places a block at (x, y) of page `page`, cut at that page's body bottom: what lies below
    // is not printed. For content that cannot move to another page.
    void placeClipped(const BandBlock& block, Length x, Length y, int page);

    int page() const { return static_cast<int>(model_->pages.size()) - 1; }
    FlowPosition position() const { return {page(), y}; }
    bool atContentTop() const { return y <= contentTop; }
    bool fits(Length height) const { return y + height <= bodyBottom; }
    // Where the body of page `page` ends (above its footer).
    Length bodyBottomOf(int page) const { return bodyBottoms_[static_cast<std::size_t>(page)]; }
    // Where the body of page `page` starts (below its headers).
    Length contentTopOf(int page) const { return contentTops_[static_cast<std::size_t>(page)]; }
    std::vector<PageItem>& items(int page) {
        return model_->pages[static_cast<std::size_t>(page)].items;
    }

    // Marks the current end of the page's content; undo(mark) removes what was placed since, on
    // the same page.
    struct Mark {
        std::size_t pages;
        std::size_t items;
        std::size_t deferred;
        Length y;
        Length contentTop;
        Length restartTop;
        Length bodyBottom;
    };
    Mark mark() const;
    void undo(const Mark& m);

    struct Deferred {
        int page;
        std::size_t item;
        PendingText text;
        bool settled = false;
    };
    std::vector<Deferred>& deferredTexts() { return deferred_; }

    // Runs for each page, in order, once neither a retry of a kept-together block nor a band
    // still being laid out (see holdFrom) can change it: it is closed and a later page is open.
    std::function<void(int page)> pageFinal;
    // Pages before finalPages() went to pageFinal.
    int finalPages() const { return finalPages_; }
    // Keeps page `page` and those after it from pageFinal until releaseHold(): a band that may
    // still add to or reach into the page it started on.
    void holdFrom(int page);
    void releaseHold();

    // Runs after a keep-together retry has gone back to an earlier page.
    std::function<void()> wentBack;
    // The band being laid out, named by the page-limit error.
    QString currentBand;

    // The current position; the hooks set contentTop (below the headers) and bodyBottom (above
    // the footer) when a page opens. restartTop is where content would start on a further page:
    // contentTop, moved down by headers printed right under it that repeat on further pages.
    Length y = 0;
    Length contentTop = 0;
    Length restartTop = 0;
    Length bodyBottom = 0;

private:
    enum class Attempt { InPlace, OnNewPage, Splitting };
    struct Scope {
        int id;
        int page;
        Length top;
        Attempt attempt;
    };
    struct Abandon {
        int scope;
    };
    class ScopeGuard;

    void rollback(const Mark& m);
    void newPage();
    // Closes the open pages before `page` (all open pages for page() + 1), in order.
    void closePagesBefore(int page);
    bool attempt(int id, Attempt how, const std::function<void()>& body);
    void placeSplit(const BandBlock& block, Length x);
    // Hands the pages that became final to pageFinal.
    void releaseFinalPages();

    PageModel* model_;
    Length marginTop_;
    int pageLimit_;
    std::function<void()> startPage_;
    std::function<void(int)> finishPage_;
    std::vector<Scope> scopes_;
    std::vector<Deferred> deferred_;
    std::vector<Length> bodyBottoms_; // per page
    std::vector<Length> contentTops_; // per page
    int closedPages_ = 0;
    int finalPages_ = 0;
    std::vector<int> holds_;
    int nextScope_ = 0;
    int hookDepth_ = 0;
};

} // namespace engine
