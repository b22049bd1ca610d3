// Report templates: the main report (page, groups, passes) and child reports (columns), with
// events.
//
// A template is declared in code, band by band; positions are hundredths of a millimetre, and
// mmRect(L, T, W, H) takes the millimetres of a layout table. Every element has a unique name.
//
//   engine::Report report("ppRelatorio");
//   report.setDataSource(&chambers);
//   engine::Band& header = report.pageHeader("ppHeaderBand1", engine::mm(47.6));
//   header.addLabel("ppLabel12", engine::mmRect(186.3, 11.1, 97.4, 5.8), "Registro de pH",
//                   engine::textStyle(engine::boldFont(14)).right());
//   engine::Group& group = report.addGroup("ppGroup1", "ID_CAMARA");
//   group.newPage = true;
//   engine::Band& detail = report.detail("ppDetailBand1", engine::mm(3.7));
//   detail.maxPerPage = 30;
//   engine::SubReport& table =
//       detail.addSubReport("ppSubReport3", engine::mmRect(0, 0, 197.4, 3.7), "ppChildReport3");
//   table.keepTogether = true;
//   engine::ChildReport& child = table.report();
//   child.setDataSource(&items);
//   child.columns = {2, engine::mm(144.7), {0, engine::mm(142.7)},
//                    engine::ColumnOrder::TopToBottom};
//   child.columnHeader("ppColumnHeaderBand2", engine::mm(7.1));
//   child.detail("ppDetailBand5", engine::mm(3.7)).beforePrint = [&] { ... };
//   report.element<engine::Label>("ppLblLote").caption = "12, 13";
//   engine::PageModel pages = report.run();  // then paintPage, writePdf or printPages
//
// Events, all std::function<void()>: Report::beforePrint (once per run, before the pass count is
// read), Report::endFirstPass, Band::beforePrint (every time the band prints, also a group header
// printed again on a new page), Element::beforePrint and Element::onPrint. Handlers read the run
// through the report: currentPass(), pageNumber(), pageCount() (0 until the second pass).
// Order of a run: page header (and title on page 1), then per record the group footers and
// headers that change, the detail; the group footers, the summary; the page footer closes each
// page. A group footer prints with the first record of the next group current (the data source
// only moves forward); the footers after the last group see the last record.
#pragma once

#include "engine/band.h"
#include "engine/page_model.h"

#include <QDateTime>
#include <QLocale>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

class DataSource;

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

protected:
    static Band& ensure(std::unique_ptr<Band>& slot, BandKind kind, const QString& name,
                        Length height);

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

struct PageSetup {
    Length width = mm(297.0);
    Length height = mm(210.0);
    Length marginLeft = mm(6.35);
    Length marginTop = mm(6.35);
    Length marginRight = mm(6.35);
    Length marginBottom = mm(6.35);
    QString documentName = QStringLiteral("Report");
};

// Where a run is; handlers read it through the report.
struct RunState {
    bool running = false;
    int pass = 0;       // 1 or 2
    int pageNumber = 0; // the page being produced, from 1
    int pageCount = 0;  // known in the second pass of a two-pass run, 0 before
    QDateTime printed;
    // The pages of the pass being laid out, while running: a closed page may still move (keep
    // together) and its page-count texts are filled in when the run ends.
    const PageModel* pages = nullptr;
};

// Raised for a template that cannot be run (a report without data source, an unknown name).
class TemplateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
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

    const RunState& state() const { return state_; }
    RunState& state() { return state_; }
    int currentPass() const { return state_.pass; }
    bool isSecondPass() const { return state_.pass == 2; }
    int pageNumber() const { return state_.pageNumber; }
    // The page count, in the second pass of a two-pass run; 0 while it is not known.
    int pageCount() const { return state_.pageCount; }

    // Lays out every page, running the handlers; texts measured at `dotsPerInch` (the output
    // device's resolution: 1200 for QPdfWriter's default, a printer's logicalDpiY()).
    PageModel run(int dotsPerInch = 1200);

private:
    std::unique_ptr<Band> pageHeader_;
    std::unique_ptr<Band> pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
    RunState state_;
};

} // namespace engine
