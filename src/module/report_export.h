// The report export: the server clock check of a modal report, then the report window.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <functional>

namespace session {
class DBXConnection;
}

namespace report_ph {
class TF_RMapaRegistroPHV6;
}

namespace module {

// Shows a warning to the user (a message box with one OK button in the module).
using WarningBox = std::function<void(const QString& message)>;
void showWarningBox(const QString& message);

// The workstation's clock; tests give one of their own.
using LocalClock = std::function<QDateTime()>;

// The report window created by the latest call of the export, while that window exists.
QPointer<report_ph::TF_RMapaRegistroPHV6>& F_RMapaRegistroPHV6();

// Creates a new report window on the session and keeps it in F_RMapaRegistroPHV6. Modal: reads
// the server's clock; when it is more than three hours from the workstation's, warns and frees the
// window unshown; otherwise shows it modally and frees it once the user has closed it. Modeless:
// the clocks are not compared; the window is shown and the call returns at once, and the window
// frees itself when the user closes it.
void Ex_F_RMapaRegistroPHV6(session::DBXConnection& connection, bool modal,
                            const WarningBox& warn = showWarningBox,
                            const LocalClock& localClock = &QDateTime::currentDateTime);

// The modeless report windows still open, oldest first.
QList<report_ph::TF_RMapaRegistroPHV6*> openModelessReportWindows();

} // namespace module
