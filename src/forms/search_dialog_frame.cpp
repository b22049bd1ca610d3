/*
 * Builds the body that the search dialogs share and links it to the dataset cdsMain. The
 * constructor lays out the tool-bar strip, a rule, the search panel and a read-only grid over
 * cdsMain. It wires the buttons, the popup-menu actions and the panel's Enter to slots, and the
 * grid's current row drives cdsMain's current record. A subclass supplies B_LocalizaClick and
 * rebuilds statement_. It then calls reopen to rerun cdsMain with bound values and settleRows to
 * act on the row count. guardedSearch and showingErrors turn exceptions into a message box, so the
 * dialog stays open.
 */
#include "forms/search_dialog_frame.h"

#include "forms/dataset_table_model.h"
#include "forms/error_message.h"
#include "forms/global_form7.h"
#include "forms/search_panel.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

namespace {

// The button's visibility goes through the tool bar's action for it.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption,
                        QStyle::StandardPixmap picture) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(bar->style()->standardIcon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // The wrapping action is named after the button plus "Action", the name showSearchPanel looks
    // up to show or hide the button.
    bar->addWidget(button)->setObjectName(name + QStringLiteral("Action"));
    return button;
}

QAction* menuItem(QMenu* menu, const QString& name, const QString& caption,
                  const QList<QKeySequence>& keys) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcuts(keys);
    return item;
}

} // namespace

// Stacks the tool-bar strip, a one-pixel rule, the search panel and the grid from top to bottom;
// only the grid takes extra height.
SearchDialogFrame::SearchDialogFrame(session::DBXConnection& connection, const QString& objectName,
                                     QWidget* parent)
    : QDialog(parent), cdsMain(QStringLiteral("cdsMain")), connection_(connection) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(formFont());
    setModal(true);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    Panel_ToolBar->setStyleSheet(
        QStringLiteral("#Panel_ToolBar, QToolBar { background: white; border: none; }"
                       " QToolButton { font-weight: bold; color: navy; }"));
    ToolBar2 = new QToolBar(Panel_ToolBar);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = toolButton(ToolBar2, QStringLiteral("B_OK"), QStringLiteral("&OK"),
                      QStyle::SP_DialogApplyButton);
    B_Cancela = toolButton(ToolBar2, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                           QStyle::SP_DialogCancelButton);
    ToolBar2->addSeparator()->setObjectName(QStringLiteral("ToolButton2"));
    B_Localiza = toolButton(ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                            QStyle::SP_FileDialogContentsView);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Stays disabled until the search word has text; Word_SearchChange keeps it in step with the
    // word.
    B_Localiza->setEnabled(false);
    auto* stripLayout = new QVBoxLayout(Panel_ToolBar);
    stripLayout->setContentsMargins(2, 2, 2, 2);
    stripLayout->addWidget(ToolBar2);
    auto* Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::HLine);
    Panel2->setFixedHeight(1);

    Panel1 = new SearchPanel(this);

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = menuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"),
                          {QKeySequence(Qt::Key_F3)});
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    OK1 = menuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"),
                   {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = menuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                        {QKeySequence(Qt::Key_Escape)});
    // The popup's actions are also added to the dialog, so F3, Return/Enter and Escape work
    // without opening the menu.
    addActions(PopupMenu1->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    model_ = new DatasetTableModel(cdsMain, this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    // Rows can only be selected one at a time and never edited; the grid is a picker over cdsMain.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(true);
    grid_->verticalHeader()->setFixedWidth(12);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    QFont titles = grid_->horizontalHeader()->font();
    titles.setBold(true);
    grid_->horizontalHeader()->setFont(titles);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grid_->viewport()->mapToGlobal(at)); });

    // Moves cdsMain's current record along with the grid's current row, so accepting the dialog
    // leaves the chosen row current. The move is skipped while cdsMain is closed.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && cdsMain.isActive())
                    cdsMain.moveTo(current.row());
            });

    connect(B_OK, &QToolButton::clicked, this, &SearchDialogFrame::B_OKClick);
    connect(B_Cancela, &QToolButton::clicked, this, &SearchDialogFrame::B_CancelaClick);
    // Wrapped in a lambda that drops the SearchEnd result.
    connect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connect(OK1, &QAction::triggered, this, &SearchDialogFrame::OK1Click);
    connect(Cancela1, &QAction::triggered, this, &SearchDialogFrame::Cancela1Click);
    connect(Pesquisar1, &QAction::triggered, this, &SearchDialogFrame::Pesquisar1Click);
    // Enter in the panel's word reaches Localizar1Click, not OK, because the panel takes that key
    // first.
    connect(Panel1, &SearchPanel::Localizar1Click, this, &SearchDialogFrame::Localizar1Click);
    connect(Panel1->Word_Search, &QLineEdit::textChanged, this,
            &SearchDialogFrame::Word_SearchChange);

    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    body_->addWidget(Panel_ToolBar);
    body_->addWidget(Panel2);
    body_->addWidget(Panel1);
    body_->addWidget(grid_, 1);
}

