// Produces the page model of a report: passes, groups, bands, child reports and their columns.
#pragma once

#include "engine/element_layout.h"
#include "engine/page_flow.h"
#include "engine/page_sink.h"
#include "engine/report.h"
#include "engine/text_measurer.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class ReportLayout {
public:
    ReportLayout(Report& report, int dotsPerInch);
    // Without a sink the model holds every page; with one, each page of the kept pass goes to the
    // sink as soon as it is final and the model keeps no page's items.
    PageModel run(PageSink* sink = nullptr);

private:
    // A page-count text of a page the sink took, settled when the run ends.
    struct LaterText {
        int page;
        std::size_t item;
        PageItem text;
        PendingText pending;
    };

    void runPass(PageModel& model);
    // A page of the current pass is final: the first pass of two drops its items, the kept pass
    // hands it to the sink.
    void pageFinal(PageModel& model, int page);
    void settle(PageItem& item, const PendingText& pending, int page, int pageCount) const;
    void startPage();
    void finishPage(int page);
    void placePageFooter(int page);
    void printGroupHeaders(std::size_t fromLevel, bool firstRecord);
    void printGroupFooters(std::size_t downToLevel);
    void printMainDetail();

    // Runs the band's before-print handler and, when it is visible, lays it out at the flow's
    // position with its left edge at x.
    void printBand(Band& band, ReportBase& owner, Length x);
    void layBand(Band& band, ReportBase& owner, Length x);
    BandBlock measureBand(Band& band, ReportBase& owner);
    void layBandWithChildren(Band& band, ReportBase& owner, Length x);
    std::vector<LaidOutElement> layoutElements(Band& band, ReportBase& owner, BandBlock& block);

    void printChild(SubReport& element, Length x);
    // The records of a child report with a detail band and at least one record, in its columns.
    void printColumnsTopToBottom(ChildReport& child, Band& detail,
                                 const std::vector<Length>& offsets, Length x);
    void printColumnsLeftToRight(ChildReport& child, Band& detail,
                                 const std::vector<Length>& offsets, Length x);
    // Column header of one column at the flow's position; returns its height.
    Length printColumnHeader(ChildReport& child, Length x);
    std::vector<Length> columnOffsets(const ChildReport& child) const;

    const std::vector<SumText*>& sumsOf(const ReportBase& owner);
    void resetSums(const ReportBase& owner);
    void addToSums(const ReportBase& owner);

    Report& report_;
    RunState state_;
    TextMeasurer measurer_;
    PageModel scratch_;
    ElementLayout elements_;
    std::unique_ptr<PageFlow> flow_;
    // The group headers printed again on further pages, outer group first; null for a header
    // that no longer fits under the page header (it is not repeated for the rest of its group).
    std::vector<Band*> repeatedHeaders_;
    std::unordered_map<const ReportBase*, std::vector<SumText*>> sums_;
    int detailPage_ = -1;
    int detailsOnPage_ = 0;
    PageSink* sink_ = nullptr;
    bool keptPass_ = false;
    // The page count once the pages' texts can be settled: in the second pass, or at the end.
    int settledCount_ = 0;
    std::vector<LaterText> later_;
    std::size_t deferredFrom_ = 0;
};

} // namespace engine
