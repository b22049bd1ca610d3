// Report templates: the main report (page, groups, passes) and child reports (columns), with
// events.
//
// A template is declared in code, band by band; positions are hundredths of a millimetre, and
// mmRect(L, T, W, H) takes the millimetres of a layout table. Every element has a unique name.
//
//   engine::Report report("orders");
//   report.setDataSource(&orders);
//   engine::Band& header = report.pageHeader("pageHeader", engine::mm(20));
//   header.addLabel("title", engine::mmRect(100, 5, 90, 6), "Orders by customer",
//                   engine::textStyle(engine::boldFont(14)).right());
//   engine::Group& group = report.addGroup("customer", "CUSTOMER_ID");
//   group.newPage = true;
//   engine::Band& detail = report.detail("order", engine::mm(4));
//   detail.maxPerPage = 30;
//   engine::SubReport& lines =
//       detail.addSubReport("lines", engine::mmRect(0, 0, 190, 4), "orderLines");
//   lines.keepTogether = true;
//   engine::ChildReport& child = lines.report();
//   child.setDataSource(&orderLines);
//   child.columns = {2, engine::mm(95), {0, engine::mm(95)}, engine::ColumnOrder::TopToBottom};
//   child.columnHeader("lineHeadings", engine::mm(6));
//   child.detail("line", engine::mm(4)).beforePrint = [&] { ... };
//   report.element<engine::Label>("title").caption = "Open orders";
//   engine::PageModel pages = report.run();  // then paintPage, writePdf or printPages
//   // or a PDF file written page by page, holding only the last few pages:
//   engine::PdfFile file(target, engine::PdfFlavour::Archival);
//   file.finish(report.run(1200, file), metadata);
//
// Events, all std::function<void()>: Report::beforePrint (once per run, before the pass count is
// read), Report::endFirstPass, Report::pageFinished, Band::beforePrint (every time the band
// prints, also a group header printed again on a new page), Element::beforePrint and
// Element::onPrint. Handlers may change the template's elements (visibility, captions, colours,
// heights); they read the run through the report: state(), currentPass(), pageNumber(),
// pageCount() (0 until the second pass). The run's state belongs to the run: nothing of it is
// left in the template, so two runs of one template give the same pages.
// Order of a run: page header (and title on page 1), then per record the group footers and
// headers that change, the detail; the group footers, the summary; the page footer closes each
// page. A group header prints with its group's first record current, a group footer with its
// last one.
// Pages: a band that does not fit the rest of the page goes to the next one; a band taller than
// an empty page is split where the pages end (text lines whole), never drawn over the footer. A
// repeated group header that leaves no room for the body on a further page prints once, across
// pages, and is not repeated. A run that opens more than pageLimit pages stops with LayoutError.
// Keep-together: a kept-together block that overflows the rest of its page is laid out again on
// the next page (and once more where it started when it does not fit an empty page either). The
// handlers inside it then run again for the records they already printed, so they must be
// idempotent: they set what they change from the current record and the run's state and never
// accumulate. Page footers and pageFinished run once per page of the kept pass.
#pragma once

#include "engine/band.h"
#include "engine/page_model.h"
#include "engine/pdf_archival_metadata.h"

#include <QDateTime>
#include <QLocale>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {

class DataSource;
class PageSink;

// What the bands of one report (main or child) share: data source, title, detail and summary.
class ReportBase {
public:
    explicit ReportBase(QString name);
    virtual ~ReportBase();
    ReportBase(const ReportBase&) = delete;
    ReportBase& operator=(const ReportBase&) = delete;

    const QString& name() const { return name_; }

    void setDataSource(DataSource* source) { dataSource_ = source; }
    DataSource* dataSource() const { return dataSource_; }

    // Each creates the band on first call and returns it afterwards (name and height then ignored).
    Band& title(const QString& name, Length height);
    Band& detail(const QString& name, Length height);
    Band& summary(const QString& name, Length height);
    Band* titleBand() const { return title_.get(); }
    Band* detailBand() const { return detail_.get(); }
    Band* summaryBand() const { return summary_.get(); }

