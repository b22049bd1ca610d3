// The host's own procedures and functions (packages KELMO, KELMO_PEC) as SQLite functions.
#pragma once

#include "hostdb/sql_function.h"

namespace hostdb {

// Registers SET_ROLE and the KELMO_* routines under the names the session's dialect writes:
// the Oracle name with its dots turned into underscores.
//
// KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO(carcass, side) gives the codes (SIGLA) of the
// destinations the carcass side is fit for, joined by ", ", or NULL when none is or the side has
// no reading. Candidates are the active pH destinations (ATIVO = 1, TIPO_DESTINO 'P') in order of
// PRIORIDADE, then SIGLA. Side 'A' weighs the readings of BANDA 1, 'B' those of BANDA 2, 'AB'
// both; a destination is listed when every weighed reading fits its bounds (fitsPhBounds, with
// the maturation of the reading's chamber opening).
void registerHostRoutines(sqlite3* db, const std::shared_ptr<HostSession>& session);

} // namespace hostdb
