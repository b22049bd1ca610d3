#include "forms/preview_production.h"

#include "engine/report.h"
#include "forms/page_viewer.h"

#include <QCoreApplication>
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
        engine::Handler handler;
        bool& running;
        ~Restore() {
            report.pageFinished = std::move(handler);
            running = false;
        }
    } restore{report_, previous, running_};
    report_.pageFinished = [this, previous] {
        if (previous)
            previous();
        pageFinished();
    };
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

void PreviewProduction::pageFinished() {
    const engine::RunState& state = report_.state();
    const bool lastPass = state.pass == (report_.passCount == 2 ? 2 : 1);
    if (lastPass && state.pages != nullptr) {
        // The closed page is shown at once; page-count texts are filled in when the run ends.
        const engine::PageModel& produced = *state.pages;
        engine::PageModel& shown = viewer_.pages();
        shown.pageWidth = produced.pageWidth;
        shown.pageHeight = produced.pageHeight;
        shown.documentName = produced.documentName;
        if (shown.fonts.size() != produced.fonts.size())
            shown.fonts = produced.fonts;
        if (shown.images.size() != produced.images.size())
            shown.images = produced.images;
        const int index = state.pageNumber - 1;
        shown.pages.resize(static_cast<std::size_t>(index));
        shown.pages.push_back(produced.pages[static_cast<std::size_t>(index)]);
        viewer_.pagesChanged(index, false);
    }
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
