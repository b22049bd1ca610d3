// DBXConnection: the module's only database connection and the set-up of each new session.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace session {

class SqlDialect;
class StatementCache;
class StatementCounter;
struct ModuleConfiguration;

class DBXConnection {
public:
    explicit DBXConnection(const ModuleConfiguration& configuration);
    ~DBXConnection();

    // Parameters from the host's connection text; an empty defaultCompany removes the parameter.
    void setParameters(const QString& database, const QString& userName, const QString& password,
                       const QString& defaultCompany);
    // Connects and runs the session set-up (role, language settings, company); raises on failure.
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase& database();
    const SqlDialect& dialect() const;
    StatementCounter& statements();
    StatementCache& statementCache();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace session
