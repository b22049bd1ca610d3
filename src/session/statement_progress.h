// Lets the session's work give way while it runs: a callback called now and then from inside
// the statements of a connection, which may also interrupt the statement running.
#pragma once

#include <functional>

namespace session {

class DBXConnection;

// For as long as it lives, `tick` is called every thousand steps of the database engine while a
// statement of the connection runs or delivers rows, and, whatever the driver, between the rows
// a dataset fetches (rowFetched); when it returns false the running statement is interrupted (it
// fails, or stops delivering rows), and so is every later one long enough to tick, until this
// object ends. Only a host file (QSQLITE) reports engine steps: on other drivers (Oracle) a
// statement ticks only while its rows are fetched. `tick` must not run statements on the same
// connection; an error it raises interrupts. Progress objects belong to the thread that made
// them, as the connection does; the latest one alive is the one rows are reported to.
class StatementProgress {
public:
    StatementProgress(DBXConnection& connection, std::function<bool()> tick);
    ~StatementProgress();
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    // Whether tick has asked to interrupt.
    bool interrupted() const { return interrupted_; }

    // Told by a dataset after each row it fetched from a statement of `connection`; ticks every
    // kRowsPerTick rows. False once the progress object alive for the connection has been
    // interrupted: the dataset takes no more rows. True when none is alive.
    static bool rowFetched(DBXConnection& connection);
    static constexpr int kRowsPerTick = 64;

private:
    static int onProgress(void* self);
    bool tick();

    DBXConnection& connection_;
    std::function<bool()> tick_;
    bool interrupted_ = false;
    int rowsSinceTick_ = 0;
    StatementProgress* outer_;
};

} // namespace session
