/*
 * Runs a modal dialog that lists the rows of a caller's query and returns one column of the row
 * the user confirms. Open wraps the query as a derived table, opens it with no parameters and, in
 * word-search style, fills the search panel's column and operator lists before exec. A search
 * rebuilds the statement's WHERE line from the panel and keeps its value in searchValue_; a header
 * click changes the ORDER BY. Each later reopening binds that value again, so order and search
 * hold together for the rest of the call.
 */
#include "forms/pesquisa_global7.h"

#include "forms/busy_cursor.h"
#include "forms/dataset_table_model.h"
#include "forms/search_panel.h"
#include "session/database_error.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace forms {

namespace {

// Compared case-insensitively: a ROWID column is hidden in the grid and dropped from the list of
// search columns.
constexpr QLatin1StringView RowIdField("ROWID");

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(session::DBXConnection& connection, QWidget* parent)
    : SearchDialogFrame(connection, QStringLiteral("F_PesquisaGlobal7"), parent) {
    resize(506, 360);
    Panel1->setFixedHeight(54);
    DBGrid1 = grid();
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TF_PesquisaGlobal7::DBGrid1TitleClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TF_PesquisaGlobal7::DBGrid1DblClick);
}

QVariant TF_PesquisaGlobal7::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    const ClosesDataset closes{cdsMain};
    cdsMain.close();
    // The caller's SQL becomes a derived table, so the ORDER BY and the search's WHERE line are
    // applied to its result columns.
    statement_.reset({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")")});
    if (!OrderField.trimmed().isEmpty())
        statement_.appendLine(QStringLiteral("ORDER BY ") + quotedColumnName(OrderField.trimmed()));
    // Cleared so that a search value from an earlier call is not bound into this call's first
    // opening.
    searchValue_ = QVariant();
    reopen({});
    DBGrid1->resizeColumnsToContents();

    const bool wordSearch = Style == pgStyle::pgWordSearch;
    showSearchPanel(wordSearch);
    if (wordSearch) {
        QStringList names;
        for (const auto& field : cdsMain.fields())
            names.append(field.name);
        Panel1->fillColumns(names);
        // DefaultField is chosen before ROWID is removed, so it counts ROWID; for example
        // DefaultField 3 picks the third result column.
        Panel1->ComboBox1->setCurrentIndex(DefaultField - 1);
        // Only the last ROWID column is removed from the list, though cdsMainAfterOpen hides every
        // ROWID column in the grid.
        const int rowId = int(names.lastIndexOf(RowIdField, Qt::CaseInsensitive));
        if (rowId >= 0) {
            // After removeItem the combo box would pick a neighbouring entry, so a removed ROWID
            // selection is turned into no selection at all.
            const bool wasCurrent = Panel1->ComboBox1->currentIndex() == rowId;
            Panel1->ComboBox1->removeItem(rowId);
            if (wasCurrent)
                Panel1->ComboBox1->setCurrentIndex(-1);
        }
        Panel1->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Read by showEvent: 1 puts the focus in the word box, 0 puts it in the grid.
    Tag = wordSearch ? 1 : 0;

    if (exec() != QDialog::Accepted)
        return {};
    // ResultField is 1-based, so 1 reads field 0; the range check happens only after the user
    // confirms.
    const int field = ResultField - 1;
    if (field < 0 || field >= cdsMain.fields().size())
        throw session::ModuleError(
            QStringLiteral("List index out of bounds (%1)").arg(field).toStdString());
    const int record = currentRecord();
    // With no current record, for example on an empty result, the caller gets a null QVariant,
    // just as on cancel.
    return record < 0 ? QVariant() : cdsMain.valueAt(record, field);
}

void TF_PesquisaGlobal7::cdsMainAfterOpen() {
    const auto& fields = cdsMain.fields();
    // Columns are rebound as column i showing field i only when their count differs from the field
    // count; when the counts match, the existing binding stays.
    if (gridModel()->columnCount() != fields.size()) {
        QList<int> fieldOfColumn;
        for (int i = 0; i < fields.size(); ++i)
            fieldOfColumn.append(i);
        gridModel()->setColumnFields(fieldOfColumn);
    }
    // The position of the field is used as the column index, which relies on the one-to-one
    // binding above.
    for (int i = 0; i < fields.size(); ++i)
        DBGrid1->setColumnHidden(i,
                                 fields.at(i).name.compare(RowIdField, Qt::CaseInsensitive) == 0);
}

void TF_PesquisaGlobal7::reopenWithSearch() {
    NamedValues values;
    if (searchValue_.isValid())
        values.append({QString(SearchParameter), searchValue_});
    reopen(values);
}

SearchDialogFrame::SearchEnd TF_PesquisaGlobal7::B_LocalizaClick() {
    return guardedSearch([this] {
        {
            // The inner block ends busy's scope before settleRows runs.
            BusyCursor busy;
            const SearchCondition condition = Panel1->condition();
            statement_.setWhereLine(condition.whereLine);
            searchValue_ = condition.value;
            reopenWithSearch();
        }
        return settleRows();
    });
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column) {
    // A column bound to no field cannot be ordered and is ignored.
    const int field = gridModel()->fieldOfColumn(column);
    if (field == DatasetTableModel::Unbound)
        return;
    const QString name = cdsMain.fields().at(field).name;
    showingErrors([&] {
        BusyCursor busy;
        // The search value is bound again, so the new order keeps the current search.
        statement_.setOrderBy(name);
        reopenWithSearch();
    });
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* event) {
    SearchDialogFrame::showEvent(event);
    if (Tag == 1) {
        Panel1->Word_Search->setFocus();
        Panel1->Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace forms
