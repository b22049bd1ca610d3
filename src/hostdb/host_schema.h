// The tables of the stand-in host database, declared with the host's own (Oracle) column types.
//
// The host's tables keep the names and columns the module reads. Columns are declared as
// NUMBER(p,s), VARCHAR2(n), DATE and BLOB so that a statement's column types can be read back
// through sqlite3_column_decltype; dates hold ISO text "YYYY-MM-DD HH:MM:SS".
//
// Tables the stand-in adds to carry what the real host keeps in its dictionary or packages:
//   HOST_USUARIO            database users: NOME_USUARIO (upper case), SAL, HASH_SENHA
//                           (salted SHA-256 of the password, hex).
//   HOST_ROLE               password roles such as KELMO_USER: NOME_ROLE, SAL, HASH_SENHA.
//   HOST_PERMISSAO_EMPRESA  companies a user may work for (NOME_USUARIO, CODIGO_EMPRESA);
//                           read by KELMO.PERMISSAO_EMPRESA.
//   HOST_CONFIGURACAO       host settings by name (CHAVE, VALOR); DESLOCAMENTO_RELOGIO holds the
//                           seconds the server clock runs ahead of the machine clock (SYSDATE).
//   HISTORICO_ANOMALIA      anomalies found on a carcass side at a control point
//                           (ID_REGISTRO_ABATE, PONTO_CONTROLE, BANDA 'A'/'B', CODIGO_MOTIVO ->
//                           MOTIVO_DESCLASSIFICACAO.CODIGO); read by
//                           CONCATENA_ANOMALIAS_PONTO_CTRL.
// ORDEM_COMPRA_GADO also carries NOME_PECUARISTA and PROPRIEDADE_RURAL, the producer and farm of
// the cattle bought, which PKG_LOTE_ABATE returns for a lot.
#pragma once

namespace hostdb {

// The statements that create the host tables and their indexes in an empty file.
const char* hostSchemaScript();

// Creates KELMO.CLAUSULA_IN in the in-memory database attached as KELMO.
const char* stagingSchemaScript();

// The settings key of the server clock offset in HOST_CONFIGURACAO.
inline constexpr const char* ClockOffsetSetting = "DESLOCAMENTO_RELOGIO";

} // namespace hostdb
