// `r10ph report`: produces the R10 report of a line and date to a PDF file, the printer or the
// preview window.
#pragma once

#include <QStringList>

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runReportCommand(const QStringList& arguments);
