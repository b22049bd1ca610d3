/*
 * Builds a throw-away SQLite host database for the session tests and reports how to reach it. The
 * constructor creates the file in a temporary directory and inserts each requested company with
 * its logo. It then registers the test user with exactly those company codes and sets the module
 * role's password. configuration, writeConfiguration and connectionText hand out the same path and
 * credentials as a ModuleConfiguration, a written configuration file or connection text. execute
 * runs one parameterised statement through the SQLite C API, directly on the file rather than
 * through a session connection.
 */
#include "host_file.h"

#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"

#include <sqlite3.h>
#include <stdexcept>

namespace testing_support {

HostFile::HostFile(const QList<Company>& companies) {
    // Without a usable temporary directory there is nowhere to put the file, so construction fails
    // at once.
    if (!directory_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    path_ = directory_.filePath(QStringLiteral("host.db"));
    // The file must exist before execute runs, because execute opens it without the create flag.
    hostdb::createDatabase(path_);
    QList<int> codes;
    for (const Company& company : companies) {
        execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (?, ?)"),
                {company.code, company.logo});
        codes.append(company.code);
    }
    // The user is registered with the collected codes once all rows exist; an empty company list
    // gives a user with no codes.
    hostdb::setUser(path_, UserName, Password, codes);
    hostdb::setRolePassword(path_, QString::fromLatin1(hostdb::ModuleRole), RolePassword);
}

// Driver, role password, user and password for this host, with the fifth field left empty.
session::ModuleConfiguration HostFile::configuration() const {
    return {QStringLiteral("QSQLITE"), RolePassword, UserName, Password, QString()};
}

QString HostFile::writeConfiguration() const {
    const QString file = path_ + QStringLiteral(".conf");
    // Only the driver and role password are written; the user, password and fifth field stay
    // empty.
    session::writeModuleConfiguration(file, {QStringLiteral("QSQLITE"), RolePassword, {}, {}, {}});
    return file;
}

// Lines end in CR LF, and the default company text is inserted as given, even when empty.
QString HostFile::connectionText(const QString& defaultCompany) const {
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(path_, UserName, Password, defaultCompany);
}

void HostFile::execute(const QString& sql, const QVariantList& values) const {
    sqlite3* db = nullptr;
    // Reports the SQLite error for the current handle, closes the handle and throws; the handle
    // may still be null when opening failed.
    const auto fail = [&db](const char* doing) {
        const std::string message = std::string(doing) + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    };
    // READWRITE without CREATE, so a missing file is an error here.
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        fail("open");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        fail("prepare");
    // SQLite numbers parameters from 1, hence i + 1. A null value binds NULL, a byte array a blob
    // and an int an integer; every other type, double included, binds its string form.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.isNull()) {
            sqlite3_bind_null(statement, i + 1);
        } else if (value.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(statement, i + 1, bytes.constData(), int(bytes.size()),
                              SQLITE_TRANSIENT);
        } else if (value.metaType().id() == QMetaType::Int) {
            sqlite3_bind_int(statement, i + 1, value.toInt());
        } else {
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. This is needed because the
            // temporary QByteArray holding them dies at the end of the statement.
            sqlite3_bind_text(statement, i + 1, value.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        }
    }
    // The statement is stepped once; a returned row counts as success and any further rows are not
    // read.
    const int result = sqlite3_step(statement);
    // Finalizing before the check releases the statement on both the success and the failure path.
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        fail("step");
    sqlite3_close(db);
}

} // namespace testing_support
