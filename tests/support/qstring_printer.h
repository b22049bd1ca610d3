// Lets test failures show a QString as its text.
#pragma once

#include <QString>
#include <ostream>

// Found by GoogleTest through the argument's namespace (Qt's classes are in the global one).
void PrintTo(const QString& text, std::ostream* out);
