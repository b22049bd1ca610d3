// LogotipoEmpresa: the logo of the session's current company.
#pragma once

#include <QImage>

namespace session {

class DBXConnection;

// The stored Windows bitmap of the current company; a null image when there is none or anything
// fails on the way. Never raises: the report prints without a logo then.
QImage LogotipoEmpresa(DBXConnection& connection);

} // namespace session
