/*
 * Builds a report template's band structure. Each band slot is created on its first request and
 * reused afterwards. The bands() overrides list the present bands in a fixed order, and the
 * lookups search that order. Name lookups throw TemplateError when nothing matches. A run hands
 * the whole template to a fresh ReportLayout.
 */
#include "engine/report.h"

#include "engine/report_layout.h"

namespace engine {

namespace {

// The band in `slot`, created on the first call; later calls return it, ignoring name and height.
Band& ensure(std::unique_ptr<Band>& slot, BandKind kind, const QString& name, Length height) {
    if (!slot)
        slot = std::make_unique<Band>(kind, name, height);
    return *slot;
}

} // namespace

ReportBase::ReportBase(QString name) : name_(std::move(name)) {}

ReportBase::~ReportBase() = default;

Band& ReportBase::title(const QString& name, Length height) {
    return ensure(title_, BandKind::Title, name, height);
}

Band& ReportBase::detail(const QString& name, Length height) {
    return ensure(detail_, BandKind::Detail, name, height);
}

Band& ReportBase::summary(const QString& name, Length height) {
    return ensure(summary_, BandKind::Summary, name, height);
}

std::vector<Band*> ReportBase::bands() const {
    std::vector<Band*> list;
    // Title, detail, summary, in that order; slots never requested are null and are skipped.
    for (Band* band : {title_.get(), detail_.get(), summary_.get()}) {
        if (band != nullptr)
            list.push_back(band);
    }
    return list;
}

Band* ReportBase::findBand(const QString& name) const {
    for (Band* band : bands()) {
        if (band->name() == name)
            return band;
    }
    // This report's own bands are searched first, so a band here wins over a same-named band in a
    // subreport. Only after that are subreports searched, depth first, in band order.
    for (Band* band : bands()) {
        for (const auto& element : band->elements()) {
            if (element->kind() != ElementKind::SubReport)
                continue;
            // The cast relies on an element of kind SubReport being a SubReport.
            if (Band* found = static_cast<SubReport&>(*element).report().findBand(name))
                return found;
        }
    }
    return nullptr;
}

Element* ReportBase::findElement(const QString& name) const {
    // The first band in bands() order whose findElement returns an element wins.
    for (Band* band : bands()) {
        if (Element* found = band->findElement(name))
            return found;
    }
    return nullptr;
}

Band& ChildReport::columnHeader(const QString& name, Length height) {
    return ensure(columnHeader_, BandKind::ColumnHeader, name, height);
}

Band& ChildReport::columnFooter(const QString& name, Length height) {
    return ensure(columnFooter_, BandKind::ColumnFooter, name, height);
}

std::vector<Band*> ChildReport::bands() const {
    // A child report's column header and footer come after the base bands.
    std::vector<Band*> list = ReportBase::bands();
    for (Band* band : {columnHeader_.get(), columnFooter_.get()}) {
        if (band != nullptr)
            list.push_back(band);
    }
    return list;
}

Band& Group::header(const QString& name, Length height) {
    return ensure(header_, BandKind::GroupHeader, name, height);
}

Band& Group::footer(const QString& name, Length height) {
    return ensure(footer_, BandKind::GroupFooter, name, height);
}

Report::Report(QString name) : ReportBase(std::move(name)) {}

Report::~Report() = default;

Band& Report::pageHeader(const QString& name, Length height) {
    return ensure(pageHeader_, BandKind::PageHeader, name, height);
}

Band& Report::pageFooter(const QString& name, Length height) {
    return ensure(pageFooter_, BandKind::PageFooter, name, height);
}

Group& Report::addGroup(const QString& name, const QString& breakField) {
    groups_.push_back(std::make_unique<Group>(name, breakField));
    return *groups_.back();
}

// Headers nest outward-in and footers close inward-out. For example, groups A then B (added in
// that order) give page header, title, header A, header B, detail, footer B, footer A, summary,
// page footer.
std::vector<Band*> Report::bands() const {
    std::vector<Band*> list;
    if (pageHeader_)
        list.push_back(pageHeader_.get());
    if (titleBand() != nullptr)
        list.push_back(titleBand());
    for (const auto& group : groups_) {
        if (group->headerBand() != nullptr)
            list.push_back(group->headerBand());
    }
    if (detailBand() != nullptr)
        list.push_back(detailBand());
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        if ((*it)->footerBand() != nullptr)
            list.push_back((*it)->footerBand());
    }
    if (summaryBand() != nullptr)
        list.push_back(summaryBand());
    if (pageFooter_)
        list.push_back(pageFooter_.get());
    return list;
}

Band& Report::band(const QString& name) const {
    Band* found = findBand(name);
    if (found == nullptr)
        throw TemplateError("report " + this->name().toStdString() + " has no band " +
                            name.toStdString());
    return *found;
}

Element& Report::element(const QString& name) const {
    Element* found = findElement(name);
    if (found == nullptr)
        throw TemplateError("report " + this->name().toStdString() + " has no element " +
                            name.toStdString());
    return *found;
}

const RunState& Report::state() const {
    // With no run under way, callers share this one default-constructed RunState.
    static const RunState idle;
    return run_ != nullptr ? *run_ : idle;
}

PageModel Report::run(int dotsPerInch) {
    // Each call builds a fresh layout, so no layout state carries over between runs.
    ReportLayout layout(*this, dotsPerInch);
    return layout.run();
}

PageModel Report::run(int dotsPerInch, PageSink& sink) {
    // Same as the overload above, but the layout also receives the sink.
    ReportLayout layout(*this, dotsPerInch);
    return layout.run(&sink);
}

} // namespace engine
