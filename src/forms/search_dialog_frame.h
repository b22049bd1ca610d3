// What the two search dialogs share: the white tool-bar strip with OK, Cancel and Search, the
// search panel, the popup menu with its keys, and the grid over cdsMain with its query text.
#pragma once

#include "forms/search_statement.h"
#include "session/client_dataset.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>

class QAction;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace session {
class DBXConnection;
}

namespace forms {

class DatasetTableModel;
class SearchPanel;

// Values bound to the named parameters of a caller's query (names without the colon).
using NamedValues = QList<QPair<QString, QVariant>>;

class SearchDialogFrame : public QDialog {
    Q_OBJECT
public:
    // How a search ended: one row confirmed the dialog; two or more stopped it quietly with the
    // first row current; no row left the empty grid (or the rows were not counted); or it was
    // stopped by a message or an error shown to the user.
    enum class SearchEnd { Confirmed, SeveralRows, NoRows, Stopped };

    QWidget* Panel_ToolBar;
    QToolBar* ToolBar2;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    SearchPanel* Panel1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    session::ClientDataset cdsMain;

    // The statement cdsMain runs, as last rebuilt.
    const SearchStatement& queryText() const { return statement_; }
    QTableView* grid() const { return grid_; }
    DatasetTableModel* gridModel() const { return model_; }

    // 1 while the search panel is in use (set by Open).
    int Tag = 0;

    virtual SearchEnd B_LocalizaClick() = 0;
    void B_OKClick() { accept(); }
    void B_CancelaClick() { reject(); }
    void OK1Click() { accept(); }
    void Cancela1Click() { reject(); }
    void Pesquisar1Click() { B_LocalizaClick(); }
    // Enter in the search word: searches, then goes to the grid unless the search stopped.
    void Localizar1Click();
    void Word_SearchChange(const QString& text);

protected:
    SearchDialogFrame(session::DBXConnection& connection, const QString& objectName,
                      QWidget* parent);

    // Keeps cdsMain open only while Open runs, also when Open ends by an error.
    struct ClosesDataset {
        session::ClientDataset& dataset;
        ~ClosesDataset() { dataset.close(); }
    };

    // Shows or hides B_Localiza and the search panel, and enables F3 with them.
    void showSearchPanel(bool visible);
    // Reopens cdsMain on the current query text with these values bound, inside a grid reset;
    // the first row becomes current.
    void reopen(const NamedValues& values);
    // Runs after every opening of cdsMain, before the first row becomes current.
    virtual void cdsMainAfterOpen() {}
    // Counts the rows after a search, stopping at two (see SearchEnd).
    SearchEnd settleRows();
    // Runs a user's action so that an error is shown (after the action's hourglass cursor is
    // restored) and the dialog stays open; false when it failed.
    bool showingErrors(const std::function<void()>& action);
    SearchEnd guardedSearch(const std::function<SearchEnd()>& search);
    // The row of cdsMain that is current in the grid, -1 when the grid is empty.
    int currentRecord() const;
    void selectRecord(int record);

    session::DBXConnection& connection_;
    SearchStatement statement_;
    QVBoxLayout* body_;

private:
    QTableView* grid_;
    DatasetTableModel* model_;
};

} // namespace forms
