// An in-memory dataset: every row of a query copied at open (or rows appended in memory), walked
// record by record, optionally ordered by index fields and restricted to a master's current record.
#pragma once

#include "session/field_type.h"

#include <QFlags>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace session {

class DBXConnection;
class SqlQuery;

// Provider flags of a field: which fields a provider's update statements write, compare and key on.
enum ProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

class ClientDataset {
public:
    explicit ClientDataset(QString name = {});
    ClientDataset(const ClientDataset&) = delete;
    ClientDataset& operator=(const ClientDataset&) = delete;

    const QString& name() const { return name_; }

    // The statement behind the dataset (Oracle text) and its parameters, kept between opens.
    void setCommandText(const QString& oracleText) { commandText_ = oracleText; }
    // Parameter names match without regard to case; setting a name again replaces its value.
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { params_.clear(); }

    // Runs the statement with the current parameters and copies every row; closes first. Rows
    // are fetched one by one, each told to session::StatementProgress, which may stop them.
    void open(DBXConnection& connection);
    // Runs the statement again with the current parameters and adds its rows to the open
    // dataset, in index order (after the records that equal them); the statement delivers the
    // dataset's fields. The current record goes back to the first.
    void openMore(DBXConnection& connection);
    void close();

    // Called after every move of the current record (first, next, seek, moveTo, locate).
    std::function<void()> afterScroll;
    bool isActive() const { return active_; }

    // In-memory use: replace the field list, then open the dataset empty and append records.
    void setFieldDefinitions(const QList<ColumnDescription>& fields);
    void createDataSet();
    // One value per field, in field order; a text longer than its field's size is cut.
    void appendRecord(const QVariantList& values);

    const QList<ColumnDescription>& fields() const { return fields_; }
    // Position of a field by name (case ignored), -1 when the dataset has no such field.
    int fieldIndex(const QString& name) const;

    // Settings of a field by position; a new field list starts every field at pfInUpdate and
    // pfInWhere, not required.
    ProviderFlags providerFlags(int field) const { return settings_.at(field).providerFlags; }
    void setProviderFlags(int field, ProviderFlags flags) {
        settings_[field].providerFlags = flags;
    }
    bool isRequired(int field) const { return settings_.at(field).required; }
    void setRequired(int field, bool required) { settings_[field].required = required; }

    // Orders the records by these fields, ascending, nulls first; ties keep their load order.
    void setIndexFieldNames(const QStringList& fieldNames);
    // Makes this dataset a detail of master: at each master record only the records whose
    // first index fields equal masterFields of the master's current record are visible.
    void setMasterSource(const ClientDataset* master, const QStringList& masterFields);

    // Navigation over the visible records (same shape as a report data source).
    int recordCount() const;
    void first();
    void next();
    // Makes visible record `record` (from 0) current; past the last one: at the end.
    void seek(int record);
    bool atEnd() const;
    // Value of a field of the current record; an invalid QVariant when there is no such field
    // or no current record.
    QVariant field(const QString& name) const;
    QVariant value(int column) const;
    // Moves to the first visible record whose field equals value exactly; false when none.
    bool locate(const QString& fieldName, const QVariant& value);

    // Random access for grids, by position among the visible records (0-based).
    int recNo() const; // -1 when there is no current record
    void moveTo(int record);
    QVariant valueAt(int record, int column) const; // invalid QVariant outside the records
    // Edits one value of a record in memory (never written back to the database).
    void setValueAt(int record, int column, const QVariant& value);

private:
    struct Range {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct FieldSettings {
        ProviderFlags providerFlags = ProviderFlags(pfInUpdate) | pfInWhere;
        bool required = false;
    };
    void setFields(const QList<ColumnDescription>& fields);
    // Runs the statement with the parameters bound and fetches its rows: the dataset's first
    // rows, or rows added to those it holds (the statement must then deliver the same fields).
    void read(DBXConnection& connection, bool addingRows);
    void fetch(SqlQuery& query, DBXConnection& connection);
    void reset();
    void rebuildOrder();
    // Orders the rows added since the order was last made among those before them.
    void mergeOrder();
    void scrolled();
    void syncWithMaster() const;
    int currentRow() const;
    QList<int> columnsOf(const QStringList& fieldNames) const;

    QString name_;
    QString commandText_;
    QList<QPair<QString, QVariant>> params_;
    QList<ColumnDescription> fields_;
    QList<FieldSettings> settings_;
    QList<QVariantList> rows_;
    QList<int> order_; // row numbers in index order
    QStringList indexFieldNames_;
    const ClientDataset* master_ = nullptr;
    QStringList masterFields_;
    bool active_ = false;
    quint64 generation_ = 0; // changes whenever the records or their order change
    quint64 moves_ = 0;      // changes whenever the current record may change

    // The visible range follows the master's current record, refreshed lazily after it moves.
    mutable Range range_;
    mutable qsizetype position_ = 0;
    mutable quint64 syncedMasterMoves_ = ~quint64(0);
    mutable quint64 syncedMasterGeneration_ = 0;
    mutable quint64 syncedGeneration_ = 0;
};

// Ordering of two field values: nulls first, numbers by value, date-times by time, else text.
int compareFieldValues(const QVariant& a, const QVariant& b);

} // namespace session
