// The searches of the report window's list fields: the glyph buttons and F3.
#include "report_window/report_window_searches.h"

#include "messages/user_messages.h"
#include "report_window/date_edit.h"
#include "report_window/multi_selection_search.h"
#include "report_window/report_window.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace report_ph {

namespace {

// Appends each chosen value as a new last line, adding a line break only when the text so far is
// non-empty and does not already end in one: "A" with {"B","C"} gives "A\nB\nC", "A\n" gives
// "A\nB\nC", and an empty field gives "B\nC".
void appendLines(QPlainTextEdit* field, const QStringList& values) {
    QString text = field->toPlainText();
    for (const QString& value : values) {
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += value;
    }
    field->setPlainText(text);
}

} // namespace

QString lotWithoutDateWarning() {
    return messages::userMessage(messages::UserMessage::LotWithoutSlaughterDate);
}

QString destinationSearchText() {
    return QStringLiteral("SELECT 0 SEL,\n"
                          "       d.sigla \"Destino\",\n"
                          "       d.descricao \"Descrição\",\n"
                          "       d.ativo\n"
                          "  FROM kelmo_pec.destino_abate d\n"
                          " WHERE d.tipo_destino = 'P'\n"
                          "   AND NOT EXISTS (SELECT 1 FROM kelmo.clausula_in c\n"
                          "                    WHERE c.chave = 3 AND c.caracter = d.sigla)\n"
                          " ORDER BY prioridade");
}

QString lotSearchText() {
    return QStringLiteral(
        "SELECT 0 SEL,\n"
        "       l.sequencia \"Sequência\",\n"
        "       '( '||l.sequencia||' )'||kelmo_pec.pkg_lote_abate.nome_pecuarista_lote("
        "l.id_lote_abate)||' - '||kelmo_pec.pkg_lote_abate.propriedade_rural_lote("
        "l.id_lote_abate) \"Propriedade Rural\"\n"
        "  FROM kelmo_pec.lote_abate l\n"
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        " WHERE o.codigo_empresa = :codigo_empresa\n"
        "   AND l.data = :data_abate\n"
        "   AND NOT EXISTS (SELECT 1 FROM kelmo.clausula_in c\n"
        "                    WHERE c.chave = 4 AND c.numero = l.sequencia)\n"
        " ORDER BY l.sequencia");
}

QString chamberSearchText() {
    return QStringLiteral("SELECT 0 SEL,\n"
                          "       C.CODIGO_CAMARA \"Código\",\n"
                          "       C.DESCRICAO \"Descrição\",\n"
                          "       C.ATIVO\n"
                          "  FROM KELMO_MAT.CAMARA C\n"
                          " WHERE C.TIPO_CAMARA = 'C'\n"
                          "   AND NOT EXISTS (SELECT 1 FROM KELMO.CLAUSULA_IN K\n"
                          "                    WHERE K.CHAVE = 1 AND K.NUMERO = C.CODIGO_CAMARA)\n"
                          "   AND EXISTS (SELECT 1 FROM KELMO_MAT.ENDERECO_ALMOXARIFADO E\n"
                          "                 JOIN KELMO_MAT.ALMOXARIFADO A\n"
                          "                   ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                          "                WHERE E.ID_CAMARA = C.ID_CAMARA\n"
                          "                  AND A.CODIGO_EMPRESA = :codigo_empresa)\n"
                          "   AND EXISTS (SELECT 1 FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                          "                WHERE H.ID_CAMARA = C.ID_CAMARA\n"
                          "                  AND H.DATA_ABATE = :data_abate)\n"
                          " ORDER BY C.CODIGO_CAMARA");
}

// Staging comes before the search opens, because the search query's NOT EXISTS on
// KELMO.CLAUSULA_IN under the same key is what hides the values the field already lists. On cancel
// the field is left untouched and false tells the caller to skip its follow-up.
bool searchListField(session::DBXConnection& connection, MultiSelectionSearch& search,
                     QPlainTextEdit* field, int key, ListValueKind kind, const QString& sql,
                     const forms::NamedValues& parameters) {
    stageListField(connection, key, field->toPlainText(), kind);
    forms::TParametrosPesquisa parametrosPesquisa;
    parametrosPesquisa.Sql = sql;
    parametrosPesquisa.Parametros = parameters;
    parametrosPesquisa.utilizaMultiplasSelecao = true;
    // No value means the user cancelled; an empty list still counts as a choice and leaves the
    // text as it was.
    const std::optional<QStringList> chosen = search.Open(parametrosPesquisa);
    if (!chosen)
        return false;
    appendLines(field, *chosen);
    return true;
}

void TF_RMapaRegistroPHV6::b_pesquisaDestinoClick() {
    // A failure in staging, the query or the search is caught by reportingFailure and shown as a
    // message instead of leaving the click handler.
    reportingFailure([this] {
        if (!searchListField(connection(), *multiSelectionSearch_, edtDestinos,
                             DestinationSearchKey, ListValueKind::Text, destinationSearchText(),
                             {}))
            return;
        // After new lines are appended, focus returns to the field and the field's exit handling
        // runs on the new text, as if the user had left it after typing them.
        edtDestinos->setFocus();
        edtDestinosExit();
    });
}

void TF_RMapaRegistroPHV6::btnLoteClick() {
    reportingFailure([this] {
        // A half-typed date is no date either.
        const QDate date = cxDateEditDataAbate->typedDate();
        if (!date.isValid()) {
            showMessage(QMessageBox::Warning, lotWithoutDateWarning());
            return;
        }
        // The company code is read from the current record of cds_LinhaProducao; with no current
        // record field() yields an empty value.
        if (!searchListField(connection(), *multiSelectionSearch_, edtLote, LotSearchKey,
                             ListValueKind::Integer, lotSearchText(),
                             {{QStringLiteral("codigo_empresa"),
                               cds_LinhaProducao.field(QStringLiteral("CODIGO_EMPRESA"))},
                              {QStringLiteral("data_abate"), date}}))
            return;
        edtLote->setFocus();
        edtLoteExit();
    });
}

void TF_RMapaRegistroPHV6::btnCamaraClick() {
    reportingFailure([this] {
        // No date is no error here: an empty or half-typed date matches no chamber opening.
        const QDate date = cxDateEditDataAbate->typedDate();
        // The chamber search opens even without a date; the parameter is then a null value that
        // still carries QDate's type, so it is bound as a date rather than as an untyped value.
        if (!searchListField(
                connection(), *multiSelectionSearch_, edtCamara, ChamberSearchKey,
                ListValueKind::Integer, chamberSearchText(),
                {{QStringLiteral("codigo_empresa"),
                  cds_LinhaProducao.field(QStringLiteral("CODIGO_EMPRESA"))},
                 {QStringLiteral("data_abate"),
                  date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>())}}))
            return;
        edtCamara->setFocus();
        edtCamaraExit();
    });
}

// F3 goes through the button's click(), while every other key is ignored here.
void TF_RMapaRegistroPHV6::edtDestinosKeyDown(int key) {
    if (key == Qt::Key_F3)
        b_pesquisaDestino->click();
}

// F3 calls the lot search handler directly, so it gets the same date check and failure reporting
// as the button.
void TF_RMapaRegistroPHV6::edtLoteKeyDown(int key) {
    if (key == Qt::Key_F3)
        btnLoteClick();
}

} // namespace report_ph
