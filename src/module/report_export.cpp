/*
 * Opens the report window for an export call. A modeless window deletes itself on close and is
 * tracked by guarded pointers, so closed ones drop out. A modal window runs only after the
 * server's clock agrees with the local one. F_RMapaRegistroPHV6() always points at the latest
 * window.
 */
#include "module/report_export.h"

#include "forms/global_form7.h"
#include "messages/user_messages.h"
#include "module/server_clock_check.h"
#include "report_window/report_window.h"
#include "session/data_hora_servidor.h"

#include <QMessageBox>
#include <memory>

namespace module {

namespace {

QList<QPointer<report_ph::TF_RMapaRegistroPHV6>>& modelessWindows() {
    // As a function-local static, the list is built on first use rather than while the library
    // loads.
    static QList<QPointer<report_ph::TF_RMapaRegistroPHV6>> windows;
    return windows;
}

} // namespace

void showWarningBox(const QString& message) {
    forms::TCF_Global_Form7::messageBox(nullptr, QMessageBox::Warning, message);
}

QPointer<report_ph::TF_RMapaRegistroPHV6>& F_RMapaRegistroPHV6() {
    static QPointer<report_ph::TF_RMapaRegistroPHV6> window;
    return window;
}

QList<report_ph::TF_RMapaRegistroPHV6*> openModelessReportWindows() {
    QList<report_ph::TF_RMapaRegistroPHV6*> open;
    // Windows freed by WA_DeleteOnClose leave null guards, which are dropped here.
    modelessWindows().removeAll(nullptr);
    for (const auto& window : modelessWindows())
        open.append(window.data());
    return open;
}

void Ex_F_RMapaRegistroPHV6(session::DBXConnection& connection, bool modal, const WarningBox& warn,
                            const LocalClock& localClock) {
    auto window = std::make_unique<report_ph::TF_RMapaRegistroPHV6>(connection);
    F_RMapaRegistroPHV6() = window.get();
    if (!modal) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // Ownership passes to Qt, which deletes the window on close.
        modelessWindows().append(window.release());
        return;
    }
    const QDateTime server = session::DataHoraServidor(connection);
    if (!serverClockAgrees(server, localClock())) {
        warn(messages::userMessage(messages::UserMessage::ServerClockFarOff));
        // The window is freed by unique_ptr without ever being shown.
        return;
    }
    // exec blocks until the dialog closes, and unique_ptr then frees it.
    window->exec();
}

} // namespace module
