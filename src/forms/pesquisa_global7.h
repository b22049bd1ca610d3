// F_PesquisaGlobal7: the single-choice search dialog. It offers the rows of a caller's query,
// narrowed by a word compared with a chosen column, and returns one column of the chosen row.
#pragma once

#include "forms/search_dialog_frame.h"

namespace forms {

// Grid only, or grid and search panel.
enum class pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal7 : public SearchDialogFrame {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(session::DBXConnection& connection, QWidget* parent = nullptr);

    // Shows the rows of SQL modally. ResultField: 1-based column whose value is returned;
    // DefaultField: 1-based search column among the result's columns, ROWID counted;
    // DefaultOperator: 1-based comparison; OrderField: initial order, empty for none.
    // Returns a null QVariant when the user cancels. A database error while opening SQL reaches
    // the caller; a ResultField beyond the result raises when the user confirms.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);

    QTableView* DBGrid1;

    SearchEnd B_LocalizaClick() override;
    // Orders the rows by the clicked column, ascending, for the rest of the call.
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick() { B_OKClick(); }

protected:
    void showEvent(QShowEvent* event) override;

    // Hides every ROWID column of the grid.
    void cdsMainAfterOpen() override;

private:
    void reopenWithSearch();

    QVariant searchValue_; // bound to :valor_pesquisa once a search has run in this call
};

} // namespace forms
