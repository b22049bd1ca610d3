// F_PesquisaGlobal7Report: the multi-selection search dialog. It offers the rows of a caller's
// query, narrowed by a word and, where the rows carry an active flag, by active and inactive
// rows, and returns one column of the chosen rows as texts.
#pragma once

#include "forms/pesquisa_global7.h"

#include <optional>

class QCheckBox;

namespace forms {

// What a caller sets before Open; every field goes back to its reset value after each call.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1; // not consulted: the returned column is fixed
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;          // "Contendo"
    QString nomeCampoAtivo;                // upper case; empty for none
    pgStyle Style = pgStyle::pgWordSearch; // not consulted: the search panel is always shown
    bool utilizaMultiplasSelecao = false;
    NamedValues Parametros; // bound to the parameters of Sql at every opening
};

class TF_PesquisaGlobal7Report : public SearchDialogFrame {
    Q_OBJECT
public:
    // The grid's view columns: the check box, nine data columns, the hidden active flag.
    static constexpr int CheckColumn = 0;
    static constexpr int DataColumns = 9;
    static constexpr int ActiveColumn = 10;
    // The two colours of the selected row (dark blue is red 10, green 36, blue 106).
    static const QColor SelectedRowBackground;
    static const QColor SelectedRowText;

    explicit TF_PesquisaGlobal7Report(session::DBXConnection& connection,
                                      QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // Shows the rows of parametrosPesquisa.Sql modally. In multi-selection mode (first column
    // SEL) returns the column after SEL of the ticked rows, or of the only row; otherwise the
    // first column of the current row. Nothing when the user cancels or closes the window and
    // when anything inside fails (no message is shown).
    std::optional<QStringList> Open();
    void LimparParametros() { parametrosPesquisa = TParametrosPesquisa(); }

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QTableView* cxGrid1;
    bool vAtualizandoCheck = false;

    SearchEnd B_LocalizaClick() override;
    // Starts every call with active rows only and runs the search once.
    SearchEnd FormShow();
    void chkAtivosClick() { activeFilterSearch(); }
    void chkInativosClick() { activeFilterSearch(); }
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // The text colour of a row that is not selected: red for an inactive row where the rows carry
    // an active flag, else black.
    QColor rowTextColor(int record) const;

    void done(int result) override; // FormCloseQuery: anything but OK resets the parameters

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AbrirConsulta();
    void bindColumns();
    QStringList collectResult();
    void activeFilterSearch();
    // The SEL field's position; raises session::ModuleError when the query has no SEL column.
    int selectionField() const;
    void markRows(const std::function<int(const QVariant& sel)>& mark);
    NamedValues boundValues(const QVariant& searchValue) const;
    QStringList queryHead() const;

    int selField_ = -1;
    int activeField_ = -1;
};

} // namespace forms
