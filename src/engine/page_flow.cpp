#include "engine/page_flow.h"

#include <algorithm>

namespace engine {

namespace {

// Text lines and images are not cut across pages: they go whole to the page where they start.
bool unbreakable(const PageItem& item) {
    return item.kind == ItemKind::Text || item.kind == ItemKind::Image;
}

// Where a piece of a block that may reach `cut` really ends: before the first text line or image
// that crosses `cut`, unless it starts at the piece's top (it cannot go anywhere better; it is
// cut).
Length cutBefore(const BandBlock& block, Length from, Length cut) {
    Length result = cut;
    for (const PageItem& item : block.items) {
        if (unbreakable(item) && item.y > from && item.y < result && item.y + item.height > cut)
            result = item.y;
    }
    return result;
}

// The items of the block between `from` and `cut` (relative to the block), moved up by `from`;
// with `last`, also the items lying on `cut` (a line at the block's bottom edge).
BandBlock pieceOf(const BandBlock& block, Length from, Length cut, bool last) {
    BandBlock piece;
    piece.height = cut - from;
    for (std::size_t i = 0; i < block.items.size(); ++i) {
        const PageItem& item = block.items[i];
        const Length bottom = item.y + item.height;
        const bool startsHere = item.y >= from && (item.y < cut || (last && item.y == cut));
        PageItem part = item;
        if (unbreakable(item)) {
            if (!startsHere)
                continue;
            if (bottom > cut) {
                part.height = cut - item.y;
                if (item.kind == ItemKind::Image && item.height > 0) {
                    // An image keeps its aspect ratio: it shrinks into the room left.
                    part.width = static_cast<Length>(static_cast<qint64>(item.width) * part.height /
                                                     item.height);
                }
                part.clip = true;
            }
        } else if (item.height == 0) {
            if (!startsHere)
                continue;
        } else {
            if (item.y >= cut || bottom <= from)
                continue;
            part.y = std::max(item.y, from);
            part.height = std::min(bottom, cut) - part.y;
        }
        part.y -= from;
        for (const PendingText& text : block.pending) {
            if (text.item == i) {
                PendingText moved = text;
                moved.item = piece.items.size();
                piece.pending.push_back(moved);
            }
        }
        piece.items.push_back(std::move(part));
    }
    return piece;
}

// The top of the first item at or below `at`; the block's height when there is none.
Length nextItemTop(const BandBlock& block, Length at) {
    Length next = block.height;
    for (const PageItem& item : block.items) {
        if (item.y >= at)
            next = std::min(next, item.y);
    }
    return next;
}

} // namespace

class PageFlow::ScopeGuard {
public:
    ScopeGuard(PageFlow& flow, Scope scope) : flow_(flow) { flow_.scopes_.push_back(scope); }
    ~ScopeGuard() { flow_.scopes_.pop_back(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    PageFlow& flow_;
};

PageFlow::PageFlow(PageModel& model, Length pageHeight, Length marginTop, Length marginBottom,
                   int pageLimit, std::function<void()> startPage,
                   std::function<void(int)> finishPage)
    : bodyBottom(pageHeight - marginBottom), model_(&model), marginTop_(marginTop),
      pageLimit_(pageLimit), startPage_(std::move(startPage)), finishPage_(std::move(finishPage)) {}

void PageFlow::newPage() {
    if (pageLimit_ > 0 && static_cast<int>(model_->pages.size()) >= pageLimit_)
        throw LayoutError("the report reached its limit of " + std::to_string(pageLimit_) +
                          " pages while laying out band " + currentBand.toStdString() +
                          "; the run was stopped and no page was kept");
    // Pages of a report look alike: room for as many items as the last one saves regrowing.
    const std::size_t expected = model_->pages.empty() ? 0 : model_->pages.back().items.size();
    model_->pages.emplace_back();
    model_->pages.back().items.reserve(expected);
    bodyBottoms_.push_back(bodyBottom);
    contentTops_.push_back(marginTop_);
    y = marginTop_;
    contentTop = y;
    ++hookDepth_;
    startPage_();
    --hookDepth_;
    restartTop = contentTop;
    bodyBottoms_.back() = bodyBottom;
    contentTops_.back() = contentTop;
    releaseFinalPages();
}

void PageFlow::holdFrom(int page) {
    holds_.push_back(page);
}

void PageFlow::releaseHold() {
    holds_.pop_back();
}

void PageFlow::releaseFinalPages() {
    if (!pageFinal)
        return;
    // A kept-together block that may still be retried never lets its page close: breakPage
    // abandons it first. So a retry goes back to an open page, never to a closed one.
    int limit = std::min(closedPages_, page());
    for (const int held : holds_)
        limit = std::min(limit, held);
    while (finalPages_ < limit)
        pageFinal(finalPages_++);
}

void PageFlow::closePagesBefore(int page) {
    while (closedPages_ < page) {
        ++hookDepth_;
        finishPage_(closedPages_);
        --hookDepth_;
        ++closedPages_;
    }
}

void PageFlow::begin() {
    newPage();
}

void PageFlow::end() {
    closePagesBefore(page() + 1);
}

void PageFlow::breakPage() {
    if (hookDepth_ > 0)
        return;
    for (Scope& scope : scopes_) {
        if (scope.attempt == Attempt::Splitting || scope.page != page())
            continue;
        // A block that already starts where a further page would start it gains nothing by moving.
        if (scope.attempt == Attempt::InPlace && scope.top <= restartTop) {
            scope.attempt = Attempt::Splitting;
            continue;
        }
        throw Abandon{scope.id};
    }
    end();
    newPage();
}

PageFlow::Mark PageFlow::mark() const {
    return Mark{model_->pages.size(),
                model_->pages.back().items.size(),
                deferred_.size(),
                y,
                contentTop,
                restartTop,
                bodyBottom};
}

void PageFlow::undo(const Mark& m) {
    model_->pages.back().items.resize(m.items);
    deferred_.resize(m.deferred);
    y = m.y;
}

void PageFlow::rollback(const Mark& m) {
    model_->pages.resize(m.pages);
    bodyBottoms_.resize(m.pages);
    contentTops_.resize(m.pages);
    model_->pages.back().items.resize(m.items);
    deferred_.resize(m.deferred);
    y = m.y;
    contentTop = m.contentTop;
    restartTop = m.restartTop;
    bodyBottom = m.bodyBottom;
    if (wentBack)
        wentBack();
}

bool PageFlow::attempt(int id, Attempt how, const std::function<void()>& body) {
    ScopeGuard guard(*this, Scope{id, page(), y, how});
    try {
        body();
        return true;
    } catch (const Abandon& abandon) {
        if (abandon.scope != id)
            throw;
        return false;
    }
}

void PageFlow::keepTogether(bool enabled, const std::function<void()>& body) {
    if (!enabled || hookDepth_ > 0) {
        body();
        return;
    }
    const int id = nextScope_++;
    const Mark start = mark();
    if (attempt(id, Attempt::InPlace, body))
        return;
    rollback(start);
    // The page the block leaves stays open: the block comes back to it when no page holds it.
    newPage();
    if (attempt(id, Attempt::OnNewPage, body)) {
        closePagesBefore(page());
        return;
    }
    // Larger than an empty page: split it from where it first started, wasting no page.
    rollback(start);
    ScopeGuard guard(*this, Scope{id, page(), y, Attempt::Splitting});
    body();
}

void PageFlow::placeAt(const BandBlock& block, Length x, Length top, int page) {
    std::vector<PageItem>& target = items(page);
    const std::size_t first = target.size();
    for (const PageItem& item : block.items) {
        PageItem placed = item;
        placed.x += x;
        placed.y += top;
        placed.textLeft += x;
        target.push_back(std::move(placed));
    }
    for (const PendingText& text : block.pending)
        deferred_.push_back(Deferred{page, first + text.item, text});
}

void PageFlow::placeClipped(const BandBlock& block, Length x, Length top, int page) {
    const Length room = bodyBottoms_[static_cast<std::size_t>(page)] - top;
    if (hookDepth_ > 0 || block.height <= room) {
        placeAt(block, x, top, page);
        return;
    }
    placeAt(pieceOf(block, 0, std::max<Length>(room, 0), false), x, top, page);
}

void PageFlow::place(const BandBlock& block, Length x) {
    if (!fits(block.height) && !atContentTop())
        breakPage();
    if (fits(block.height) || hookDepth_ > 0) {
        placeAt(block, x, y, page());
        y += block.height;
        return;
    }
    placeSplit(block, x);
}

void PageFlow::placeSplit(const BandBlock& block, Length x) {
    Length from = 0;
    for (;;) {
        const Length room = bodyBottom - y;
        if (room <= 0) {
            // No room under the headers: only the page limit can end this.
            breakPage();
            continue;
        }
        if (block.height - from <= room) {
            placeAt(pieceOf(block, from, block.height, true), x, y, page());
            y += block.height - from;
            return;
        }
        const Length cut = cutBefore(block, from, from + room);
        const BandBlock piece = pieceOf(block, from, cut, false);
        if (piece.items.empty() && atContentTop()) {
            // Nothing of the block would show on this page: its blank part ends here.
            from = nextItemTop(block, cut);
            continue;
        }
        placeAt(piece, x, y, page());
        y += piece.height;
        from = cut;
        breakPage();
    }
}

} // namespace engine
