/*
 * Runs a modal search dialog over parametrosPesquisa.Sql that can narrow the rows by a word, by an
 * active flag and, in multi-selection mode, lets the user tick rows in a SEL column. Open opens
 * the query, lays its fields onto the grid's eleven view columns in bindColumns, then FormShow
 * runs the first search before exec. Each search rebuilds the statement from queryHead and binds
 * the caller's Parametros plus the search value. collectResult reads the chosen texts, and the
 * parameters are reset after every call, whether it succeeds, fails or is cancelled.
 */
#include "forms/pesquisa_global7_report.h"

#include "forms/busy_cursor.h"
#include "forms/dataset_table_model.h"
#include "forms/global_form7.h"
#include "forms/search_panel.h"
#include "messages/user_messages.h"
#include "session/database_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

namespace forms {

namespace {

// Upper-case name of the tick column used in multi-selection mode; a field matches when its name,
// upper-cased, equals it.
constexpr QLatin1StringView SelectionField("SEL");
// Default name of the active-flag column, taken when the caller names none and the SQL mentions
// it.
constexpr QLatin1StringView ActiveFlag("ATIVO");

// A picture of check boxes for the selection buttons: all ticked, all clear, or one of each.
QIcon checkBoxesIcon(const QStyle* style, QList<bool> ticked) {
    // Each box is 11 pixels with a 1-pixel margin on each side, so {true, false} gives a 26 by 13
    // picture.
    const int box = 11;
    QPixmap picture(int(ticked.size()) * (box + 2), box + 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (qsizetype i = 0; i < ticked.size(); ++i) {
        QStyleOptionButton option;
        option.rect = QRect(int(i) * (box + 2) + 1, 1, box, box);
        option.state = QStyle::State_Enabled | (ticked[i] ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    return QIcon(picture);
}

QToolButton* selectionButton(QWidget* panel, const QString& name, const QString& hint,
                             const QIcon& picture) {
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(picture);
    // The icon is shown at the size of its only pixmap, so it is never scaled.
    button->setIconSize(picture.availableSizes().value(0));
    button->setAutoRaise(true);
    button->setFixedSize(28, 27);
    return button;
}

// The selected row's colours given to every cell of it, in every colour role a style may paint
// it with: a style's own highlight (or a row's red or black text) never shows through.
class SelectedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only selected cells are changed; the others keep the colours the model gives them.
        if (!option->state.testFlag(QStyle::State_Selected))
            return;
        // Both groups are set, so a selected row looks the same whether or not the grid has the
        // focus.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight,
                                     TF_PesquisaGlobal7Report::SelectedRowBackground);
            option->palette.setColor(group, QPalette::HighlightedText,
                                     TF_PesquisaGlobal7Report::SelectedRowText);
            option->palette.setColor(group, QPalette::Text,
                                     TF_PesquisaGlobal7Report::SelectedRowText);
        }
        // The background brush is set too, so a background that the item itself supplies does not
        // show through the highlight.
        option->backgroundBrush = TF_PesquisaGlobal7Report::SelectedRowBackground;
    }
};

} // namespace

