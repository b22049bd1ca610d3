/*
 * Builds a host database file in a temporary directory for tests. It creates the schema, inserts
 * the given companies and grants one user exactly those company codes. It then sets the module
 * role's password. The other methods give the configuration, an INI file and the connection text
 * that point a session at this file. execute opens the file directly on each call, outside any
 * session.
 */
#include "host_file.h"

#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"
#include "hostdb/sqlite_handle.h"

#include <stdexcept>

namespace testing_support {

HostFile::HostFile(const QList<Company>& companies) {
    // A temporary directory that could not be created leaves nowhere to put the file, so
    // construction fails with an exception.
    if (!directory_.isValid())
        throw std::runtime_error("cannot create a temporary directory");
    path_ = directory_.filePath(QStringLiteral("host.db"));
    hostdb::createDatabase(path_);
    QList<int> codes;
    for (const Company& company : companies) {
        // One row per company with its code and its logo; a null QVariant logo is bound as NULL.
        execute(QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (?, ?)"),
                {company.code, company.logo});
        codes.append(company.code);
    }
    // The user is allowed just the codes inserted above; with no companies the list is empty.
    hostdb::setUser(path_, UserName, Password, codes);
    hostdb::setRolePassword(path_, QString::fromLatin1(hostdb::ModuleRole), RolePassword);
}

session::ModuleConfiguration HostFile::configuration() const {
    return {QStringLiteral("QSQLITE"), RolePassword, UserName, Password, QString()};
}

QString HostFile::writeConfiguration() const {
    const QString file = path_ + QStringLiteral(".conf");
    // The INI written beside the host file holds only the driver and the role password; the
    // remaining fields are empty.
    session::writeModuleConfiguration(file, {QStringLiteral("QSQLITE"), RolePassword, {}, {}, {}});
    return file;
}

QString HostFile::connectionText(const QString& defaultCompany) const {
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(path_, UserName, Password, defaultCompany);
}

void HostFile::execute(const QString& sql, const QVariantList& values) const {
    hostdb::SqliteFile file(path_, SQLITE_OPEN_READWRITE);
    // A test's rows need not survive a crash of the machine: no waiting for the disk.
    file.exec("PRAGMA synchronous = OFF");
    const QByteArray text = sql.toUtf8();
    // Without values the text is run as it stands, so it may hold several statements.
    if (values.isEmpty()) {
        file.exec(text.constData());
        return;
    }
    hostdb::Statement statement(file.handle(), text.constData());
    // SQLite numbers parameters from 1, so position 1 takes values[0].
    for (int position = 1; position <= values.size(); ++position) {
        const QVariant& value = values.at(position - 1);
        // Null is bound as NULL, a QByteArray as bytes, an Int as an integer; any other type, a
        // double say, is bound as its string form.
        if (value.isNull())
            statement.bindNull(position);
        else if (value.metaType().id() == QMetaType::QByteArray)
            statement.bind(position, value.toByteArray());
        else if (value.metaType().id() == QMetaType::Int)
            statement.bind(position, value.toInt());
        else
            statement.bind(position, value.toString());
    }
    statement.run();
}

} // namespace testing_support
