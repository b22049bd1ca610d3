/*
 * Finds the line and slaughter day with the most readings by counting opening items per line and
 * day, and returns them as report parameters with the remaining fields left at their defaults. The
 * query's ordering puts the highest count first, then the later day, then the lower line id, so
 * the first row is the answer.
 */
#include "busiest_report.h"

#include "messages/user_messages.h"
#include "session/sql_query.h"

#include <stdexcept>

report_ph::ReportParameters busiestReport(session::DBXConnection& connection) {
    session::SqlQuery query(
        connection,
        QStringLiteral("SELECT H.ID_LINHA_PRODUCAO, TO_CHAR(H.DATA_ABATE, 'YYYY-MM-DD')"
                       " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
                       " JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
                       "  ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
                       " GROUP BY H.ID_LINHA_PRODUCAO, TO_CHAR(H.DATA_ABATE, 'YYYY-MM-DD')"
                       " ORDER BY COUNT(*) DESC, 2 DESC, 1"));
    query.exec();
    // No row means no opening has any item, and the error carries the user's message.
    if (!query.next())
        throw std::runtime_error(
            messages::userMessage(messages::UserMessage::NoReadingsToReport).toStdString());
    report_ph::ReportParameters parameters;
    parameters.productionLineId = query.value(0).toLongLong();
    parameters.slaughterDate = QDate::fromString(query.value(1).toString(), Qt::ISODate);
    return parameters;
}
