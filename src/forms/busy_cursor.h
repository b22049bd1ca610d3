// The hourglass cursor for the lifetime of a scope, restored also when the scope ends by an error.
#pragma once

#include <QGuiApplication>

namespace forms {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace forms
