// The production lines the report window offers (Q_LinhaProducao), and the check that a line
// chosen elsewhere, on the command line say, is one of them.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace session {
class DBXConnection;
}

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

// Raises session::ModuleError unless the window offers line id: the message names the line and
// says why it is not offered (missing, inactive, another process type, a company the user may
// not work for). Database errors pass through.
void requireOfferedProductionLine(session::DBXConnection& connection, qint64 id);

} // namespace report_ph
