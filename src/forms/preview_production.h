// Produces a report's pages for the preview on the thread of the session's connection, keeping
// the window alive: the viewer gets each page once it is final, after each page closes the status
// says how far production has come and pending events run, so the user can page, or stop the run.
#pragma once

namespace engine {
class Report;
}

namespace forms {

class PageViewer;

class PreviewProduction {
public:
    // Texts measured at the resolution the PDF is written at, so pages break alike on screen and
    // on paper.
    static constexpr int kDotsPerInch = 1200;

    PreviewProduction(engine::Report& report, PageViewer& viewer);

    // Produces every page into the viewer; false when stop() ended the run first (the viewer
    // then keeps the pages it had). Errors of the report's handlers propagate; the report's
    // own page-finished handler runs before the preview's and is restored afterwards.
    bool run();
    // Asked from an event handled during the run: the run ends when the current page closes.
    void stop() { stopRequested_ = true; }
    bool running() const { return running_; }

private:
    void show(int page);
    void pageFinished();

    engine::Report& report_;
    PageViewer& viewer_;
    bool running_ = false;
    bool stopRequested_ = false;
};

} // namespace forms
