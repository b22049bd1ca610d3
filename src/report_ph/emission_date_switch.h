// ImprimiDataEmissao: whether a company prints the emission date in the report's page footer.
#pragma once

#include <QVariant>
#include <QtGlobal>

namespace session {
class DBXConnection;
}

namespace report_ph {

namespace queries {
// The company's DATA_EMISSAO_RELATORIO; parameter codigo_empresa.
QString parametrosDataEmissao();
// The company of a production line; parameter id_linha.
QString linhaProducaoEmpresa();
} // namespace queries

// True exactly when the company's DATA_EMISSAO_RELATORIO is 1; a missing row or a null value
// gives false. Database errors pass through.
bool readImprimiDataEmissao(session::DBXConnection& connection, const QVariant& codigoEmpresa);

// The company of a production line; a null value when there is no such line.
QVariant productionLineCompany(session::DBXConnection& connection, qint64 productionLineId);

} // namespace report_ph
