// Acts on each modal window of one kind as it opens, while the test waits in its nested loop.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace testing_support {

template <typename Window> class ModalWatch {
public:
    explicit ModalWatch(std::function<void(Window*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr || window == last_)
                return;
            last_ = window;
            ++seen;
            act_(window);
        });
        timer_.start(5);
    }

    int seen = 0; // modal windows of this kind acted on so far

private:
    std::function<void(Window*)> act_;
    QPointer<Window> last_;
    QTimer timer_;
};

} // namespace testing_support
