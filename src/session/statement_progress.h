// Lets the session's work give way while it runs: a callback called now and then from inside
// the statements of a connection, which may also interrupt the statement running.
#pragma once

#include <functional>

namespace session {

class DBXConnection;

// For as long as it lives, `tick` is called every thousand steps of the database engine while a
// statement of the connection runs or delivers rows; when it returns false the running statement
// is interrupted (it fails, or stops delivering rows), and so is every later one long enough to
// tick, until this object ends. Only a host file (QSQLITE) reports such steps: on other drivers
// the statements run without ticks. `tick` must not run statements on the same connection; an
// error it raises interrupts.
class StatementProgress {
public:
    StatementProgress(DBXConnection& connection, std::function<bool()> tick);
    ~StatementProgress();
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    // Whether tick has asked to interrupt.
    bool interrupted() const { return interrupted_; }

private:
    static int onProgress(void* self);

    DBXConnection& connection_;
    std::function<bool()> tick_;
    bool interrupted_ = false;
};

} // namespace session
