// What makes a message read as the module's Portuguese: no English word, no name of a part of the
// program.
#pragma once

#include <QString>

namespace testsupport {

// The first English word of text that a Portuguese message does not use; empty when there is none.
QString englishWordIn(const QString& text);

// The first name of a part of the program in text (a component, dataset, band, export or class);
// empty when there is none.
QString internalNameIn(const QString& text);

} // namespace testsupport