// Only NoRows moves focus to the grid. After Confirmed, SeveralRows or Stopped, focus stays where
// it was.
void SearchDialogFrame::Localizar1Click() {
    if (B_LocalizaClick() == SearchEnd::NoRows)
        grid_->setFocus();
}

void SearchDialogFrame::Word_SearchChange(const QString& text) {
    B_Localiza->setEnabled(!text.isEmpty());
}

void SearchDialogFrame::showSearchPanel(bool visible) {
    // Relies on the action name that toolButton gives; hiding it hides the button in the bar.
    ToolBar2->findChild<QAction*>(QStringLiteral("B_LocalizaAction"))->setVisible(visible);
    Panel1->setVisible(visible);
    Pesquisar1->setEnabled(visible);
}

// Closes cdsMain before its parameters change and clears them, so no value from an earlier search
// stays bound. The command text is read from statement_ here, so the caller rebuilds it first.
// Opening runs as the callback of model_->reset.
void SearchDialogFrame::reopen(const NamedValues& values) {
    cdsMain.close();
    cdsMain.clearParams();
    for (const auto& [name, value] : values)
        cdsMain.setParam(name, value);
    cdsMain.setCommandText(statement_.text());
    model_->reset([this] { cdsMain.open(connection_); });
    // Runs after the open and before a row is selected, so the hook sees the fresh result with no
    // grid row current yet.
    cdsMainAfterOpen();
    // An empty result selects nothing and leaves the grid without a current index.
    if (cdsMain.recordCount() > 0)
        selectRecord(0);
}

// The count is capped at 2 because only three cases matter. One row accepts the dialog through
// B_OKClick. Five rows become 2, which selects the first row. Any count below 1 gives NoRows.
SearchDialogFrame::SearchEnd SearchDialogFrame::settleRows() {
    const int rows = std::min(cdsMain.recordCount(), 2);
    if (rows == 1) {
        B_OKClick();
        return SearchEnd::Confirmed;
    }
    if (rows == 2) {
        selectRecord(0);
        return SearchEnd::SeveralRows;
    }
    return SearchEnd::NoRows;
}

// Catches std::exception and its subclasses only. The message box shows userErrorText of the
// exception, with this dialog as its parent.
bool SearchDialogFrame::showingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        TCF_Global_Form7::messageBox(this, QMessageBox::Critical, userErrorText(error));
        return false;
    }
}

SearchDialogFrame::SearchEnd
SearchDialogFrame::guardedSearch(const std::function<SearchEnd()>& search) {
    // Stopped stays the answer when search throws, because end is assigned only after search
    // returns.
    SearchEnd end = SearchEnd::Stopped;
    showingErrors([&] { end = search(); });
    return end;
}

int SearchDialogFrame::currentRecord() const {
    // recNo is read only while the dataset is open; a closed dataset reports -1.
    return cdsMain.isActive() ? cdsMain.recNo() : -1;
}

// Moves cdsMain first, then makes the first visible column of that row current in the grid. For
// example, with columns 0 and 1 hidden, column 2 becomes current.
void SearchDialogFrame::selectRecord(int record) {
    cdsMain.moveTo(record);
    int column = 0;
    while (column < model_->columnCount() && grid_->isColumnHidden(column))
        ++column;
    grid_->setCurrentIndex(model_->index(record, column));
}

} // namespace forms
