// `r10ph demo`: opens a host database as the module does and tells what it holds.
#pragma once

#include <QStringList>

inline constexpr const char* demoCommandUsage =
    "  demo --db FILE [--config F] [--pdf P]\n"
    "                                   summarise the host database FILE, connecting with\n"
    "                                   the settings of F (default FILE.conf); --pdf P writes\n"
    "                                   the R10 of the busiest line and day to P\n";

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runDemoCommand(const QStringList& arguments);
