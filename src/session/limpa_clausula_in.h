// LimpaClausulaIn: empties one key's list in the staging table KELMO.CLAUSULA_IN.
#pragma once

namespace session {

class DBXConnection;

// A key without rows is no error; raises DatabaseError when the statement fails.
void LimpaClausulaIn(DBXConnection& connection, int chave);

} // namespace session
