#include "forms/preview_production.h"

#include "engine/report.h"
#include "forms/page_viewer.h"

#include <QCoreApplication>
#include <functional>
#include <utility>

namespace forms {

namespace {

// Thrown from the page-finished handler to end the run; caught by run().
struct ProductionStopped {};

} // namespace

PreviewProduction::PreviewProduction(engine::Report& report, PageViewer& viewer)
    : report_(report), viewer_(viewer) {}

bool PreviewProduction::run() {
    engine::Handler previous = report_.pageFinished;
    struct Restore {
        engine::Report& report;
        engine::Handler finished;
        std::function<void(int)> final;
        bool& running;
        ~Restore() {
            report.pageFinished = std::move(finished);
            report.pageFinal = std::move(final);
            running = false;
        }
    } restore{report_, previous, report_.pageFinal, running_};
    report_.pageFinished = [this, previous] {
        if (previous)
            previous();
        pageFinished();
    };
    report_.pageFinal = [this](int page) { show(page); };
    running_ = true;
    stopRequested_ = false;
    viewer_.setPages(engine::PageModel{}, false);
    try {
        viewer_.setPages(report_.run(kDotsPerInch), true);
    } catch (const ProductionStopped&) {
        return false;
    }
    return true;
}

void PreviewProduction::show(int page) {
    // A page is shown once nothing can change it any more; page-count texts are filled in when
    // the run ends. The kept pass hands each page over once, in order, to the viewer emptied at
    // the start of the run.
    const engine::PageModel& produced = *report_.state().pages;
    engine::PageModel& shown = viewer_.pages();
    shown.pageWidth = produced.pageWidth;
    shown.pageHeight = produced.pageHeight;
    shown.documentName = produced.documentName;
    if (shown.fonts.size() != produced.fonts.size())
        shown.fonts = produced.fonts;
    if (shown.images.size() != produced.images.size())
        shown.images = produced.images;
    shown.pages.push_back(produced.pages[static_cast<std::size_t>(page)]);
    viewer_.pagesChanged(page, false);
}

void PreviewProduction::pageFinished() {
    const engine::RunState& state = report_.state();
    const bool lastPass = state.pass == (report_.passCount == 2 ? 2 : 1);
    if (!lastPass)
        viewer_.setStatus(QStringLiteral("Contando as páginas: %1").arg(state.pageNumber));
    else if (state.pageCount > 0)
        viewer_.setStatus(
            QStringLiteral("Gerando a página %1 de %2").arg(state.pageNumber).arg(state.pageCount));
    else
        viewer_.setStatus(QStringLiteral("Gerando a página %1").arg(state.pageNumber));
    QCoreApplication::processEvents();
    if (stopRequested_)
        throw ProductionStopped{};
}

} // namespace forms
