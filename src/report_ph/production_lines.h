// cds_LinhaProducao: the production lines the report window offers (Q_LinhaProducao), and the
// check that a line chosen elsewhere, on the command line say, is one of them.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace session {
class ClientDataset;
class DBXConnection;
} // namespace session

namespace report_ph {

namespace queries {
// Q_LinhaProducao: active lines of process type "M" of the companies the session's user may work
// for, the current company's first, each part by description. No parameters.
QString linhaProducao();
// One line's state, whatever it is: DESCRICAO, ATIVA, TIPO_PROCESSO, CODIGO_EMPRESA, EMPRESAS
// (1 when its company exists), PERMITIDA (KELMO.PERMISSAO_EMPRESA); ID_LINHA_PRODUCAO.
QString linhaProducaoSituacao();
} // namespace queries

struct ProductionLine {
    qint64 id = 0;
    QVariant codigoEmpresa;
    QString descricao;
};

// The rows of Q_LinhaProducao in its order: what the window's line lookup lists.
QList<ProductionLine> offeredProductionLines(session::DBXConnection& connection);

// Closes and opens the window's dataset on Q_LinhaProducao, at its first record. Database errors
// pass.
void openLinhaProducao(session::DBXConnection& connection, session::ClientDataset& lines);

// Raises session::ModuleError unless the window offers line id: the message names the line and
// says why it is not offered (missing, inactive, another process type, a company the user may
// not work for). Database errors pass through.
void requireOfferedProductionLine(session::DBXConnection& connection, qint64 id);

} // namespace report_ph
