// The statements a host session's routines prepared once on the session's own connection.
#pragma once

#include "hostdb/sqlite_handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hostdb {

// The routines that query host tables once per row of the caller's statement read through this
// reader, so each of their statements is prepared once per session instead of once per call.
//
// They run on the connection of the statement that calls them, as the host's functions run in
// the caller's transaction, and read the host tables under one schema name: inside a report
// run's transaction they read the run's one moment. Outside one, the first query of a statement
// that does not read that schema itself opens a read of it, held until that statement ends, so
// that all calls made during one statement agree.
//
// SQLite closes a connection only when none of its statements is left unfinalized, so close()
// must run when the connection is about to close.
class HostReader {
public:
    // A cached statement for one call of a routine; reset, bindings cleared, when the call ends
    // (also by an error).
    class Query {
    public:
        explicit Query(Statement& statement) : statement_(statement) {}
        ~Query() { statement_.reset(); }
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;

        Statement& operator*() const { return statement_; }
        Statement* operator->() const { return &statement_; }

    private:
        Statement& statement_;
    };

    // The schema the routines read the host tables from.
    static constexpr const char* schema = "KELMO_PEC";

    // The statement of sql on db, the session's connection, prepared on its first use, reading
    // the moment of the statement running on db.
    Query query(sqlite3* db, std::string_view sql);

    // Makes sure db reads the schema, opening a read held until the caller's statement ends if
    // it does not.
    void holdRead(sqlite3* db);

    // Whether db reads the schema at one moment, from holdRead() until statementEnded() says it
    // may have ended: outside a transaction with every statement of the caller, inside one with
    // the transaction or once the connection wrote to the schema (its next statement sees its own
    // writes).
    bool readsOneMoment() const { return oneMoment_; }

    // Whether statement is one of the reader's own.
    bool owns(sqlite3_stmt* statement) const;

    // Told that a statement of the caller ended on db: ends the read holdRead opened, and the
    // moment, unless a transaction holds it. Never raises: it runs from SQLite's callback.
    void statementEnded(sqlite3* db) noexcept;

    // Finalizes every statement prepared so far.
    void close() noexcept {
        statements_.clear();
        hold_.reset();
    }

private:
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
    std::unique_ptr<Statement> hold_; // stopped on its row while it holds the read
    bool holding_ = false;
    bool oneMoment_ = false;
};

} // namespace hostdb
