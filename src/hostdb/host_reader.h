// A host session's own read-only connection to its host file, with the statements it prepared once.
#pragma once

#include "hostdb/sqlite_handle.h"

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hostdb {

// The routines that query host tables once per row of the caller's statement read through this
// reader, so each of their statements is prepared once per session instead of once per call. The
// statements cannot be kept on the session's connection itself: the driver closes it with
// sqlite3_close, which fails while any statement of ours is still unfinalized.
//
// All calls made while one statement of the session runs read one snapshot of the host file: the
// first query opens a read transaction and endStatement(), called when that statement ends, closes
// it. Opening a read of a WAL file checks the file system each time, which cost more than the
// reads themselves when done for every row. The host file is in WAL mode and the session's
// statements commit one by one, so a routine sees every row written before its statement began.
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

    // Opens nothing yet: the file is opened read-only on the first query.
    explicit HostReader(QString file);

    // The statement of sql on the reader's connection, prepared on its first use, inside the
    // snapshot of the current statement of the session.
    Query query(std::string_view sql);

    // Ends the snapshot, if one is open, so that the next query reads the file as it is then.
    // Never raises: it runs from SQLite's callback at the end of a statement.
    void endStatement() noexcept;

private:
    QString file_;
    std::unique_ptr<SqliteFile> connection_;
    std::unique_ptr<Statement> begin_;
    std::unique_ptr<Statement> commit_;
    // Declared after the connection, so the statements are finalized before it closes.
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

} // namespace hostdb
