/*
 * Lays out a Report's pages, running its handlers as it goes. run drives one or two passes; each
 * pass walks the main data source record by record, printing the group footers and headers whose
 * break fields changed, then the detail, and finally the summary. A PageFlow places the band
 * blocks and calls back startPage and finishPage, which print the page header, the repeated group
 * headers and the page footer. measureBand turns a plain band into one block, moving elements down
 * below stretching ones; a band with a visible sub-report goes through layBandWithChildren, which
 * places each element at its own page position and lets printChild run the child report in
 * columns. state_ is shown to the handlers through Report::run_ while the run lasts, and
 * page-count texts are settled at the end or when a page turns final.
 */
#include "engine/report_layout.h"

#include "engine/data_source.h"
#include "engine/printing_clock.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// Touching edges do not overlap: a at left 0 with width 10 and b at left 10 give 10 < 10, false.
bool overlapsHorizontally(const Rect& a, const Rect& b) {
    return a.left < b.right() && b.left < a.right();
}

// Recurses into visible regions, so a sub-report nested in a region counts; hidden elements, and
// everything inside a hidden region, are passed over.
bool hasVisibleSubReport(const ElementContainer& container) {
    for (const auto& element : container.elements()) {
        if (!element->visible)
            continue;
        if (element->kind() == ElementKind::SubReport)
            return true;
        if (element->kind() == ElementKind::Region &&
            hasVisibleSubReport(static_cast<const Region&>(*element)))
            return true;
    }
    return false;
}

// Whether `e` keeps its design distance to the end of `p`: it is placed relative to `p`, or `p`
// stretches and lies above it, overlapping it horizontally.
bool follows(const LaidOutElement& e, const LaidOutElement& p) {
    // An empty shiftRelativeTo never matches, so an element without one is only placed by the
    // `below` test.
    const bool relative =
        !e.element->shiftRelativeTo.isEmpty() && e.element->shiftRelativeTo == p.element->name();
    // Only a stretching element pushes others, and only one that ends at or above e's design top;
    // two elements with the same top never follow each other this way.
    const bool below = p.stretches && p.design.bottom() <= e.design.top &&
                       overlapsHorizontally(p.design, e.design);
    return relative || below;
}

// Runs the band's before-print handler, which may hide the band: whether the band prints.
bool visibleAfterBeforePrint(Band& band) {
    // The handler runs before visibility is read, so it can hide the band or show it again for
    // this record.
    if (band.beforePrint)
        band.beforePrint();
    return band.visible;
}

// Checked when a run starts and each time a child report prints, so a child without a source fails
// only when its sub-report is reached.
DataSource& requireSource(const ReportBase& owner) {
    if (owner.dataSource() == nullptr)
        throw TemplateError("report " + owner.name().toStdString() + " has no data source");
    return *owner.dataSource();
}

// How far each element moves down: it keeps its design distance to the end of the stretching
// elements above it that overlap it horizontally (or of the one it is placed relative to).
std::vector<Length> shiftsOf(const std::vector<LaidOutElement>& laid,
                             const std::vector<std::size_t>& order) {
    // Elements are visited in top order, so every predecessor's shift is already final when e is
    // reached.
    std::vector<Length> shift(laid.size(), 0);
    for (std::size_t a = 0; a < order.size(); ++a) {
        const LaidOutElement& e = laid[order[a]];
        for (std::size_t b = 0; b < a; ++b) {
            const LaidOutElement& p = laid[order[b]];
            if (!follows(e, p))
                continue;
            // Shifts start at 0 and only take a maximum, so an element that shrinks never pulls
            // the ones below it up. Example: p designed 10 high grows to 25, so e moves 15; an
            // element that follows e, which grew 5, moves 20.
            const Length growth = p.height - p.design.height;
            shift[order[a]] = std::max(shift[order[a]], shift[order[b]] + growth);
        }
    }
    return shift;
}

// An element that follows its band's height reaches down to the band's bottom (a frame around
// the band, a column rule); horizontal lines and texts keep their height.
void reachBottom(PageItem& item, Length bottom) {
    // Boxes, images and vertical lines (width 0) stretch; an item starting below `bottom` gets
    // height 0 rather than a negative one.
    const bool vertical = item.kind == ItemKind::Box || item.kind == ItemKind::Image ||
                          (item.kind == ItemKind::Line && item.width == 0);
    if (vertical)
        item.height = std::max<Length>(0, bottom - item.y);
}

std::vector<std::size_t> byTop(const std::vector<LaidOutElement>& laid) {
    std::vector<std::size_t> order(laid.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable sort keeps template order among elements with equal tops.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return laid[a].design.top < laid[b].design.top;
    });
    return order;
}

