#include "session/logotipo_empresa.h"

#include "session/host_statements.h"
#include "session/sql_query.h"

#include <exception>

namespace session {

QImage LogotipoEmpresa(DBXConnection& connection) {
    try {
        SqlQuery query(connection, host::LogotipoEmpresa);
        query.exec();
        if (!query.next())
            return {};
        const QVariant logo = query.value(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return {};
        return QImage::fromData(logo.toByteArray(), "BMP");
    } catch (const std::exception&) {
        // No logo is no error: the caller prints without one.
        return {};
    }
}

} // namespace session