    // Runs each time the report starts printing (a child report: each time its sub-report prints).
    Handler beforePrint;

    // The band of that name in this report or any child report below it; null if none.
    virtual Band* findBand(const QString& name) const;
    // The element of that name anywhere in this report and its child reports; null if none.
    Element* findElement(const QString& name) const;
    // Every band of this report (not of its child reports), in printing order.
    virtual std::vector<Band*> bands() const;

private:
    QString name_;
    DataSource* dataSource_ = nullptr;
    std::unique_ptr<Band> title_;
    std::unique_ptr<Band> detail_;
    std::unique_ptr<Band> summary_;
};

enum class ColumnOrder {
    TopToBottom, // down the first column, then the next column, then the next page
    LeftToRight  // across the columns, then the next row
};

struct ColumnLayout {
    int count = 1;
    Length width = 0; // 0: the sub-report's width
    // Left edge of each column from the sub-report's left edge; empty: side by side at `width`.
    std::vector<Length> offsets;
    ColumnOrder order = ColumnOrder::TopToBottom;
};

class ChildReport : public ReportBase {
public:
    using ReportBase::ReportBase;

    // Printed at the top of every column (again after each page break).
    Band& columnHeader(const QString& name, Length height);
    // Printed under the last detail of every column.
    Band& columnFooter(const QString& name, Length height);
    Band* columnHeaderBand() const { return columnHeader_.get(); }
    Band* columnFooterBand() const { return columnFooter_.get(); }

    ColumnLayout columns;
    // Title and summary print also when the data source has no record.
    bool printWhenEmpty = true;
    // Details that go on to a further page print the title band again above them, and the last
    // detail goes along with the summary when the summary's own elements would start a page
    // alone (a caption and a sum never stand apart from their rows).
    bool keepsTitleAndSumWithRows = false;

    std::vector<Band*> bands() const override;

private:
    std::unique_ptr<Band> columnHeader_;
    std::unique_ptr<Band> columnFooter_;
};

// A break on a field of the main data source: header before the first record of each value,
// footer after its last record.
class Group {
public:
    Group(QString name, QString field) : breakField(std::move(field)), name_(std::move(name)) {}
    const QString& name() const { return name_; }

    Band& header(const QString& name, Length height);
    Band& footer(const QString& name, Length height);
    Band* headerBand() const { return header_.get(); }
    Band* footerBand() const { return footer_.get(); }

    QString breakField;
    // Each group starts on a new page.
    bool newPage = false;
    // The header prints again at the top of every further page of the group.
    bool reprintHeader = true;

private:
    QString name_;
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

// The paper and its margins: A4 landscape with quarter-inch margins unless the template says
// otherwise.
struct PageSetup {
    Length width = mm(297.0);
    Length height = mm(210.0);
    Length marginLeft = mm(6.35);
    Length marginTop = mm(6.35);
    Length marginRight = mm(6.35);
    Length marginBottom = mm(6.35);
    // The name of the document for printers and PDF files.
    QString documentName;
};

// Where a run is. The layout of the run owns it and alone changes it; handlers read it through
// the report while the run lasts.
struct RunState {
    bool running = false;
    int pass = 0;       // 1 or 2
    int pageNumber = 0; // the page being produced, from 1
    int pageCount = 0;  // known in the second pass of a two-pass run, 0 before
    // A group header is being printed again at the top of a further page of its group.
    bool reprintingHeader = false;
    QDateTime printed;
    // The totals of the sum elements, each reset when its report starts printing.
    std::unordered_map<const SumText*, double> sums;

