// TGlobal_Library: the module's single holder of the database session.
#pragma once

#include "session/dbx_connection.h"

namespace session {

struct ModuleConfiguration;

// Lives from the library's load to LibExit; destroying it closes the session. Every query of the
// module runs on its connection.
class TGlobal_Library {
public:
    explicit TGlobal_Library(const ModuleConfiguration& configuration);
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    DBXConnection& connection() { return DBXConnection_; }

private:
    DBXConnection DBXConnection_;
};

} // namespace session