// How far down a band's own elements reach, leaving out its child reports (which keep themselves
// together); the band's height when it has no other visible element.
Length ownHeight(const Band& band) {
    // Example: band 20 high with a visible label ending at 8 and a sub-report gives 8; a label
    // ending at 30 gives 20; a band holding only a sub-report gives 20.
    Length bottom = 0;
    for (const auto& element : band.elements()) {
        if (element->visible && element->kind() != ElementKind::SubReport)
            bottom = std::max(bottom, element->rect.bottom());
    }
    return bottom > 0 ? std::min(bottom, band.height) : band.height;
}

// Whether a band with child reports may still place or change items on the page it started on
// after one of its child reports went on to further pages.
bool reachesBack(const std::vector<LaidOutElement>& laid, const std::vector<std::size_t>& order) {
    // True at the first element that follows the band's height, or at the first non-child element
    // that comes after a child report in top order.
    bool afterChild = false;
    for (const std::size_t index : order) {
        const Element& element = *laid[index].element;
        if (element.stretchWithBand || (afterChild && element.kind() != ElementKind::SubReport))
            return true;
        afterChild = afterChild || element.kind() == ElementKind::SubReport;
    }
    return false;
}

} // namespace

// Element layout measures texts at the device's resolution and writes into scratch_ until a pass
// gives it that pass's model.
ReportLayout::ReportLayout(Report& report, int dotsPerInch)
    : report_(report), measurer_(dotsPerInch), elements_(measurer_, scratch_) {}

// With a null sink every page stays in the returned model; with a sink the kept pages are handed
// over and emptied.
PageModel ReportLayout::run(PageSink* sink) {
    // Checked before anything is set, so a report without data source fails before any handler
    // runs.
    requireSource(report_);
    sink_ = sink;
    state_.running = true;
    // The report shows this run's state to the handlers for as long as the run lasts, also when
    // a handler's error ends it.
    struct Showing {
        Report& report;
        ~Showing() { report.run_ = nullptr; }
    } showing{report_};
    // Set only after `showing` exists, so run_ is cleared however the run ends.
    report_.run_ = &state_;
    // One moment for the whole run: both passes print the same date and time.
    state_.printed =
        report_.fixedPrintDateTime.isValid() ? report_.fixedPrintDateTime : printingMoment();
    // Runs once, before passCount is read, so the handler may still choose one or two passes.
    if (report_.beforePrint)
        report_.beforePrint();
    // Any value other than 2 (0, 3, negative) gives a single pass.
    const int passes = report_.passCount == 2 ? 2 : 1;
    PageModel model;
    for (int pass = 1; pass <= passes; ++pass) {
        // Each pass starts from an empty model; the first pass of two is thrown away.
        model = PageModel{};
        state_.pass = pass;
        keptPass_ = pass == passes;
        // 0 during the first or only pass, the first pass's page count during the second;
        // pageFinal settles page-count texts right away only when this is above 0.
        settledCount_ = state_.pageCount;
        runPass(model);
        if (pass == 1 && passes == 2) {
            // Set after the first pass, so endFirstPass and every handler of the second pass see
            // the count.
            state_.pageCount = model.pageCount();
            if (report_.endFirstPass)
                report_.endFirstPass();
        }
    }
    // Pages handed over in a second pass print the first pass's count: the rest print it too.
    if (sink_ == nullptr || passes == 1)
        settledCount_ = model.pageCount();
    // Deferred texts of the last pass that pageFinal did not settle get settledCount_ now.
    for (PageFlow::Deferred& text : flow_->deferredTexts()) {
        if (!text.settled) {
            settle(flow_->items(text.page)[text.item], text.text, text.page, settledCount_);
            text.settled = true;
        }
    }
    // Pages from finalPages() on were not yet reported final; each goes through pageFinal now, in
    // page order.
    if (sink_ != nullptr || report_.pageFinal) {
        for (int page = flow_->finalPages(); page < model.pageCount(); ++page)
            pageFinal(model, page);
    }
    // The sink already received these pages with these items listed as pending; it now gets each
    // one filled with the final count.
    if (sink_ != nullptr) {
        for (LaterText& text : later_) {
            settle(text.text, text.pending, text.page, settledCount_);
            sink_->settled(model, text.page, text.item, text.text);
        }
        later_.clear();
    }
    // The pass's flow ends here, and the local model is returned, so element layout is pointed
    // back at scratch_ rather than at it.
    flow_.reset();
    elements_.setModel(scratch_);
    return model;
}

void ReportLayout::settle(PageItem& item, const PendingText& pending, int page,
                          int pageCount) const {
    // `page` counts from 0; the text shows it from 1.
    elements_.settlePageText(item, pending, page + 1, pageCount, report_.pageNumberDescription);
}

