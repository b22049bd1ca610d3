// `r10ph data`: runs the pH report on a host database and prints every dataset it printed.
#pragma once

#include <QStringList>

inline constexpr const char* dataCommandUsage =
    "  data --db FILE [--config F] --line ID --date YYYY-MM-DD [--destinations TEXT]\n"
    "       [--lots TEXT] [--chambers TEXT] [--situation conforme|nao-conforme|todas]\n"
    "       [--stats] [--csv]\n"
    "                                   run the pH report for line ID and the date and print\n"
    "                                   as JSON every dataset as its pages printed it (--csv:\n"
    "                                   the readings as CSV); list values are separated by\n"
    "                                   newlines (taken as typed) or commas (blanks around\n"
    "                                   them dropped); --stats tells statements and time on\n"
    "                                   standard error\n";

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runDataCommand(const QStringList& arguments);
