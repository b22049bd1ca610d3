/*
 * Keeps a statement's result rows in memory and lets them be walked like a table. order_ lists row
 * indexes sorted by the index fields and is extended on each fetch or append; a dataset given a
 * master only exposes range_, the slice of order_ whose leading index fields equal the master's
 * current record. That slice and position_ are recomputed lazily in syncWithMaster, which compares
 * the generation_ and moves_ counters with the values it saw last. Every navigation call bumps
 * moves_ so that detail datasets resync, and every change to rows, order or master bumps
 * generation_.
 */
#include "session/client_dataset.h"

#include "session/column_description.h"
#include "session/database_error.h"
#include "session/sql_query.h"
#include "session/statement_progress.h"
#include "values/numeric_value.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>

namespace session {

namespace {

// Dates and date-times are both compared as QDateTime, so a QDate compares as that day's start.
bool isTime(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate;
}

template <typename T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The value a QVariant of type T holds, read in place.
template <typename T> const T& held(const QVariant& v) {
    // Reads without checking the type: callers must have checked typeId() first, as
    // compareFieldValues does.
    return *static_cast<const T*>(v.constData());
}

} // namespace

int compareFieldValues(const QVariant& a, const QVariant& b) {
    // Sorting a day's readings compares two values of one type most of the time: read them in
    // place instead of converting (integers still compare as doubles, as every number does).
    if (a.typeId() == b.typeId() && !a.isNull() && !b.isNull()) {
        switch (a.typeId()) {
        case QMetaType::Double:
            return threeWay(held<double>(a), held<double>(b));
        case QMetaType::LongLong:
            return threeWay(double(held<qlonglong>(a)), double(held<qlonglong>(b)));
        case QMetaType::Int:
            return threeWay(held<int>(a), held<int>(b));
        case QMetaType::QString:
            return threeWay(held<QString>(a), held<QString>(b));
        default:
            break;
        }
    }
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (values::isNumeric(a) && values::isNumeric(b))
        return threeWay(a.toDouble(), b.toDouble());
    if (isTime(a) && isTime(b))
        return threeWay(a.toDateTime(), b.toDateTime());
    return threeWay(a.toString(), b.toString());
}

ClientDataset::ClientDataset(QString name) : name_(std::move(name)) {}

// Names match case-insensitively, so "Data" replaces an earlier "DATA"'s value and keeps its first
// spelling and place in the binding order.
void ClientDataset::setParam(const QString& name, const QVariant& value) {
    for (auto& param : params_) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    }
    params_.append({name, value});
}

// Closing first drops the old rows and order, and read() then replaces the field definitions with
// the statement's columns.
void ClientDataset::open(DBXConnection& connection) {
    close();
    read(connection, false);
}

void ClientDataset::openMore(DBXConnection& connection) {
    if (!active_)
        throw ProgramError(
            QStringLiteral("%1: rows added to a closed dataset").arg(name_).toStdString());
    read(connection, true);
}

// Fields are taken from the statement only on a fresh open; an added read must deliver the same
// number of columns so that its rows fit the existing fields.
void ClientDataset::read(DBXConnection& connection, bool addingRows) {
    SqlQuery query(connection, commandText_);
    for (const auto& param : params_)
        query.bind(param.first, param.second);
    query.exec();
    if (!addingRows) {
        setFields(query.columns());
        active_ = true;
    } else if (query.columns().size() != fields_.size()) {
        throw ProgramError(QStringLiteral("%1: the statement delivers %2 fields, not %3")
                               .arg(name_)
                               .arg(query.columns().size())
                               .arg(fields_.size())
                               .toStdString());
    }
    fetch(query, connection);
}

// When StatementProgress::rowFetched reports false the loop stops, keeping the row just read and
// every earlier one; the order is merged either way.
void ClientDataset::fetch(SqlQuery& query, DBXConnection& connection) {
    while (query.next()) {
        QVariantList row;
        row.reserve(fields_.size());
        for (int i = 0; i < fields_.size(); ++i)
            row.append(query.value(i));
        rows_.append(std::move(row));
        if (!StatementProgress::rowFetched(connection))
            break;
    }
    mergeOrder();
}

void ClientDataset::close() {
    reset();
    // A closed dataset holds no memory for its rows: a big day's rows are given back.
    rows_.squeeze();
    order_.squeeze();
    active_ = false;
}

// Bumping generation_ makes the next syncWithMaster recompute the range and return to the first
// record. Fields and parameters are kept.
void ClientDataset::reset() {
    rows_.clear();
    order_.clear();
    ++generation_;
}

// The dataset is left closed; createDataSet must follow before records can be appended.
void ClientDataset::setFieldDefinitions(const QList<ColumnDescription>& fields) {
    close();
    setFields(fields);
}

void ClientDataset::setFields(const QList<ColumnDescription>& fields) {
    fields_ = fields;
    settings_ = QList<FieldSettings>(fields_.size());
}

