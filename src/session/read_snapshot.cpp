#include "session/read_snapshot.h"

#include "session/dbx_connection.h"
#include "session/sql_dialect.h"

namespace session {

ReadSnapshot::ReadSnapshot(DBXConnection& connection) : connection_(connection) {
    connection_.dialect().beginSnapshot(connection_.database());
}

ReadSnapshot::~ReadSnapshot() {
    // A session closed meanwhile ended the transaction with it.
    if (connection_.isOpen() && !connection_.database().commit())
        connection_.database().rollback();
}

} // namespace session
