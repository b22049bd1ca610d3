/*
 * Writes users, role passwords, company permissions and a clock-offset setting into an existing
 * host file. Each function opens its own connection to the file. createCredentials reads the
 * company codes, closes that connection, then calls setRolePassword and setUser, which each open
 * the file again.
 */
#include "hostdb/host_admin.h"

#include "hostdb/host_schema.h"
#include "hostdb/password_hash.h"
#include "hostdb/sqlite_handle.h"

namespace hostdb {

namespace {

// Without SQLITE_OPEN_CREATE, a file that does not exist fails to open rather than being created
// empty.
constexpr int openExisting = SQLITE_OPEN_READWRITE;

} // namespace

void setUser(const QString& file, const QString& userName, const QString& password,
             const QList<int>& companies) {
    SqliteFile database(file, openExisting);
    const QString name = userName.toUpper();
    const PasswordHash hash = hashPassword(password);
    // The user row, the removal of its old grants and the new grants commit together.
    database.exec("BEGIN;");
    Statement(database.handle(),
              "INSERT OR REPLACE INTO HOST_USUARIO (NOME_USUARIO, SAL, HASH_SENHA) VALUES (?,?,?)")
        .bind(1, name)
        .bind(2, hash.salt)
        .bind(3, hash.hash)
        .run();
    // Clearing first makes the companies list replace the user's earlier grants rather than add to
    // them.
    Statement(database.handle(), "DELETE FROM HOST_PERMISSAO_EMPRESA WHERE NOME_USUARIO = ?")
        .bind(1, name)
        .run();
    Statement grant(
        database.handle(),
        "INSERT INTO HOST_PERMISSAO_EMPRESA (NOME_USUARIO, CODIGO_EMPRESA) VALUES (?,?)");
    for (const int company : companies) {
        grant.bind(1, name).bind(2, company).run();
    }
    database.exec("COMMIT;");
}

void setRolePassword(const QString& file, const QString& role, const QString& password) {
    SqliteFile database(file, openExisting);
    const PasswordHash hash = hashPassword(password);
    Statement(database.handle(),
              "INSERT OR REPLACE INTO HOST_ROLE (NOME_ROLE, SAL, HASH_SENHA) VALUES (?,?,?)")
        .bind(1, role.toUpper())
        .bind(2, hash.salt)
        .bind(3, hash.hash)
        .run();
}

void setServerClockOffset(const QString& file, qint64 seconds) {
    SqliteFile database(file, openExisting);
    // INSERT OR REPLACE overwrites any earlier offset; the seconds are stored as decimal text, so
    // -3600 becomes "-3600".
    Statement(database.handle(),
              "INSERT OR REPLACE INTO HOST_CONFIGURACAO (CHAVE, VALOR) VALUES (?,?)")
        .bind(1, QString::fromLatin1(ClockOffsetSetting))
        .bind(2, QString::number(seconds))
        .run();
}

HostCredentials createCredentials(const QString& file, const QString& userName) {
    QList<int> companies;
    {
        // The block closes this connection before the calls below reopen the file.
        SqliteFile database(file, openExisting);
        Statement query(database.handle(),
                        "SELECT CODIGO_EMPRESA FROM EMPRESA ORDER BY CODIGO_EMPRESA");
        while (query.step()) {
            companies.append(static_cast<int>(query.integer(0)));
        }
    }
    // The query orders the codes ascending, so codes 3 and 7 give a default company of 3; an empty
    // list gives 0.
    HostCredentials credentials{userName.toUpper(), randomPassword(), randomPassword(),
                                companies.isEmpty() ? 0 : companies.first()};
    setRolePassword(file, QString::fromLatin1(ModuleRole), credentials.rolePassword);
    setUser(file, credentials.userName, credentials.password, companies);
    return credentials;
}

} // namespace hostdb
