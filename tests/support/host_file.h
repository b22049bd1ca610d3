// A temporary stand-in host database with one user and the module role, for tests.
#pragma once

#include "session/module_configuration.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace testing_support {

struct Company {
    int code = 0;
    QVariant logo; // bytes of LOGOTIPO, or a null QVariant
};

class HostFile {
public:
    static inline const QString UserName = QStringLiteral("OPERADOR");
    static inline const QString Password = QStringLiteral("senha-do-operador-31");
    static inline const QString RolePassword = QStringLiteral("Papel-Secreto-4711");

    explicit HostFile(const QList<Company>& companies = {});

    const QString& path() const { return path_; }
    // driver QSQLITE and the role password; the credentials of the command line as well.
    session::ModuleConfiguration configuration() const;
    // Writes an INI file of the module configuration beside the host file and returns its path.
    QString writeConfiguration() const;
    // The connection text the host passes to DBSyncXE, lines separated by CR LF.
    QString connectionText(const QString& defaultCompany) const;

    // Runs sql on the file itself, outside any host session: statements without values, or one
    // statement whose ?s take the values. Raises hostdb::HostDatabaseError on an error.
    void execute(const QString& sql, const QVariantList& values = {}) const;

private:
    QTemporaryDir directory_;
    QString path_;
};

} // namespace testing_support
