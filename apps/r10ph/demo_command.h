// `r10ph demo`: opens a host database as the module does and tells what it holds.
#pragma once

#include <QStringList>

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runDemoCommand(const QStringList& arguments);