// In the kept pass, runs the pageFinal handler and, with a sink, settles the page's deferred texts
// and hands the page over; except for a kept pass without sink, the page's items are then
// released.
void ReportLayout::pageFinal(PageModel& model, int page) {
    std::vector<PageItem>& items = model.pages[static_cast<std::size_t>(page)].items;
    if (keptPass_) {
        if (report_.pageFinal)
            report_.pageFinal(page);
        // Reached only with a pageFinal handler, since runPass installs this callback in a kept
        // pass without sink only then.
        if (sink_ == nullptr)
            return; // the model keeps every page
        std::vector<std::size_t> later;
        std::vector<PageFlow::Deferred>& deferred = flow_->deferredTexts();
        // Texts before deferredFrom_ are settled: pages go final in order.
        deferredFrom_ = std::min(deferredFrom_, deferred.size());
        // Skipping the settled entries at the front keeps later calls from rescanning them.
        while (deferredFrom_ < deferred.size() && deferred[deferredFrom_].settled)
            ++deferredFrom_;
        for (std::size_t i = deferredFrom_; i < deferred.size(); ++i) {
            PageFlow::Deferred& text = deferred[i];
            if (text.settled || text.page != page)
                continue;
            text.settled = true;
            PageItem& item = items[text.item];
            // Page numbers are known now; page counts only in the second pass of two. Otherwise
            // the text waits in later_ until run ends.
            if (settledCount_ > 0 || text.text.kind == SystemValueKind::PageNumber) {
                settle(item, text.text, page, settledCount_);
            } else {
                later.push_back(text.item);
                later_.push_back(LaterText{page, text.item, item, text.text});
            }
        }
        // The sink gets the page with the ascending indices of its items still to be filled in.
        std::sort(later.begin(), later.end());
        sink_->page(model, page, later);
    }
    // Swapping with an empty vector frees the items' memory; the page itself stays in the model,
    // empty.
    std::vector<PageItem>().swap(items);
}

void ReportLayout::runPass(PageModel& model) {
    const PageSetup& setup = report_.page;
    model.pageWidth = setup.width;
    model.pageHeight = setup.height;
    model.documentName = setup.documentName;
    model.printed = state_.printed;
    // Example: A4 landscape with 6.35 margins gives a printable area of 284.3 by 197.3 mm.
    model.printableArea =
        Rect{setup.marginLeft, setup.marginTop, setup.width - setup.marginLeft - setup.marginRight,
             setup.height - setup.marginTop - setup.marginBottom};
    elements_.setModel(model);
    // Handlers read the pages of this pass through state().pages.
    state_.pages = &model;
    // Reset per pass so the second pass starts exactly as the first did.
    repeatedHeaders_.clear();
    detailPage_ = -1;
    detailsOnPage_ = 0;
    // The flow calls startPage when it opens a page and finishPage when it closes one, and stops
    // the pass past pageLimit pages.
    flow_ = std::make_unique<PageFlow>(
        model, setup.height, setup.marginTop, setup.marginBottom, report_.pageLimit,
        [this] { startPage(); }, [this](int page) { finishPage(page); });
    // When the flow goes back to an earlier page (a kept-together block laid out again), the page
    // number follows it.
    flow_->wentBack = [this] { state_.pageNumber = flow_->page() + 1; };
    deferredFrom_ = 0;
    // A callback is installed only where something must happen to a final page: freeing a non-kept
    // pass's items, feeding a sink, or the report's handler.
    if (!keptPass_ || sink_ != nullptr || report_.pageFinal)
        flow_->pageFinal = [this, &model](int page) { pageFinal(model, page); };

    DataSource& source = requireSource(report_);
    // Main-report totals start at 0 once per pass.
    resetSums(report_);
    flow_->begin();
    if (Band* title = report_.titleBand())
        printBand(*title, report_, setup.marginLeft);
    const auto& groups = report_.groups();
    // Filled on record 0, where every level counts as changed.
    std::vector<QVariant> breakValues(groups.size());
    const int count = source.recordCount();
    source.first();
    for (int record = 0; record < count; ++record) {
        if (record > 0)
            source.next();
        // The outermost level whose value changed; groups.size() means none did. Example: groups
        // customer then order; a new order of the same customer gives 1, a new customer gives 0,
        // which restarts the order group too even when its value repeats.
        std::size_t changed = groups.size();
        for (std::size_t level = 0; level < groups.size(); ++level) {
            const QVariant value = source.field(groups[level]->breakField);
            if (record == 0 || value != breakValues[level]) {
                changed = std::min(changed, level);
            }
            // Stored at every level, also below the change, so the next record compares with this
            // one.
            breakValues[level] = value;
        }
        if (changed < groups.size()) {
            if (record > 0) {
                // Footers print with their group's last record current, as headers do with
                // the first.
                source.seek(record - 1);
                printGroupFooters(changed);
                source.seek(record);
            }
            // On the first record a group with newPage does not break away from the title.
            printGroupHeaders(changed, record == 0);
        }
        printMainDetail();
        // Added after the detail, so a sum printed in the detail leaves out its own record; added
        // also when the detail is hidden.
        addToSums(report_);
    }
    // No records print no group footers; otherwise every level closes with the last record
    // current.
    if (count > 0)
        printGroupFooters(0);
    Band* summary = report_.summaryBand();
    // The summary's handler runs here; a newPage summary breaks only when the page already holds
    // content.
    if (summary != nullptr && visibleAfterBeforePrint(*summary)) {
        if (summary->newPage && !flow_->atContentTop())
            flow_->breakPage();
        // layBand directly: printBand would run the handler a second time.
        layBand(*summary, report_, setup.marginLeft);
    }
    flow_->end();
}