    // The total of a sum element so far in this run; 0 before its report has printed a record.
    double sum(const SumText& element) const {
        const auto found = sums.find(&element);
        return found != sums.end() ? found->second : 0.0;
    }
    // The pages of the pass being laid out, while running: a closed page may still move (keep
    // together) and its page-count texts are filled in when the run ends. In the first pass of
    // two, and in a run that hands its pages to a sink, a page's items are gone once it is final.
    const PageModel* pages = nullptr;
};

// Raised for a template that cannot be run (a report without data source, an unknown name).
class TemplateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The page header and footer leave no room for the body: what they print (the filters, say)
// outgrew the page.
class PageBodyMissing : public TemplateError {
public:
    using TemplateError::TemplateError;
};

class Report : public ReportBase {
public:
    explicit Report(QString name);
    ~Report() override;

    PageSetup page;
    // 1: pages are produced once; 2: a first pass counts the pages and only the second is kept.
    int passCount = 1;
    // The page-number description with %1 the page number and %2 the page count.
    QString pageNumberDescription = QStringLiteral("Page %1 of %2");
    // Separators of formatted numbers.
    QLocale locale = QLocale::c();
    // When set, printing date and time used instead of the clock (reproducible output).
    QDateTime fixedPrintDateTime;
    // A pass that would open more pages stops the run with LayoutError (0: no limit).
    int pageLimit = 20000;

    Band& pageHeader(const QString& name, Length height);
    Band& pageFooter(const QString& name, Length height);
    Band* pageHeaderBand() const { return pageHeader_.get(); }
    Band* pageFooterBand() const { return pageFooter_.get(); }

    // Outer groups first.
    Group& addGroup(const QString& name, const QString& breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Runs after the first pass of a two-pass run, before the second starts.
    Handler endFirstPass;
    // Runs when a page is closed (its footer placed), in every pass; state() tells which page.
    // Meant for progress and for stopping a run: an exception thrown here ends the run.
    Handler pageFinished;
    // Runs in the kept pass when page `page` (from 0) of state().pages can no longer change but
    // for its page-count texts: in page order, once a later page is open and no band still being
    // laid out reaches back to it, and at the end of the run for the pages left. A page closed by
    // pageFinished may still change (a band across pages adds to its first page when it ends),
    // so what shows pages while they are produced shows them from here.
    std::function<void(int page)> pageFinal;
    // What a PDF file of the pages a run produced says about itself: title, author, subject and
    // the application's XMP schema. Unset, the file's title is the pages' document name.
    std::function<DocumentMetadata(const PageModel& pages)> documentMetadata;

    std::vector<Band*> bands() const override;

    // The named band or element; raises TemplateError when there is none (or of another type).
    Band& band(const QString& name) const;
    Element& element(const QString& name) const;
    template <class T> T& element(const QString& name) const {
        T* typed = dynamic_cast<T*>(&element(name));
        if (typed == nullptr)
            throw TemplateError("report element " + name.toStdString() + " is of another kind");
        return *typed;
    }

    // The state of the run in progress (an idle state between runs); read-only.
    const RunState& state() const;
    int currentPass() const { return state().pass; }
    bool isSecondPass() const { return state().pass == 2; }
    int pageNumber() const { return state().pageNumber; }
    // The page count, in the second pass of a two-pass run; 0 while it is not known.
    int pageCount() const { return state().pageCount; }
    // Whether the group header printing now is a repeat on a further page of its group.
    bool isHeaderReprint() const { return state().reprintingHeader; }

    // Lays out every page, running the handlers; texts measured at `dotsPerInch` (the output
    // device's resolution: 1200 for QPdfWriter's default, a printer's logicalDpiY()).
    PageModel run(int dotsPerInch = 1200);
    // The same, handing each page of the kept pass to `sink` as soon as it is final (a PDF file
    // written page by page); the model returned holds the fonts, images and page count, no items.
    // Page-count texts of a two-pass run print the count of the first pass, which the handlers
    // saw; they differ from the pages only where handlers lay out another count in the second.
    PageModel run(int dotsPerInch, PageSink& sink);

private:
    std::unique_ptr<Band> pageHeader_;
    std::unique_ptr<Band> pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
    // Set by the layout of a run for as long as it lasts.
    friend class ReportLayout;
    const RunState* run_ = nullptr;
};

} // namespace engine
