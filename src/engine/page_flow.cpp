#include "engine/page_flow.h"

#include <algorithm>

namespace engine {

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
                   std::function<void()> startPage, std::function<void()> finishPage)
    : bodyBottom(pageHeight - marginBottom), model_(&model), marginTop_(marginTop),
      startPage_(std::move(startPage)), finishPage_(std::move(finishPage)) {}

void PageFlow::newPage() {
    // Pages of a report look alike: room for as many items as the last one saves regrowing.
    const std::size_t expected = model_->pages.empty() ? 0 : model_->pages.back().items.size();
    model_->pages.emplace_back();
    model_->pages.back().items.reserve(expected);
    y = marginTop_;
    contentTop = y;
    ++hookDepth_;
    startPage_();
    --hookDepth_;
}

void PageFlow::begin() {
    newPage();
}

void PageFlow::end() {
    ++hookDepth_;
    finishPage_();
    --hookDepth_;
}

void PageFlow::breakPage() {
    if (hookDepth_ > 0)
        return;
    for (Scope& scope : scopes_) {
        if (scope.attempt == Attempt::Splitting || scope.page != page())
            continue;
        // A block that already starts at the top of the page gains nothing by moving.
        if (scope.attempt == Attempt::InPlace && scope.top <= contentTop) {
            scope.attempt = Attempt::Splitting;
            continue;
        }
        throw Abandon{scope.id};
    }
    end();
    newPage();
}

PageFlow::Mark PageFlow::mark() const {
    return Mark{model_->pages.size(), model_->pages.back().items.size(),
                deferred_.size(),     y,
                contentTop,           bodyBottom};
}

void PageFlow::rollback(const Mark& m) {
    model_->pages.resize(m.pages);
    model_->pages.back().items.resize(m.items);
    deferred_.resize(m.deferred);
    y = m.y;
    contentTop = m.contentTop;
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
    end();
    newPage();
    if (attempt(id, Attempt::OnNewPage, body))
        return;
    // Larger than an empty page: split it from where it first started, wasting no page.
    rollback(start);
    ScopeGuard guard(*this, Scope{id, page(), y, Attempt::Splitting});
    body();
}

void PageFlow::add(int page, const PageItem& item) {
    model_->pages[static_cast<std::size_t>(page)].items.push_back(item);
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

void PageFlow::place(const BandBlock& block, Length x) {
    if (!fits(block.height) && !atContentTop())
        breakPage();
    if (fits(block.height) || hookDepth_ > 0) {
        placeAt(block, x, y, page());
        y += block.height;
        return;
    }
    // Taller than an empty page: each item goes to the page where its top falls.
    Length offset = 0;
    BandBlock part;
    for (;;) {
        const Length room = std::max<Length>(bodyBottom - y, 1);
        part.items.clear();
        part.pending.clear();
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            const PageItem& item = block.items[i];
            if (item.y < offset || item.y >= offset + room)
                continue;
            PageItem moved = item;
            moved.y -= offset;
            for (const PendingText& text : block.pending) {
                if (text.item == i) {
                    PendingText shifted = text;
                    shifted.item = part.items.size();
                    part.pending.push_back(shifted);
                }
            }
            part.items.push_back(std::move(moved));
        }
        placeAt(part, x, y, page());
        if (offset + room >= block.height) {
            y += block.height - offset;
            return;
        }
        offset += room;
        breakPage();
    }
}

} // namespace engine
