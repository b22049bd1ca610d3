// `r10ph data`: runs the pH report on a host database and prints every dataset it printed.
#pragma once

#include <QStringList>

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runDataCommand(const QStringList& arguments);
