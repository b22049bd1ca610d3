// `r10ph sql`: every statement of the module as a database runs it, with its parameter names.
#pragma once

#include <QStringList>

// Raises std::invalid_argument for a wrong call.
int runSqlCommand(const QStringList& arguments);
