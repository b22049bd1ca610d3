// The errors the module raises: the database's own messages and the module's messages.
#pragma once

#include <stdexcept>

namespace session {

// A statement failed; what() is the database's message (never a bound value or the role password).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The module refused to go on, e.g. "Tipo de dado inválido!" or a list line that is not an integer.
class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault of the module's own code rather than of what the user typed or the database holds (a
// statement run without one of its parameters, a closed dataset read): the windows tell the user
// that an internal error stopped the action and leave this text, for developers, in the log.
class ProgramError : public ModuleError {
public:
    using ModuleError::ModuleError;
};

} // namespace session
