// What the user reads of an error that ended an action.
#pragma once

#include <QString>
#include <exception>

namespace forms {

// The module's (but for faults of its own code), the database's and an unwritten file's own
// messages as they are; the report engine's other failures in Portuguese; any other fault as an
// internal error, whose English detail goes to the developers' log only.
QString userErrorText(const std::exception& error);

} // namespace forms
