// `r10ph hostdb`: creates an empty or a demo host database and its connection settings.
#pragma once

#include <QStringList>

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runHostdbCommand(const QStringList& arguments);
