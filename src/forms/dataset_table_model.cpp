/*
 * Presents a ClientDataset to Qt views: each cell reads the value of its row's record and its
 * column's mapped field, formatted by fieldDisplayText. Header overrides, the check column and the
 * colour callback live in the model, while values are read from and written to the dataset
 * directly. Dataset changes that add or remove records must go through reset() so that views
 * reload.
 */
#include "forms/dataset_table_model.h"

#include "session/client_dataset.h"
#include "session/short_date_pattern.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace forms {

// Null or invalid values show as empty; a date-time at midnight shows only the date, otherwise the
// date and HH:mm:ss. A whole double below 1e15 shows without decimals (3.0 gives "3"); any other
// number shows 15 significant digits in the locale's notation.
QString fieldDisplayText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        const QString date = session::shortDateText(moment.date());
        return moment.time() == QTime(0, 0) ? date : date + u' ' + moment.toString(u"HH:mm:ss");
    }
    case QMetaType::QDate:
        return session::shortDateText(value.toDate());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QLocale().toString(number, 'g', 15);
    }
    default:
        return value.toString();
    }
}

DatasetTableModel::DatasetTableModel(session::ClientDataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset) {}

// Header overrides are dropped because the columns may now stand for other fields.
void DatasetTableModel::setColumnFields(const QList<int>& fieldOfColumn) {
    beginResetModel();
    fieldOfColumn_ = fieldOfColumn;
    headerTexts_.clear();
    endResetModel();
}

int DatasetTableModel::fieldOfColumn(int column) const {
    return column >= 0 && column < fieldOfColumn_.size() ? fieldOfColumn_[column] : Unbound;
}

void DatasetTableModel::setHeaderText(int column, const QString& text) {
    headerTexts_.insert(column, text);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// The reset is ended even when change throws, so the views are never left inside a reset; the
// error goes on to the caller.
void DatasetTableModel::reset(const std::function<void()>& change) {
    beginResetModel();
    try {
        change();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void DatasetTableModel::refreshAll() {
    // With no rows there is no valid last index to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    // An inactive dataset shows no rows; a valid parent is a cell, and cells have no children.
    return parent.isValid() || !dataset_.isActive() ? 0 : dataset_.recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fieldOfColumn_.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    const int field = fieldOfColumn(index.column());
    if (!index.isValid() || field == Unbound)
        return {};
    const QVariant value = dataset_.valueAt(index.row(), field);
    // The check column gives only its check state, no text. The value is compared through its
    // display text, so 1, 1.0 and "1" all tick.
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return fieldDisplayText(value) == QLatin1StringView("1") ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return fieldDisplayText(value);
    case Qt::ForegroundRole:
        // Without a callback the view's default colour is used.
        return textColor_ ? QVariant(textColor_(index.row())) : QVariant();
    default:
        return {};
    }
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = fieldOfColumn(index.column());
    // Only the check column's check state is editable.
    if (index.column() != checkColumn_ || role != Qt::CheckStateRole || field == Unbound)
        return false;
    const bool ticked = value.value<Qt::CheckState>() == Qt::Checked;
    dataset_.setValueAt(index.row(), field, ticked ? 1 : 0);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == checkColumn_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QString(); // the row indicator: no numbers, the current row is highlighted
    if (const auto own = headerTexts_.constFind(section); own != headerTexts_.cend())
        return *own;
    const int field = fieldOfColumn(section);
    // A field index past the dataset's fields gives no header.
    return field == Unbound || field >= dataset_.fields().size()
               ? QVariant()
               : QVariant(dataset_.fields().at(field).name);
}

} // namespace forms
