// Acting inside modal loops in widget tests: close message boxes, and run steps on a dialog while
// its own modal loop shows it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

namespace testing_support {

// Closes the active message box, if one is, with OK and keeps its text; false when none is.
inline bool closeActiveMessageBox(QStringList& texts) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return false;
    texts.append(box->text());
    box->done(QMessageBox::Ok);
    return true;
}

// Closes every message box that opens while it lives (OK) and keeps their texts.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeActiveMessageBox(texts); });
        timer_.start(5);
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Runs each step, in order, once its window is the active modal window, and closes message boxes
// on the way. A window still open after ten seconds is rejected, so a test fails instead of
// hanging; timedOut() then says so.
class ModalSteps {
public:
    ModalSteps() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    void when(QWidget* window, std::function<void()> step) {
        steps_.append({window, std::move(step)});
    }
    qsizetype pending() const { return steps_.size(); }
    bool timedOut() const { return timedOut_; }
    QStringList messages; // texts of the message boxes closed

private:
    void poll() {
        if (closeActiveMessageBox(messages))
            return;
        QWidget* active = QApplication::activeModalWidget();
        if (active != nullptr && clock_.elapsed() > 10000) {
            timedOut_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(active))
                dialog->reject();
            return;
        }
        if (running_ || active == nullptr || steps_.isEmpty() || steps_.first().first != active)
            return;
        // Keys reach a window's shortcuts and focus only once it is the active window.
        if (QApplication::activeWindow() != active) {
            active->activateWindow();
            return;
        }
        // The step runs from its own timer, so that this one keeps polling while the step
        // waits in a nested loop (a message box, say): Qt never re-enters a timer's handler.
        running_ = true;
        QTimer::singleShot(0, active, [this, step = steps_.takeFirst().second] {
            step();
            running_ = false;
        });
    }

    QTimer timer_;
    QElapsedTimer clock_;
    QList<std::pair<QPointer<QWidget>, std::function<void()>>> steps_;
    bool timedOut_ = false;
    bool running_ = false;
};

} // namespace testing_support