void ReportLayout::startPage() {
    const PageSetup& setup = report_.page;
    state_.pageNumber = flow_->page() + 1;
    Band* footer = report_.pageFooterBand();
    // The footer's declared height is reserved while it is visible at page open; its own handler
    // runs only when the page closes. Example: 210 mm paper, 6.35 margin, 10 mm footer leaves the
    // body ending at 193.65 mm.
    flow_->bodyBottom = setup.height - setup.marginBottom -
                        (footer != nullptr && footer->visible ? footer->height : 0);
    if (Band* header = report_.pageHeaderBand()) {
        printBand(*header, report_, setup.marginLeft);
        // A header that reaches the body bottom would open pages forever, so the run stops.
        if (flow_->y >= flow_->bodyBottom)
            throw PageBodyMissing("report " + report_.name().toStdString() + ": page header " +
                                  header->name().toStdString() +
                                  " and the page footer leave no room for the body of a page");
    }
    // By reference: a header dropped here is nulled for the rest of the pass, but keeps its place
    // so printGroupFooters' pop_back still matches the group levels.
    for (Band*& band : repeatedHeaders_) {
        if (band == nullptr)
            continue;
        const PageFlow::Mark before = flow_->mark();
        // On while the band prints, so its handlers see isHeaderReprint().
        state_.reprintingHeader = true;
        printBand(*band, report_, setup.marginLeft);
        state_.reprintingHeader = false;
        // A header that leaves no room for the body was printed once, across pages, and is not
        // repeated: repeating it would leave no page any room.
        if (flow_->y >= flow_->bodyBottom) {
            flow_->undo(before);
            band = nullptr;
        }
    }
    // Content starts under the headers; atContentTop compares against this.
    flow_->contentTop = flow_->y;
}

void ReportLayout::finishPage(int page) {
    // A page left open while a kept-together block tried the next one closes later: its footer
    // sees its own page number.
    const int current = state_.pageNumber;
    // Page is the closed page's index from 0.
    state_.pageNumber = page + 1;
    placePageFooter(page);
    if (report_.pageFinished)
        report_.pageFinished();
    state_.pageNumber = current;
}

// The footer's handler runs once per closed page, and the footer is placed at its declared height
// above the bottom margin of that page, whatever page is current.
void ReportLayout::placePageFooter(int page) {
    Band* footer = report_.pageFooterBand();
    if (footer == nullptr || !visibleAfterBeforePrint(*footer))
        return;
    const PageSetup& setup = report_.page;
    const BandBlock block = measureBand(*footer, report_);
    flow_->placeAt(block, setup.marginLeft, setup.height - setup.marginBottom - footer->height,
                   page);
}

// From the changed level inward, outer groups first.
void ReportLayout::printGroupHeaders(std::size_t fromLevel, bool firstRecord) {
    const auto& groups = report_.groups();
    for (std::size_t level = fromLevel; level < groups.size(); ++level) {
        Group& group = *groups[level];
        // The first group starts on the first page, under the title.
        if (group.newPage && !firstRecord && !flow_->atContentTop())
            flow_->breakPage();
        Band* header = group.headerBand();
        if (header == nullptr)
            continue;
        const FlowPosition before = flow_->position();
        // The header starts right where a further page would start its content, with only repeated
        // headers above it.
        const bool underHeaders = before.y == flow_->restartTop;
        // A header taller than the rest of the page prints again on the page it continues on.
        if (group.reprintHeader)
            repeatedHeaders_.push_back(header);
        // The header is pushed before it prints, so startPage repeats it on a page it continues
        // onto.
        printBand(*header, report_, report_.page.marginLeft);
        if (!group.reprintHeader)
            continue;
        // A further page would start its content under this header too.
        if (underHeaders && flow_->page() == before.page)
            flow_->restartTop = flow_->y;
    }
}

