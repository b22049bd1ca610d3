// The host's session statements, written as Oracle runs them; the dialects render them.
#pragma once

#include <QLatin1StringView>

namespace session::host {

// Enables the module's role. The password is always bound: Oracle cannot bind it in SET ROLE, so
// the Oracle dialect runs this through DBMS_SESSION.SET_ROLE (see sql_dialect.h).
inline constexpr QLatin1StringView SetRole("SET ROLE KELMO_USER IDENTIFIED BY :password");
inline constexpr QLatin1StringView SetNlsParameters("BEGIN KELMO.SET_NLS_PARAMETERS; END;");
inline constexpr QLatin1StringView SetEmpresa("BEGIN KELMO.PKG_KELMO.SET_EMPRESA(:empresa); END;");

// The first statement of a report's transaction. Every later query of the run reads the data as
// of this moment, while the run still writes its staging rows (KELMO.CLAUSULA_IN, private to the
// session): READ ONLY would refuse those inserts, and a flashback query (AS OF SCN) would have to
// be written into every statement and the host's functions. Oracle raises ORA-08177 only for rows
// that others changed since and this transaction updates, and the run updates none of the plant's.
inline constexpr QLatin1StringView
    SetTransactionSerializable("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE");

// The shared routines' statements.
inline constexpr QLatin1StringView DataHoraServidor("SELECT SYSDATE \"Data\" FROM DUAL");
inline constexpr QLatin1StringView LimpaClausulaIn("DELETE KELMO.CLAUSULA_IN WHERE CHAVE = :Chave");
inline constexpr QLatin1StringView LogotipoEmpresa(
    "SELECT LOGOTIPO FROM KELMO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KELMO.PKG_KELMO.GET_EMPRESA");

} // namespace session::host