// The result is an empty, active dataset on the current fields, ready for appendRecord.
void ClientDataset::createDataSet() {
    reset();
    active_ = true;
    rebuildOrder();
}

// Surplus values are dropped and missing ones become nulls. A non-null value in a sized text field
// is cut to that size, so size 3 turns "ABCDE" into "ABC".
void ClientDataset::appendRecord(const QVariantList& values) {
    if (!active_)
        throw ProgramError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                               .arg(name_)
                               .toStdString());
    QVariantList row = values.mid(0, fields_.size());
    while (row.size() < fields_.size())
        row.append(QVariant());
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].delivered == FieldType::Text && fields_[i].size > 0 && !row[i].isNull())
            row[i] = row[i].toString().left(fields_[i].size);
    }
    rows_.append(std::move(row));
    mergeOrder();
    // Like a posted append, the new record becomes the current one.
    ++moves_;
    syncWithMaster();
    // If the new row lies outside the current master range, find returns the range end and the
    // dataset then has no current record.
    const auto at = std::find(order_.begin() + range_.begin, order_.begin() + range_.end,
                              int(rows_.size() - 1));
    position_ = at - order_.begin();
}

// The result is -1 when no field has the name; columnsOf turns that into an error.
int ClientDataset::fieldIndex(const QString& name) const {
    // A dataset has a few dozen fields: comparing their names finds one sooner than folding and
    // hashing the name asked for. Of two fields of one name, the later one is found.
    for (qsizetype i = fields_.size() - 1; i >= 0; --i) {
        if (sameColumnName(fields_[i].name, name))
            return int(i);
    }
    return -1;
}

QList<int> ClientDataset::columnsOf(const QStringList& fieldNames) const {
    QList<int> columns;
    for (const QString& fieldName : fieldNames) {
        const int column = fieldIndex(fieldName);
        if (column < 0)
            throw ProgramError(
                QStringLiteral("%1: Field '%2' not found").arg(name_, fieldName).toStdString());
        columns.append(column);
    }
    return columns;
}

// An inactive dataset is sorted later, when createDataSet or a fetch builds its order.
void ClientDataset::setIndexFieldNames(const QStringList& fieldNames) {
    indexFieldNames_ = fieldNames;
    if (active_)
        rebuildOrder();
}

// The generation bump forces the next access to recompute the range against the new master.
void ClientDataset::setMasterSource(const ClientDataset* master, const QStringList& masterFields) {
    master_ = master;
    masterFields_ = master ? masterFields : QStringList();
    ++generation_;
}

void ClientDataset::rebuildOrder() {
    order_.clear();
    mergeOrder();
}

// Only indexes from firstNew on are new, and the older part must already be sorted. For example,
// with order_ [0,1] holding keys 5 and 9, a new row 2 with key 7 comes before row 1, so the merge
// gives [0,2,1]. Without index fields the load order stays as it is.
void ClientDataset::mergeOrder() {
    const qsizetype firstNew = order_.size();
    order_.resize(rows_.size());
    std::iota(order_.begin() + firstNew, order_.end(), int(firstNew));
    if (!indexFieldNames_.isEmpty() && rows_.size() > firstNew) {
        const QList<int> columns = columnsOf(indexFieldNames_);
        const auto before = [&](int a, int b) {
            for (int column : columns) {
                const int c = compareFieldValues(rows_[a][column], rows_[b][column]);
                if (c != 0)
                    return c < 0;
            }
            return false;
        };
        // Both steps are stable: records that compare equal keep their load order. Rows mostly
        // arrive in the index's order already (the statements order them, and later fetches
        // follow earlier ones), which a check finds in one comparison per row.
        const auto newRows = order_.begin() + firstNew;
        if (!std::is_sorted(newRows, order_.end(), before))
            std::stable_sort(newRows, order_.end(), before);
        if (firstNew > 0 && before(*newRows, *(newRows - 1)))
            std::inplace_merge(order_.begin(), newRows, order_.end(), before);
    }
    ++generation_;
}

void ClientDataset::scrolled() {
    if (afterScroll)
        afterScroll();
}