void ReportLayout::printGroupFooters(std::size_t downToLevel) {
    const auto& groups = report_.groups();
    // Innermost first down to downToLevel inclusive; with no groups the loop does not run.
    // Example: 3 groups, downToLevel 1 prints levels 2 then 1.
    for (std::size_t level = groups.size(); level-- > downToLevel;) {
        Group& group = *groups[level];
        if (Band* footer = group.footerBand())
            printBand(*footer, report_, report_.page.marginLeft);
        Band* header = group.headerBand();
        // Pops only for groups that pushed in printGroupHeaders (a header with reprintHeader),
        // keeping the stack aligned with the open groups.
        if (group.reprintHeader && header != nullptr && !repeatedHeaders_.empty())
            repeatedHeaders_.pop_back();
    }
}

void ReportLayout::printMainDetail() {
    Band* detail = report_.detailBand();
    if (detail == nullptr || !visibleAfterBeforePrint(*detail))
        return;
    // detailPage_ is -1 at pass start, so the first detail never breaks. Example: maxPerPage 30
    // breaks before the 31st detail starting on one page.
    if (detail->maxPerPage > 0 && detailPage_ == flow_->page() &&
        detailsOnPage_ >= detail->maxPerPage)
        flow_->breakPage();
    const int page = flow_->page();
    layBand(*detail, report_, report_.page.marginLeft);
    // A detail counts on the page it starts on.
    if (page == detailPage_) {
        ++detailsOnPage_;
    } else {
        detailPage_ = page;
        detailsOnPage_ = 1;
    }
}

void ReportLayout::printBand(Band& band, ReportBase& owner, Length x) {
    if (visibleAfterBeforePrint(band))
        layBand(band, owner, x);
}

void ReportLayout::layBand(Band& band, ReportBase& owner, Length x) {
    // Restores the enclosing band's name even when layout throws, so nested child bands leave the
    // outer name in place.
    struct Naming {
        PageFlow& flow;
        QString outer;
        ~Naming() { flow.currentBand = outer; }
    } naming{*flow_, flow_->currentBand};
    flow_->currentBand = band.name();
    // A band with a visible child report cannot be measured as one block; it is laid out element
    // by element inside its keep-together block.
    if (hasVisibleSubReport(band)) {
        flow_->keepTogether(band.keepTogether, [&] { layBandWithChildren(band, owner, x); });
        return;
    }
    const BandBlock block = measureBand(band, owner);
    flow_->place(block, x);
}

std::vector<LaidOutElement> ReportLayout::layoutElements(Band& band, ReportBase& owner,
                                                         BandBlock& block) {
    std::vector<LaidOutElement> laid;
    laid.reserve(band.elements().size());
    block.items.reserve(band.elements().size() + 4);
    // Texts read the owner's data source, so a child band sees the child's current record.
    const TextContext context{report_, owner.dataSource()};
    for (const auto& element : band.elements())
        elements_.layout(*element, context, laid, block);
    return laid;
}

// Shifts are worked out only when some stretching element changed height.
BandBlock ReportLayout::measureBand(Band& band, ReportBase& owner) {
    BandBlock block;
    const std::vector<LaidOutElement> laid = layoutElements(band, owner, block);
    const bool grows = std::any_of(laid.begin(), laid.end(), [](const LaidOutElement& e) {
        return e.stretches && e.height != e.design.height;
    });
    std::vector<Length> shift;
    if (grows)
        shift = shiftsOf(laid, byTop(laid));
    // The band never comes out shorter than its declared height.
    block.height = band.height;
    if (band.stretch) {
        // What follows the band's height does not decide it.
        for (std::size_t i = 0; i < laid.size(); ++i) {
            // Example: band 10 high, a text at top 2 designed 4 high grows to 12: the band becomes
            // 14.
            if (!laid[i].element->stretchWithBand)
                block.height = std::max(block.height, laid[i].design.top + (grows ? shift[i] : 0) +
                                                          laid[i].height);
        }
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const LaidOutElement& e = laid[i];
        const bool follows = e.element->stretchWithBand;
        // Only elements that moved or follow the band's height have items to change.
        if (!follows && (!grows || shift[i] == 0))
            continue;
        // An element's items lie at firstItem..firstItem+itemCount in the block.
        for (std::size_t k = e.firstItem; k < e.firstItem + e.itemCount; ++k) {
            PageItem& item = block.items[k];
            if (grows)
                item.y += shift[i];
            if (follows)
                reachBottom(item, block.height);
        }
    }
    return block;
}

