#include "session/logotipo_empresa.h"

#include "session/sql_query.h"

#include <exception>

namespace session {

QImage LogotipoEmpresa(DBXConnection& connection) {
    try {
        SqlQuery query(connection,
                       QStringLiteral("SELECT LOGOTIPO FROM KELMO_FIS.EMPRESA\n"
                                      " WHERE CODIGO_EMPRESA = KELMO.PKG_KELMO.GET_EMPRESA"));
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
