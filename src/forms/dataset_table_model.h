// A grid's view of an in-memory client dataset: each view column bound to a field (or to none),
// one optional check-box column, and a text colour per record chosen by the grid's owner.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <functional>

namespace session {
class ClientDataset;
}

namespace forms {

// A field value as a grid shows it, and as the search dialogs return it: null is empty, a date
// follows the short date pattern (with the time when it has one), a whole number has no decimals.
QString fieldDisplayText(const QVariant& value);

class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Unbound = -1;

    explicit DatasetTableModel(session::ClientDataset& dataset, QObject* parent = nullptr);

    // Field index per view column (Unbound for none); a header text of its own replaces the
    // field's name.
    void setColumnFields(const QList<int>& fieldOfColumn);
    int fieldOfColumn(int column) const;
    void setHeaderText(int column, const QString& text);
    // The column shows its value as a check box, ticked when the value reads "1"; ticking
    // writes 1 or 0 into the dataset in memory.
    void setCheckColumn(int column) { checkColumn_ = column; }
    void setTextColor(std::function<QColor(int record)> textColor) {
        textColor_ = std::move(textColor);
    }

    // Runs change (which reopens or refills the dataset) inside a model reset.
    void reset(const std::function<void()>& change);
    // Tells the views that the values of every record may have changed.
    void refreshAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    session::ClientDataset& dataset_;
    QList<int> fieldOfColumn_;
    QHash<int, QString> headerTexts_;
    int checkColumn_ = -1;
    std::function<QColor(int)> textColor_;
};

} // namespace forms