void ReportLayout::layBandWithChildren(Band& band, ReportBase& owner, Length x) {
    // The band moves on when its own elements do not fit; its child reports keep themselves
    // together.
    if (!flow_->fits(ownHeight(band)) && !flow_->atContentTop())
        flow_->breakPage();
    const FlowPosition start = flow_->position();
    BandBlock all;
    // Everything is laid out once into `all`; each element's items are sliced from it below.
    const std::vector<LaidOutElement> laid = layoutElements(band, owner, all);
    const std::vector<std::size_t> order = byTop(laid);
    // Frames that follow the band, and elements placed after a child report beside it, reach
    // back to the page the band started on once the child report has gone on.
    struct Holding {
        PageFlow& flow;
        bool holds;
        ~Holding() {
            if (holds)
                flow.releaseHold();
        }
    } holding{*flow_, reachesBack(laid, order)};
    // Pages from the band's first page stay open while its child reports run, since items may
    // still be added to them.
    if (holding.holds)
        flow_->holdFrom(start.page);
    // Each element's end position (page and y), read by the elements that follow it.
    std::vector<FlowPosition> ends(laid.size());
    struct Stretched {
        int page;
        std::size_t item;
    };
    std::vector<Stretched> stretched;

    for (std::size_t a = 0; a < order.size(); ++a) {
        const LaidOutElement& e = laid[order[a]];
        // By default an element sits at its design offset from where the band started.
        FlowPosition at{start.page, start.y + e.design.top};
        bool pushed = false;
        for (std::size_t b = 0; b < a; ++b) {
            const LaidOutElement& p = laid[order[b]];
            if (!follows(e, p))
                continue;
            const FlowPosition candidate{ends[order[b]].page,
                                         ends[order[b]].y + e.design.top - p.design.bottom()};
            if (candidate > at) {
                at = candidate;
                pushed = true;
            }
        }
        if (e.element->kind() == ElementKind::SubReport) {
            // A child report runs on from the current page; it cannot go back to an earlier one.
            if (at.page < flow_->page())
                at = flow_->position();
            flow_->y = at.y;
            printChild(static_cast<SubReport&>(*e.element), x + e.design.left);
            // A child report that left the flow above `at` on the same page counts as ending at
            // `at`.
            ends[order[a]] =
                flow_->position().page == at.page && flow_->y < at.y ? at : flow_->position();
            continue;
        }
        // A pushed element that would cross the body bottom on the current page moves to a new
        // page, unless the page holds nothing yet.
        if (pushed && at.page == flow_->page() && at.y + e.height > flow_->bodyBottom &&
            at.y > flow_->contentTop) {
            flow_->y = at.y;
            flow_->breakPage();
            at = flow_->position();
        }
        BandBlock block;
        block.height = e.design.top + e.height;
        // The element's items, kept at their design positions within the band.
        block.items.assign(all.items.begin() + static_cast<std::ptrdiff_t>(e.firstItem),
                           all.items.begin() +
                               static_cast<std::ptrdiff_t>(e.firstItem + e.itemCount));
        for (PendingText text : all.pending) {
            if (text.item >= e.firstItem && text.item < e.firstItem + e.itemCount) {
                // Pending texts are renumbered relative to the slice.
                text.item -= e.firstItem;
                block.pending.push_back(text);
            }
        }
        // Beside a child report that went on to further pages, an element cannot move: what
        // reaches past its page's body is cut.
        const std::size_t first = flow_->items(at.page).size();
        // Placed at the band top that puts the element's design top at at.y, on the page `at`
        // names, cut at that page's body bottom.
        flow_->placeClipped(block, x, at.y - e.design.top, at.page);
        if (e.element->stretchWithBand) {
            for (std::size_t i = first; i < flow_->items(at.page).size(); ++i)
                stretched.push_back(Stretched{at.page, i});
        }
        ends[order[a]] =
            FlowPosition{at.page, std::min(at.y + e.height, flow_->bodyBottomOf(at.page))};
    }

    // The band ends at least its declared height below its start; elements that follow its height
    // do not lengthen it.
    FlowPosition end{start.page, start.y + band.height};
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (!laid[i].element->stretchWithBand)
            end = std::max(end, ends[i]);
    }
    for (const Stretched& s : stretched) {
        PageItem& item = flow_->items(s.page)[s.item];
        // On the band's last page it reaches the band's end; on an earlier page, the body bottom.
        reachBottom(item, end.page == s.page ? end.y : flow_->bodyBottomOf(s.page));
        // A band that went on to further pages keeps its frame around it there too.
        for (int page = s.page + 1; page <= end.page && item.kind == ItemKind::Box; ++page) {
            PageItem continued = flow_->items(s.page)[s.item];
            // A copy of the frame, starting at the continued page's content top.
            continued.y = flow_->contentTopOf(page);
            reachBottom(continued, page == end.page ? end.y : flow_->bodyBottomOf(page));
            flow_->items(page).push_back(continued);
        }
    }
    // The flow moves down only when the band ended on the current page.
    if (end.page == flow_->page())
        flow_->y = std::max(flow_->y, end.y);
}

