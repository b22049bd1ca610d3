// cds_LinhaProducao: the production lines a report may be run for, the current company's first.
#pragma once

#include <QString>

namespace session {
class ClientDataset;
class DBXConnection;
} // namespace session

namespace report_ph {

// Q_LinhaProducao: active lines of process type "M" of the companies the user may see; columns
// ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, CAMPO_ORDEM (1 for the session's company, else 2),
// ordered by CAMPO_ORDEM, then DESCRICAO.
QString linhaProducaoQuery();

// Closes and opens the dataset on Q_LinhaProducao, at its first record. Database errors pass.
void openLinhaProducao(session::DBXConnection& connection, session::ClientDataset& lines);

} // namespace report_ph
