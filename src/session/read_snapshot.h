// One moment of the host data for every statement of a report run, held for as long as it lives.
#pragma once

namespace session {

class DBXConnection;

// Begins the dialect's snapshot transaction on the connection; the destructor commits it, which
// keeps the staging rows the run wrote (as each statement committing on its own did). Raises
// DatabaseError when the transaction cannot begin. The session must outlive it or be closed first.
class ReadSnapshot {
public:
    explicit ReadSnapshot(DBXConnection& connection);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    DBXConnection& connection_;
};

} // namespace session