// Declared const but updates the cached range and position. With a master, partition_point needs
// order_ sorted by index fields that begin with the master fields. For example, detail keys
// 3,7,7,9 and master key 7 give range {1,3}, with position at 1.
void ClientDataset::syncWithMaster() const {
    if (!master_) {
        if (syncedGeneration_ != generation_) {
            range_ = {0, order_.size()};
            position_ = 0;
            syncedGeneration_ = generation_;
        }
        return;
    }
    if (master_->moves_ == syncedMasterMoves_ && master_->generation_ == syncedMasterGeneration_ &&
        syncedGeneration_ == generation_)
        return;
    const int masterRow = master_->currentRow();
    syncedMasterMoves_ = master_->moves_;
    syncedMasterGeneration_ = master_->generation_;
    syncedGeneration_ = generation_;
    range_ = {};
    position_ = 0;
    // A master with no current record, or a detail with no rows, leaves an empty range.
    if (masterRow < 0 || order_.isEmpty())
        return;
    if (indexFieldNames_.size() < masterFields_.size())
        throw ProgramError(QStringLiteral("%1: the index fields must begin with the master fields")
                               .arg(name_)
                               .toStdString());
    const QList<int> detailColumns = columnsOf(indexFieldNames_.mid(0, masterFields_.size()));
    const QList<int> masterColumns = master_->columnsOf(masterFields_);
    QVariantList key;
    for (int column : masterColumns)
        key.append(master_->rows_[masterRow][column]);
    const auto compareToKey = [&](int row) {
        for (qsizetype i = 0; i < detailColumns.size(); ++i) {
            const int c = compareFieldValues(rows_[row][detailColumns[i]], key[i]);
            if (c != 0)
                return c;
        }
        return 0;
    };
    const auto lower = std::partition_point(order_.begin(), order_.end(),
                                            [&](int row) { return compareToKey(row) < 0; });
    const auto upper =
        std::partition_point(lower, order_.end(), [&](int row) { return compareToKey(row) == 0; });
    range_ = {lower - order_.begin(), upper - order_.begin()};
    position_ = range_.begin;
}

int ClientDataset::currentRow() const {
    syncWithMaster();
    // The result is -1 once the position has reached the end of the range.
    return position_ < range_.end ? order_[position_] : -1;
}

int ClientDataset::recordCount() const {
    syncWithMaster();
    return int(range_.end - range_.begin);
}

void ClientDataset::first() {
    // Bumping moves_ lets detail datasets of this one notice the move and resync.
    ++moves_;
    syncWithMaster();
    position_ = range_.begin;
    scrolled();
}

void ClientDataset::next() {
    ++moves_;
    syncWithMaster();
    // next() can step onto the range end, where atEnd() becomes true, but never past it.
    if (position_ < range_.end)
        ++position_;
    scrolled();
}

void ClientDataset::seek(int record) {
    ++moves_;
    syncWithMaster();
    // Out-of-range numbers are clamped rather than refused. With range {1,3}, seek(5) lands on 3,
    // which is at the end, and seek(-2) lands on 1.
    position_ = std::clamp<qsizetype>(range_.begin + record, range_.begin, range_.end);
    scrolled();
}

bool ClientDataset::atEnd() const {
    syncWithMaster();
    return position_ >= range_.end;
}

QVariant ClientDataset::value(int column) const {
    const int row = currentRow();
    if (row < 0 || column < 0 || column >= fields_.size())
        return {};
    return rows_[row][column];
}

QVariant ClientDataset::field(const QString& name) const {
    return value(fieldIndex(name));
}

// The scan starts at the beginning of the range and stops at the first equal value. An unknown
// field raises an error, and on a miss afterScroll is not called.
bool ClientDataset::locate(const QString& fieldName, const QVariant& value) {
    const int column = columnsOf({fieldName}).first();
    ++moves_;
    syncWithMaster();
    for (qsizetype at = range_.begin; at < range_.end; ++at) {
        if (compareFieldValues(rows_[order_[at]][column], value) == 0) {
            position_ = at;
            scrolled();
            return true;
        }
    }
    return false;
}

int ClientDataset::recNo() const {
    syncWithMaster();
    // The result is zero-based within the master's range, not within all rows.
    return position_ < range_.end ? int(position_ - range_.begin) : -1;
}

// Unlike seek, a record outside the range raises an error instead of being clamped.
void ClientDataset::moveTo(int record) {
    ++moves_;
    syncWithMaster();
    if (record < 0 || record >= range_.end - range_.begin)
        throw ProgramError(QStringLiteral("%1: there is no record %2 (it has %3)")
                               .arg(name_)
                               .arg(record)
                               .arg(range_.end - range_.begin)
                               .toStdString());
    position_ = range_.begin + record;
    scrolled();
}

// Reads by record number within the range without moving the current record.
QVariant ClientDataset::valueAt(int record, int column) const {
    syncWithMaster();
    if (record < 0 || record >= range_.end - range_.begin || column < 0 || column >= fields_.size())
        return {};
    return rows_[order_[range_.begin + record]][column];
}

void ClientDataset::setValueAt(int record, int column, const QVariant& value) {
    syncWithMaster();
    if (record < 0 || record >= range_.end - range_.begin || column < 0 || column >= fields_.size())
        throw ProgramError(QStringLiteral("%1: there is no record %2 with a field %3")
                               .arg(name_)
                               .arg(record)
                               .arg(column)
                               .toStdString());
    // order_ is not re-sorted and generation_ is not bumped here, so a changed index field keeps
    // its old place in the order.
    rows_[order_[range_.begin + record]][column] = value;
}

} // namespace session
