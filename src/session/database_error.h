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

} // namespace session
