// `r10ph report`: produces the R10 report of a line and date to a PDF file, the printer or the
// preview window.
#pragma once

#include <QStringList>

inline constexpr const char* reportCommandUsage =
    "  report --db FILE [--config F] --line ID --date YYYY-MM-DD [--destinations TEXT]\n"
    "       [--lots TEXT] [--chambers TEXT] [--situation conforme|nao-conforme|todas]\n"
    "       [--signer 0|1] [--signatures-last-page] [--no-collection-times]\n"
    "       (--pdf OUT | --print | --preview)\n"
    "                                   render the R10 report of line ID and the date to the\n"
    "                                   PDF file OUT (written whole or not at all), to the\n"
    "                                   default printer or to the preview window (needs a\n"
    "                                   display); list values are separated by\n"
    "                                   newlines or commas; --signer 1 titles the middle\n"
    "                                   signature \"Responsável do Setor\"\n";

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runReportCommand(const QStringList& arguments);