const QColor TF_PesquisaGlobal7Report::SelectedRowBackground(10, 36, 106);
// White by its components: QColor(Qt::white) is built at load, possibly after the dialog.
const QColor TF_PesquisaGlobal7Report::SelectedRowText(255, 255, 255);

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(session::DBXConnection& connection,
                                                   QWidget* parent)
    : SearchDialogFrame(connection, QStringLiteral("F_PesquisaGlobal7Report"), parent) {
    resize(526, 380);
    Panel1->setFixedHeight(57);
    // Narrowed to leave room for the active-flag boxes placed in the panel's lower rows.
    Panel1->caseOptions()->setFixedWidth(87);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(0, 0, 0, 0);
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch();
    // The pair of boxes is shown only when the rows carry an active flag; see Open.
    Panel1->lowerRows()->addWidget(pnlAtivo);
    connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::chkAtivosClick);
    connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::chkInativosClick);

    cxGrid1 = grid();
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setItemDelegate(new SelectedRowDelegate(cxGrid1));
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The grid's own palette gets the same colours, for the parts the grid paints outside the
    // delegate.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QPalette palette = cxGrid1->palette();
        palette.setColor(group, QPalette::Highlight, SelectedRowBackground);
        palette.setColor(group, QPalette::HighlightedText, SelectedRowText);
        cxGrid1->setPalette(palette);
    }
    DatasetTableModel* model = gridModel();
    // View column 0 shows check boxes; in multi-selection mode bindColumns binds the SEL field to
    // it.
    model->setCheckColumn(CheckColumn);
    // Asked for each record's text colour; see rowTextColor.
    model->setTextColor([this](int record) { return rowTextColor(record); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            &TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick);

    // Holds the select, clear and invert buttons; Open shows it only in multi-selection mode.
    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->setFixedHeight(27);
    b_SelecionarTodos =
        selectionButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                        QStringLiteral("Selecionar Todos"), checkBoxesIcon(style(), {true}));
    b_DesmarcarTodos =
        selectionButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                        QStringLiteral("Desmarcar Todos"), checkBoxesIcon(style(), {false}));
    b_InverterSelecao =
        selectionButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                        QStringLiteral("Inverter Seleção"), checkBoxesIcon(style(), {true, false}));
    auto* buttons = new QHBoxLayout(pnlMultiplasSelecao);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QToolButton* button : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        buttons->addWidget(button);
    buttons->addStretch();
    body_->addWidget(pnlMultiplasSelecao);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            &TF_PesquisaGlobal7Report::b_SelecionarTodosClick);
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            &TF_PesquisaGlobal7Report::b_DesmarcarTodosClick);
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            &TF_PesquisaGlobal7Report::b_InverterSelecaoClick);
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    QStringList collected;
    bool collecting = false;
    try {
        const ClosesDataset closes{cdsMain};
        // A query whose first field is not SEL in this mode fails later in selectionField, when
        // the user marks rows.
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // Any occurrence of the text in the upper-cased SQL is enough; for example "select nome,
        // ativo from x" sets nomeCampoAtivo to ATIVO.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.toUpper().contains(ActiveFlag))
            parametrosPesquisa.nomeCampoAtivo = ActiveFlag;
        // The panel's hidden state is the switch that B_LocalizaClick and rowTextColor test to
        // decide whether the active filter applies.
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
        // The query is opened before bindColumns, because binding reads the fields of its result.
        AbrirConsulta();
        showSearchPanel(true);
        bindColumns();
        // The operator is 1-based: the default 3 selects index 2.
        Panel1->ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
        Tag = 1;

        // FormShow runs the first search; exec is skipped only when that search already ends as
        // Confirmed.
        const bool confirmed = FormShow() == SearchEnd::Confirmed || exec() == QDialog::Accepted;
        if (!confirmed)
            return std::nullopt;
        // Tells the handler below that the dialog was confirmed, so a failure while collecting
        // still returns the texts gathered so far.
        collecting = true;
        collected = collectResult();
        LimparParametros();
        // In every outcome the parameters are reset before Open returns: on this path, in the
        // handler, and in done for anything but OK.
        return collected;
    } catch (const std::exception&) {
        // A failure inside Open is neither passed on nor shown: the caller gets no list, or the
        // values collected before the failure.
        LimparParametros();
        if (collecting)
            return collected;
        return std::nullopt;
    }
}

QStringList TF_PesquisaGlobal7Report::queryHead() const {
    // The T alias lets the WHERE line and the active filter address the caller's result columns.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T ")};
}

NamedValues TF_PesquisaGlobal7Report::boundValues(const QVariant& searchValue) const {
    // The caller's parameters are bound at every opening, and the search value is added only once
    // it is valid.
    NamedValues values = parametrosPesquisa.Parametros;
    if (searchValue.isValid())
        values.append({QString(SearchParameter), searchValue});
    return values;
}

void TF_PesquisaGlobal7Report::AbrirConsulta() {
    statement_.reset(queryHead());
    reopen(boundValues({}));
}