void ReportLayout::printChild(SubReport& element, Length x) {
    ChildReport& child = element.report();
    // The whole child report is one keep-together block when its sub-report asks for it.
    flow_->keepTogether(element.keepTogether, [&] {
        DataSource& source = requireSource(child);
        // Runs, and totals reset, each time the sub-report prints, also when nothing follows
        // because the source is empty.
        if (child.beforePrint)
            child.beforePrint();
        resetSums(child);
        source.first();
        if (source.recordCount() == 0 && !child.printWhenEmpty)
            return;
        if (Band* title = child.titleBand())
            printBand(*title, child, x);
        Band* detail = child.detailBand();
        if (detail != nullptr && source.recordCount() > 0) {
            const std::vector<Length> offsets = columnOffsets(child);
            // Left-to-right needs more than one column; otherwise the columns fill top to bottom.
            if (child.columns.order == ColumnOrder::LeftToRight && child.columns.count > 1)
                printColumnsLeftToRight(child, *detail, offsets, x);
            else
                printColumnsTopToBottom(child, *detail, offsets, x);
        }
        if (Band* summary = child.summaryBand())
            printBand(*summary, child, x);
    });
}

std::vector<Length> ReportLayout::columnOffsets(const ChildReport& child) const {
    // A count below 1 gives one column.
    const int count = std::max(1, child.columns.count);
    std::vector<Length> offsets = child.columns.offsets;
    // Missing offsets are i widths apart. Example: count 2, width 95 mm, offsets {0} give {0, 95
    // mm}; more offsets than columns are cut off.
    for (auto i = static_cast<int>(offsets.size()); i < count; ++i)
        offsets.push_back(i * child.columns.width);
    offsets.resize(static_cast<std::size_t>(count));
    return offsets;
}

// The height the column header used; 0 when there is none or its handler hid it.
Length ReportLayout::printColumnHeader(ChildReport& child, Length x) {
    Band* header = child.columnHeaderBand();
    if (header == nullptr)
        return 0;
    const Length before = flow_->y;
    printBand(*header, child, x);
    return flow_->y - before;
}

void ReportLayout::printColumnsTopToBottom(ChildReport& child, Band& detail,
                                           const std::vector<Length>& offsets, Length x) {
    DataSource& source = *child.dataSource();
    const int count = source.recordCount();
    Band* footer = child.columnFooterBand();
    std::size_t column = 0;
    bool open = false;
    Length columnTop = 0;
    Length bodyStart = 0; // below the column header
    Length lowest = 0;    // the lowest column end on this page
    // Prints the column's footer under its last detail and records the lowest column end on the
    // page.
    auto closeColumn = [&] {
        if (footer != nullptr)
            printBand(*footer, child, x + offsets[column]);
        lowest = std::max(lowest, flow_->y);
    };
    // Every column of a row starts at columnTop under its own header.
    auto openColumn = [&](std::size_t which) {
        column = which;
        flow_->y = columnTop;
        printColumnHeader(child, x + offsets[column]);
        bodyStart = flow_->y;
    };
    for (int record = 0; record < count; ++record) {
        if (record > 0)
            source.next();
        // A hidden detail places nothing, but its record still adds to the totals.
        if (visibleAfterBeforePrint(detail)) {
            const bool nested = hasVisibleSubReport(detail);
            BandBlock block;
            // A detail with a child report is laid out by layBand, without a fit check here; its
            // block height stays 0.
            if (!nested)
                block = measureBand(detail, child);
            const Length footerHeight = footer != nullptr ? footer->height : 0;
            if (!open) {
                // The first column header goes where its first detail fits under it.
                const Length header =
                    child.columnHeaderBand() != nullptr ? child.columnHeaderBand()->height : 0;
                // The first column opens where its header, first detail and footer fit together.
                if (!flow_->fits(header + block.height + footerHeight) && !flow_->atContentTop())
                    flow_->breakPage();
                columnTop = flow_->y;
                lowest = flow_->y;
                openColumn(0);
                open = true;
            }
            if (nested) {
                layBand(detail, child, x + offsets[column]);
            } else {
                // The last detail takes the start of the summary along.
                Band* summary = child.summaryBand();
                // Example: 4 mm detail, 3 mm footer, summary elements reaching 6 mm: the last
                // detail needs 13 mm left, or the column closes first.
                const Length sumAlong = child.keepsTitleAndSumWithRows && record + 1 == count &&
                                                summary != nullptr && summary->visible
                                            ? ownHeight(*summary)
                                            : 0;
                // A column still without detail never closes, so an oversized detail is placed
                // anyway.
                if (!flow_->fits(block.height + footerHeight + sumAlong) && flow_->y > bodyStart) {
                    closeColumn();
                    if (column + 1 < offsets.size()) {
                        openColumn(column + 1);
                    } else {
                        // After the last column, the next page starts below the lowest column on
                        // this one.
                        flow_->y = lowest;
                        flow_->breakPage();
                        if (child.keepsTitleAndSumWithRows && child.titleBand() != nullptr)
                            printBand(*child.titleBand(), child, x);
                        columnTop = flow_->y;
                        lowest = flow_->y;
                        openColumn(0);
                    }
                }
                flow_->place(block, x + offsets[column]);
            }
        }
        addToSums(child);
    }
    // Bands after the columns go below the tallest column.
    if (open) {
        closeColumn();
        flow_->y = lowest;
    }
}

