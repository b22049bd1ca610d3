// The report export: the server clock check of a modal report, then the report window.
#pragma once

#include <QString>
#include <functional>

namespace session {
class DBXConnection;
}

namespace module {

// Shows a warning to the user (a message box with one OK button in the module).
using WarningBox = std::function<void(const QString& message)>;
void showWarningBox(const QString& message);

// Modal: reads the server's clock; when it is more than three hours from the workstation's, warns
// and returns. The report window F_RMapaRegistroPHV6 is not part of this build yet: where it would
// open, a ModuleError says so. Modeless: the clocks are not compared.
void Ex_F_RMapaRegistroPHV6(session::DBXConnection& connection, bool modal,
                            const WarningBox& warn = showWarningBox);

} // namespace module