void TF_PesquisaGlobal7Report::bindColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    const auto& fields = cdsMain.fields();
    // In multi-selection mode field i goes to view column i, so the SEL field lands in the check
    // column; otherwise fields start at column 1 and the check column stays unbound.
    const int firstColumn = multi ? 0 : 1;
    QStringList names;
    activeField_ = -1;
    selField_ = -1;
    for (int i = 0; i < fields.size(); ++i) {
        names.append(fields[i].name);
        if (fields[i].name.toUpper() == parametrosPesquisa.nomeCampoAtivo)
            activeField_ = i;
        if (multi && fields[i].name.toUpper() == SelectionField)
            selField_ = i;
    }
    // Neither SEL nor the active flag counts as a data column; for example 12 fields including
    // both gives 10, which is more than 9 and raises.
    const qsizetype dataFields = fields.size() - (selField_ >= 0) - (activeField_ >= 0);
    if (dataFields > DataColumns || firstColumn + fields.size() > ActiveColumn + 1)
        throw session::ProgramError(QStringLiteral("The view shows %1 data columns; the query has "
                                                   "%2.")
                                        .arg(DataColumns)
                                        .arg(dataFields)
                                        .toStdString());
    // All eleven view columns start unbound; the active field is also mapped to the hidden last
    // column.
    QList<int> fieldOfColumn(ActiveColumn + 1, DatasetTableModel::Unbound);
    for (int i = 0; i < fields.size(); ++i)
        fieldOfColumn[firstColumn + i] = i;
    if (activeField_ >= 0)
        fieldOfColumn[ActiveColumn] = activeField_;
    DatasetTableModel* model = gridModel();
    model->setColumnFields(fieldOfColumn);

    Panel1->fillColumns(names);
    if (activeField_ >= 0)
        Panel1->ComboBox1->removeItem(activeField_);
    // shown still counts SEL, which is removed only further down. For example, with fields SEL,
    // CODIGO, NOME, ATIVO in multi-selection mode, shown is 3, columns 0 to 2 are visible, and
    // column 3 and column 10 are hidden.
    const int shown = Panel1->ComboBox1->count();
    for (int column = 0; column <= ActiveColumn; ++column) {
        const bool visible =
            column == CheckColumn ? multi : column < firstColumn + shown && column != ActiveColumn;
        cxGrid1->setColumnHidden(column, !visible);
    }
    if (multi)
        model->setHeaderText(CheckColumn, QString());

    QHeaderView* header = cxGrid1->horizontalHeader();
    // Up to three entries are stretched to fill the width; more are sized to their contents and
    // can be dragged.
    const bool stretch = shown <= 3;
    header->setSectionResizeMode(stretch ? QHeaderView::Stretch : QHeaderView::Interactive);
    header->setSectionResizeMode(CheckColumn, QHeaderView::Fixed);
    cxGrid1->setColumnWidth(CheckColumn, 41);
    if (!stretch)
        cxGrid1->resizeColumnsToContents();
    // Column 1, the first data column in either mode, is kept at least 50 pixels wide.
    if (cxGrid1->columnWidth(1) < 50)
        cxGrid1->setColumnWidth(1, 50);

    // Removed by its text, since the index-based removal above may already have shifted positions.
    if (selField_ >= 0)
        Panel1->ComboBox1->removeItem(Panel1->ComboBox1->findText(fields[selField_].name));
    // DefaultField counts within the list as it is after these removals; the default 2 selects
    // index 1.
    Panel1->ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
}

SearchDialogFrame::SearchEnd TF_PesquisaGlobal7Report::FormShow() {
    // Cleared so this first search ends through settleRows and not as NoRows.
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    return B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event) {
    SearchDialogFrame::showEvent(event);
    Panel1->Word_Search->setFocus();
    Panel1->Word_Search->selectAll();
}

SearchDialogFrame::SearchEnd TF_PesquisaGlobal7Report::B_LocalizaClick() {
    // isHidden reflects the panel's own setting; isVisible would be false for every child while
    // the dialog is not yet shown, which is the case when FormShow searches.
    const bool activeFilter = !pnlAtivo->isHidden();
    if (activeFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        TCF_Global_Form7::messageBox(
            this, QMessageBox::Information,
            messages::userMessage(messages::UserMessage::ChooseActiveOrInactive));
        // With the filter on and neither box ticked, no query is run at all.
        return SearchEnd::Stopped;
    }
    return guardedSearch([&] {
        {
            BusyCursor busy;
            // The statement is rebuilt from scratch at every search, so earlier filter lines never
            // pile up.
            statement_.reset(queryHead());
            const SearchCondition condition = Panel1->condition();
            statement_.setWhereLine(condition.whereLine);
            if (activeFilter) {
                // The name comes from the query's own result when it has the column.
                const QString activeName =
                    quotedColumnName(activeField_ >= 0 ? cdsMain.fields().at(activeField_).name
                                                       : parametrosPesquisa.nomeCampoAtivo);
                const bool ativos = chkAtivos->isChecked();
                const bool inativos = chkInativos->isChecked();
                // Both ticked adds an empty line; only Ativos adds "= 1"; only Inativos adds "=
                // 0".
                statement_.appendLine(ativos && inativos ? QString()
                                      : ativos ? QStringLiteral(" AND %1 = 1 ").arg(activeName)
                                               : QStringLiteral(" AND %1 = 0 ").arg(activeName));
            }
            reopen(boundValues(condition.value));
        }
        // While a check box drives the search, it ends as NoRows, so a click only refreshes the
        // rows.
        return vAtualizandoCheck ? SearchEnd::NoRows : settleRows();
    });
}

