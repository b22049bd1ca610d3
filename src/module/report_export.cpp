#include "module/report_export.h"

#include "module/server_clock_check.h"
#include "session/data_hora_servidor.h"
#include "session/database_error.h"

#include <QDateTime>
#include <QMessageBox>

namespace module {

void showWarningBox(const QString& message) {
    QMessageBox::warning(nullptr, QStringLiteral("Aviso"), message, QMessageBox::Ok);
}

void Ex_F_RMapaRegistroPHV6(session::DBXConnection& connection, bool modal,
                            const WarningBox& warn) {
    if (modal) {
        const QDateTime server = session::DataHoraServidor(connection);
        if (!serverClockAgrees(server, QDateTime::currentDateTime())) {
            warn(QString::fromUtf8(ClockWarning));
            return;
        }
    }
    throw session::ModuleError("The report window F_RMapaRegistroPHV6 is not part of this build "
                               "yet; the database session is open and unchanged.");
}

} // namespace module
