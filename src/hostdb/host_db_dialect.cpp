#include "hostdb/host_db_dialect.h"

#include "hostdb/host_database.h"
#include "session/column_description.h"
#include "session/database_error.h"
#include "session/dialect_for_driver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace hostdb {

using session::ColumnDescription;

namespace {

// The SQLite statement a query of the QSQLITE driver prepared; null before it is prepared.
sqlite3_stmt* statementOf(const QSqlQuery& query) {
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// Binds a value as the QSQLITE driver binds it.
int bindAsQtDoes(sqlite3_stmt* statement, int position, const QVariant& value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * 2),
                                   SQLITE_TRANSIENT);
    }
    }
}

// SQLite's message for a statement that failed, followed by the words the driver adds.
QString statementFailure(sqlite3_stmt* statement, const char* driverWords) {
    return QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))) + u' ' +
           QCoreApplication::translate("QSQLiteResult", driverWords);
}

// The rows of a select the driver executed. Its exec() has already stepped once: the statement
// is busy on the first row, or was reset when there was none.
class StatementRows : public session::ResultRows {
public:
    explicit StatementRows(sqlite3_stmt* statement) : statement_(statement) {}

    bool next() override {
        if (done_)
            return false;
        if (!started_) {
            started_ = true;
            done_ = !sqlite3_stmt_busy(statement_);
            return !done_;
        }
        const int status = sqlite3_step(statement_);
        if (status == SQLITE_ROW)
            return true;
        done_ = true;
        if (status == SQLITE_DONE) {
            sqlite3_reset(statement_);
            return false;
        }
        const QString failure = statementFailure(statement_, "Unable to fetch row");
        sqlite3_reset(statement_);
        throw session::DatabaseError(failure.toStdString());
    }

    // As the driver gives it: NULL as a null text, integers as 64 bits, texts that are not
    // valid UTF-8 as SQLite's own UTF-16 reading of them.
    QVariant value(int column) const override {
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(statement_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement_, column));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                              sqlite3_column_bytes(statement_, column));
        default:
            break;
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        const int size = sqlite3_column_bytes(statement_, column);
        if (QByteArrayView(bytes, size).isValidUtf8())
            return QString::fromUtf8(bytes, size);
        return QString(static_cast<const QChar*>(sqlite3_column_text16(statement_, column)),
                       sqlite3_column_bytes16(statement_, column) / qsizetype(sizeof(QChar)));
    }

private:
    sqlite3_stmt* statement_;
    bool started_ = false;
    bool done_ = false;
};

} // namespace

QString HostDbDialect::render(const QString& oracleText) const {
    return session::renderForHostDb(oracleText);
}

QVariant HostDbDialect::bindValue(const QVariant& value) const {
    static const QString isoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(value.toDateTime().toString(isoFormat));
    case QMetaType::QDate:
        return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                              : QVariant(value.toDate().startOfDay().toString(isoFormat));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return session::deliverValue(value, session::FieldType::Int32);
    case QMetaType::Float:
        return session::deliverValue(value, session::FieldType::Double);
    case QMetaType::QString:
        return value.toString().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : value;
    default:
        return value;
    }
}

ColumnDescription HostDbDialect::describeColumn(const QSqlQuery& query, int column) const {
    const QSqlField field = query.record().field(column);
    QString declaredType;
    if (sqlite3_stmt* statement = statementOf(query)) {
        if (const char* declared = sqlite3_column_decltype(statement, column))
            declaredType = QString::fromUtf8(declared);
    }
    return session::describeDeclaredType(field.name(), declaredType, field.metaType());
}

QString HostDbDialect::refuseDatabaseName(const QString& databaseName) const {
    if (QFileInfo(databaseName).isFile())
        return {};
    return QStringLiteral("The host database file \"%1\" does not exist.").arg(databaseName);
}

void HostDbDialect::prepareSession(QSqlDatabase& database) const {
    try {
        prepareConnection(database);
    } catch (const HostDatabaseError& error) {
        throw session::DatabaseError(error.what());
    }
}

void HostDbDialect::execBatch(QSqlQuery& query, const QStringList& parameters,
                              const QList<QVariantList>& columns) const {
    sqlite3_stmt* statement = statementOf(query);
    if (statement == nullptr) {
        SqlDialect::execBatch(query, parameters, columns);
        return;
    }
    QList<int> positions;
    for (const QString& parameter : parameters)
        positions.append(sqlite3_bind_parameter_index(statement, (u':' + parameter).toUtf8()));
    const qsizetype rows = columns.isEmpty() ? 0 : columns.first().size();
    for (qsizetype row = 0; row < rows; ++row) {
        sqlite3_reset(statement);
        int status = SQLITE_OK;
        for (qsizetype i = 0; i < positions.size() && status == SQLITE_OK; ++i)
            status = bindAsQtDoes(statement, positions[i], columns[i][row]);
        if (status == SQLITE_OK)
            status = sqlite3_step(statement);
        if (status != SQLITE_DONE && status != SQLITE_ROW) {
            // The words Qt's own batch fails with, after SQLite's.
            const QString failure = statementFailure(statement, "Unable to execute statement");
            sqlite3_reset(statement);
            throw session::DatabaseError(failure.toStdString());
        }
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::unique_ptr<session::ResultRows> HostDbDialect::resultRows(QSqlQuery& query) const {
    if (sqlite3_stmt* statement = statementOf(query))
        return std::make_unique<StatementRows>(statement);
    return SqlDialect::resultRows(query);
}

void HostDbDialect::beginSnapshot(QSqlDatabase& database) const {
    if (!database.transaction())
        throw session::DatabaseError(database.lastError().text().toStdString());
    // SQLite takes a read snapshot per attached name at its first read; one statement reading
    // them all takes them together instead of at each dataset's own moment.
    QSqlQuery query(database);
    if (!query.exec(QString::fromLatin1(snapshotStatement()))) {
        const QString failure = query.lastError().text();
        database.rollback();
        throw session::DatabaseError(failure.toStdString());
    }
}

void registerHostDbDialect() {
    // Without its memory statistics SQLite takes no process-wide lock on every allocation, which
    // the host functions' texts make several per row. It can be told only before its first use;
    // a program that used it earlier keeps the statistics and runs as before.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    session::registerDialect(QStringLiteral("QSQLITE"),
                             [] { return std::make_unique<HostDbDialect>(); });
}

} // namespace hostdb
