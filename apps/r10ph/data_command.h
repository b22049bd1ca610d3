// `r10ph data`: runs the pH report's data steps on a host database and prints every dataset.
#pragma once

#include <QStringList>

inline constexpr const char* dataCommandUsage =
    "  data --db FILE [--config F] --line ID --date YYYY-MM-DD [--destinations TEXT]\n"
    "       [--lots TEXT] [--chambers TEXT] [--situation conforme|nao-conforme|todas]\n"
    "       [--stats] [--csv]\n"
    "                                   print as JSON every dataset the pH report prints for\n"
    "                                   line ID and the date (--csv: the readings as CSV);\n"
    "                                   list values are separated by newlines or commas and\n"
    "                                   taken as typed; --stats tells statements and time on\n"
    "                                   standard error\n";

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runDataCommand(const QStringList& arguments);
