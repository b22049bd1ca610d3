/*
 * Reads two values, each with one parameterised query on the session connection: a company's
 * emission-date switch and a production line's company.
 */
#include "report_ph/emission_date_switch.h"

#include "session/sql_query.h"

namespace report_ph {

namespace queries {

QString parametrosDataEmissao() {
    return QStringLiteral("select data_emissao_relatorio"
                          "  from kelmo_pec.parametros"
                          "  where codigo_empresa = :codigo_empresa");
}

QString linhaProducaoEmpresa() {
    return QStringLiteral("/*PRG#8431*/ select codigo_empresa"
                          "  from kelmo_pcp.linha_producao"
                          "  where id_linha_producao = :id_linha");
}

} // namespace queries

bool readImprimiDataEmissao(session::DBXConnection& connection, const QVariant& codigoEmpresa) {
    session::SqlQuery query(connection, queries::parametrosDataEmissao());
    // A null company code is bound as null, which equals no row in SQL, so the switch reads false;
    // any other code is bound as a double.
    query.bind(QStringLiteral("codigo_empresa"),
               codigoEmpresa.isNull() ? QVariant() : QVariant(codigoEmpresa.toDouble()));
    query.exec();
    if (!query.next())
        return false;
    const QVariant value = query.value(0);
    // Only the first row is read, and its value is compared as a double, so a numeric 1 of any
    // type turns the switch on.
    return !value.isNull() && value.toDouble() == 1.0;
}

QVariant productionLineCompany(session::DBXConnection& connection, qint64 productionLineId) {
    session::SqlQuery query(connection, queries::linhaProducaoEmpresa());
    query.bind(QStringLiteral("id_linha"), double(productionLineId));
    query.exec();
    // No row gives a default-constructed QVariant rather than raising.
    return query.next() ? query.value(0) : QVariant();
}

} // namespace report_ph