void TF_PesquisaGlobal7Report::activeFilterSearch() {
    // The flag is set only for the length of the search; that search's result is ignored.
    vAtualizandoCheck = true;
    B_LocalizaClick();
    vAtualizandoCheck = false;
}

QColor TF_PesquisaGlobal7Report::rowTextColor(int record) const {
    // Without the active filter, every row is black.
    if (pnlAtivo->isHidden())
        return Qt::black;
    const QVariant active = cdsMain.valueAt(record, activeField_);
    // Only a display text of exactly "1" counts as active; 0, null or any other value is drawn
    // red.
    return fieldDisplayText(active) == QLatin1StringView("1") ? QColor(Qt::black) : QColor(Qt::red);
}

int TF_PesquisaGlobal7Report::selectionField() const {
    if (selField_ < 0)
        throw session::ProgramError("cdsMain: Field 'SEL' not found");
    return selField_;
}

void TF_PesquisaGlobal7Report::markRows(const std::function<int(const QVariant& sel)>& mark) {
    showingErrors([&] {
        // Does nothing when the dataset is closed or has no rows.
        const int rows = cdsMain.isActive() ? cdsMain.recordCount() : 0;
        if (rows == 0)
            return;
        const int sel = selectionField();
        const int current = currentRecord();
        // Every record's SEL value is replaced by mark applied to its old value.
        for (int record = 0; record < rows; ++record)
            cdsMain.setValueAt(record, sel, mark(cdsMain.valueAt(record, sel)));
        gridModel()->refreshAll();
        // The record that was current is selected again, or the first when there was none.
        selectRecord(current < 0 ? 0 : current);
    });
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick() {
    markRows([](const QVariant&) { return 1; });
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick() {
    markRows([](const QVariant&) { return 0; });
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick() {
    // Nonzero becomes 0; zero or null (toInt gives 0) becomes 1.
    markRows([](const QVariant& sel) { return sel.toInt() != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick() {
    const int record = currentRecord();
    if (record >= 0 && parametrosPesquisa.utilizaMultiplasSelecao) {
        // In multi-selection mode the double-clicked row is ticked first; when that fails, the
        // dialog stays open.
        if (!showingErrors([&] { cdsMain.setValueAt(record, selectionField(), 1); }))
            return;
    }
    B_OKClick();
}

QStringList TF_PesquisaGlobal7Report::collectResult() {
    QStringList values;
    const int rows = cdsMain.recordCount();
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // Single mode returns field 0 of the current record, or an empty list when there is no
        // current record.
        const int record = currentRecord();
        if (record >= 0)
            values.append(fieldDisplayText(cdsMain.valueAt(record, 0)));
        return values;
    }
    if (rows > 0)
        cdsMain.moveTo(0);
    for (int record = 0; record < rows; ++record) {
        // For example, SEL values 1, 0, 1 return field 1 of rows 0 and 2; a single row is returned
        // even when it is not ticked.
        if (rows == 1 || cdsMain.valueAt(record, selField_).toInt() == 1)
            values.append(fieldDisplayText(cdsMain.valueAt(record, 1)));
    }
    return values;
}

void TF_PesquisaGlobal7Report::done(int result) {
    // Cancelling or closing the window resets the parameters here; OK keeps them for collectResult
    // in Open.
    if (result != QDialog::Accepted)
        LimparParametros();
    SearchDialogFrame::done(result);
}

} // namespace forms
