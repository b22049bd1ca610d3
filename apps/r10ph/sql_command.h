// `r10ph sql`: every statement of the module as a database runs it, with its parameter names.
#pragma once

#include <QStringList>

inline constexpr const char* sqlCommandUsage =
    "  sql [--json] [--driver QOCI|QSQLITE]\n"
    "                                   print every statement of the module as the driver's\n"
    "                                   database runs it (default QOCI, the host's Oracle),\n"
    "                                   each with its name and parameter names; --json: an\n"
    "                                   array of {name, parameters, text}\n";

// Raises std::invalid_argument for a wrong call.
int runSqlCommand(const QStringList& arguments);
