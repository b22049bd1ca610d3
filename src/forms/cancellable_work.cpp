/*
 * Keeps the GUI answering during long work on its own thread: CancellableWork shows a modal busy
 * box after a short delay together with the wait cursor, and both tick() and
 * EventsDuringStatements run pending events through a PendingEvents throttle.
 */
#include "forms/cancellable_work.h"

#include <QApplication>
#include <QProgressDialog>

namespace forms {

namespace {

// A run shorter than this never shows the box.
constexpr int kBoxDelayMs = 400;

} // namespace

CancellableWork::CancellableWork(QWidget* window, const QString& doing)
    : box_(std::make_unique<QProgressDialog>(doing, QStringLiteral("Cancelar"), 0, 0, window)) {
    box_->setObjectName(QStringLiteral("CancellableWork"));
    box_->setWindowTitle(window != nullptr ? window->windowTitle() : QString());
    box_->setWindowModality(Qt::ApplicationModal);
    box_->setMinimumDuration(kBoxDelayMs);
    // With auto reset and close off, the box stays until the destructor hides it.
    box_->setAutoReset(false);
    box_->setAutoClose(false);
    // Setting a value starts the minimum-duration timer that shows the box later.
    box_->setValue(0);
    // Esc rejects the box, which cancels as the button does.
    QObject::connect(box_.get(), &QDialog::rejected, box_.get(), &QProgressDialog::cancel);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CancellableWork::~CancellableWork() {
    QApplication::restoreOverrideCursor();
    box_->hide();
}

void PendingEvents::runNowAndThen() {
    if (firstCall_ || sinceEvents_.elapsed() >= kEventIntervalMs) {
        firstCall_ = false;
        QApplication::processEvents();
        // Restarted after the round, so the interval counts from when the events were done.
        sinceEvents_.start();
    }
}

EventsDuringStatements::EventsDuringStatements(session::DBXConnection& connection)
    : progress_(connection, [this] {
          events_.runNowAndThen();
          return true;
      }) {}

bool CancellableWork::tick() {
    events_.runNowAndThen();
    return !cancelled();
}

bool CancellableWork::cancelled() const {
    return box_->wasCanceled();
}

} // namespace forms
