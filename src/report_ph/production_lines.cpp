#include "report_ph/production_lines.h"

#include "session/client_dataset.h"

namespace report_ph {

QString linhaProducaoQuery() {
    return QStringLiteral(
        "SELECT /*PRG#8431*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO,\n"
        "       CASE WHEN L.CODIGO_EMPRESA = KELMO.PKG_KELMO.Get_Empresa THEN 1 ELSE 2 END"
        " CAMPO_ORDEM\n"
        "  FROM KELMO_PCP.LINHA_PRODUCAO L, KELMO_FIS.EMPRESA E\n"
        " WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "   AND L.ATIVA = 1\n"
        "   AND L.TIPO_PROCESSO = 'M'\n"
        "   AND KELMO.PERMISSAO_EMPRESA( e.codigo_empresa) = 1\n"
        " ORDER BY CAMPO_ORDEM, L.DESCRICAO");
}

void openLinhaProducao(session::DBXConnection& connection, session::ClientDataset& lines) {
    lines.setCommandText(linhaProducaoQuery());
    lines.open(connection);
    lines.first();
}

} // namespace report_ph
