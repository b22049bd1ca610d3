// r10-host, a host program without Qt, loading the module's library with no display at all.
#pragma once

#include "program_run.h"

namespace testing_support {

// The test's environment without a display, so that the library must fall back to the offscreen
// platform by itself, and with the module's settings file `configuration`.
QProcessEnvironment hostEnvironment(const QString& configuration);

// r10-host's arguments that load the module's library, then `arguments`.
QStringList hostArguments(const QStringList& arguments);

// r10-host with hostArguments(arguments) in hostEnvironment(configuration).
ProgramRun runHost(const QStringList& arguments, const QString& configuration);

} // namespace testing_support
