// `r10ph hostdb`: creates an empty or a demo host database and its connection settings.
#pragma once

#include <QStringList>

inline constexpr const char* hostdbCommandUsage =
    "  hostdb init FILE                 create an empty host database and FILE.conf\n"
    "  hostdb demo FILE [--seed N] [--days N] [--heads N]\n"
    "                                   create a host database filled with a demo plant\n"
    "                                   (heads: carcasses per line and day) and FILE.conf\n";

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runHostdbCommand(const QStringList& arguments);