void ReportLayout::printColumnsLeftToRight(ChildReport& child, Band& detail,
                                           const std::vector<Length>& offsets, Length x) {
    DataSource& source = *child.dataSource();
    const int count = source.recordCount();
    // All column headers start at one top; the flow continues under the tallest.
    auto printHeaders = [&] {
        const Length top = flow_->y;
        Length lowest = top;
        for (Length offset : offsets) {
            flow_->y = top;
            printColumnHeader(child, x + offset);
            lowest = std::max(lowest, flow_->y);
        }
        flow_->y = lowest;
    };
    bool open = false;
    std::size_t column = 0;
    Length rowTop = 0;
    Length rowHeight = 0;
    for (int record = 0; record < count; ++record) {
        if (record > 0)
            source.next();
        if (visibleAfterBeforePrint(detail)) {
            if (!open) {
                printHeaders();
                rowTop = flow_->y;
                open = true;
            }
            const BandBlock block = measureBand(detail, child);
            // A full row moves the next row below the tallest detail of the row.
            if (column == offsets.size()) {
                rowTop += rowHeight;
                rowHeight = 0;
                column = 0;
            }
            flow_->y = rowTop;
            // A detail that does not fit goes to a new page and starts a new row there, also in
            // the middle of a row; only the first column at the content top stays.
            if (!flow_->fits(block.height) && (column > 0 || !flow_->atContentTop())) {
                flow_->y = rowTop + rowHeight;
                flow_->breakPage();
                printHeaders();
                rowTop = flow_->y;
                rowHeight = 0;
                column = 0;
            }
            // Placed on the current page at the row top, cut at the body bottom.
            flow_->placeClipped(block, x + offsets[column], rowTop, flow_->page());
            rowHeight = std::max(rowHeight, block.height);
            ++column;
        }
        addToSums(child);
    }
    // The flow continues under the last row.
    if (open)
        flow_->y = rowTop + rowHeight;
}

// Built once per report for the layout's lifetime: every Sum element of the report's own bands,
// regions included, hidden ones too; child reports have their own lists.
const std::vector<SumText*>& ReportLayout::sumsOf(const ReportBase& owner) {
    auto found = sums_.find(&owner);
    if (found != sums_.end())
        return found->second;
    std::vector<SumText*> list;
    std::function<void(const ElementContainer&)> collect = [&](const ElementContainer& container) {
        for (const auto& element : container.elements()) {
            if (element->kind() == ElementKind::Sum)
                list.push_back(static_cast<SumText*>(element.get()));
            else if (element->kind() == ElementKind::Region)
                collect(static_cast<const Region&>(*element));
        }
    };
    for (Band* band : owner.bands())
        collect(*band);
    return sums_.emplace(&owner, std::move(list)).first->second;
}

void ReportLayout::resetSums(const ReportBase& owner) {
    // The main report's totals reset once per pass, a child's each time its sub-report prints.
    for (SumText* sum : sumsOf(owner))
        state_.sums[sum] = 0.0;
}

void ReportLayout::addToSums(const ReportBase& owner) {
    const std::vector<SumText*>& sums = sumsOf(owner);
    if (sums.empty())
        return;
    for (SumText* sum : sums) {
        const QVariant value = owner.dataSource()->field(sum->field);
        if (value.isValid() && !value.isNull())
            state_.sums[sum] += value.toDouble();
    }
}

} // namespace engine
