// Keeps the windows alive while a long piece of work runs on the GUI thread: an hourglass, a
// small box that says what is being done with a "Cancelar" button (Esc too), and the pending
// events run every few hundredths of a second, so the windows repaint.
#pragma once

#include "session/statement_progress.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace forms {

// Runs the application's pending events now and then from inside a long piece of work: at the
// first call, then whenever kEventIntervalMs have passed since the last round.
class PendingEvents {
public:
    void runNowAndThen();

    // Time between two rounds of pending events.
    static constexpr int kEventIntervalMs = 40;

private:
    QElapsedTimer sinceEvents_;
    bool firstCall_ = true;
};

// For as long as it lives, the statements of `connection` and the rows they deliver run pending
// events now and then: a window showing data that is still being read (the preview while the
// readings of further openings arrive) goes on repainting and answering.
class EventsDuringStatements {
public:
    explicit EventsDuringStatements(session::DBXConnection& connection);

private:
    PendingEvents events_;
    session::StatementProgress progress_;
};

class CancellableWork {
public:
    // The box opens over `window` once the work has lasted a moment; until then only the
    // hourglass shows. It blocks input to every window, so nothing else starts meanwhile.
    CancellableWork(QWidget* window, const QString& doing);
    ~CancellableWork();
    CancellableWork(const CancellableWork&) = delete;
    CancellableWork& operator=(const CancellableWork&) = delete;

    // Called from the work now and then: runs pending events when enough time has passed since
    // the last time; false once the user has cancelled.
    bool tick();
    bool cancelled() const;

private:
    std::unique_ptr<QProgressDialog> box_;
    PendingEvents events_;
};

} // namespace forms
