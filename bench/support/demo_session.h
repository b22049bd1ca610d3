// The session a benchmark runs the report on: a new user on a generated host file, signed in as
// the module signs in.
#pragma once

#include "session/dbx_connection.h"

#include <QString>
#include <memory>

namespace benchsupport {

std::unique_ptr<session::DBXConnection> openDemoSession(const QString& hostFile);

} // namespace benchsupport
