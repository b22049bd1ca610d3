/*
 * Lets the user pick destinations, lots and chambers in the multi-selection search dialog and
 * append them to the window's list fields. Each button, and F3 in the destination and lot fields,
 * builds a Search and hands it to run. run first stages the field's current values in
 * KELMO.CLAUSULA_IN under the search's key, so that the query's NOT EXISTS hides values already
 * listed. It then loads the query and its parameters into the shared dialog, opens it, appends the
 * chosen values and calls the field's exit handler. The lot search needs a slaughter date; any
 * exception ends the search and is shown to the user.
 */
#include "report_ph/report_window_searches.h"

#include "forms/message_box.h"
#include "forms/pesquisa_global7_report.h"
#include "report_ph/list_field_staging.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace report_ph {

namespace {

// Keeps the field's text and adds each value on its own line, inserting a break only when the text
// so far is non-empty and does not already end in one: "A" plus {"B","C"} gives "A\nB\nC", and an
// empty field plus {"B"} gives "B" with no leading break.
void appendLines(QPlainTextEdit* field, const QStringList& values) {
    QString text = field->toPlainText();
    for (const QString& value : values) {
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += value;
    }
    field->setPlainText(text);
}

// An invalid date is bound as a null QVariant of type QDate. Compared with null, the chamber
// query's H.DATA_ABATE = :data_abate is never true, so without a date that search lists no
// chamber.
QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

} // namespace

QString lotWithoutDateWarning() {
    return QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ");
}

// Lists destinations of type 'P' ordered by prioridade, leaving out each sigla already staged
// under key 3 in the CARACTER column.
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

// Lists the company's lots of the slaughter date, leaving out each sequence already staged under
// key 4 as a number.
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

// Lists chambers of type 'C' not staged under key 1 that have a storage address in one of the
// company's warehouses and an opening on the slaughter date.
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

// One search: the field, its staging, its query and what runs after values were appended.
struct ReportWindowSearches::Search {
    QPlainTextEdit* field;
    int key;
    ListValueKind kind;
    QString sql;
    forms::NamedValues parameters;
    // A reference into fields_: each Search is a temporary built in the call to run, so the
    // handler it names stays alive for the whole search.
    const std::function<void()>& exitHandler;
};

ReportWindowSearches::ReportWindowSearches(session::DBXConnection& connection,
                                           forms::TF_PesquisaGlobal7Report& dialog,
                                           SearchFields fields, QObject* parent)
    : QObject(parent), connection_(connection), dialog_(dialog), fields_(std::move(fields)) {
    connect(fields_.b_pesquisaDestino, &QAbstractButton::clicked, this,
            &ReportWindowSearches::b_pesquisaDestinoClick);
    connect(fields_.btnLote, &QAbstractButton::clicked, this, &ReportWindowSearches::btnLoteClick);
    connect(fields_.btnCamara, &QAbstractButton::clicked, this,
            &ReportWindowSearches::btnCamaraClick);
    // Only these two fields get F3; edtCamara has no filter, so F3 there is not caught.
    fields_.edtDestinos->installEventFilter(this);
    fields_.edtLote->installEventFilter(this);
}

bool ReportWindowSearches::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == fields_.edtDestinos) {
            // Goes through the button, so its clicked signal runs the search and a disabled button
            // ignores F3; the lot field calls its slot directly and searches even while btnLote is
            // disabled.
            fields_.b_pesquisaDestino->click();
            // Returning true consumes the key, so the text field never receives F3.
            return true;
        }
        if (watched == fields_.edtLote) {
            btnLoteClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ReportWindowSearches::b_pesquisaDestinoClick() {
    run({fields_.edtDestinos,
         DestinationSearchKey,
         ListValueKind::Text,
         destinationSearchText(),
         {},
         fields_.edtDestinosExit});
}

void ReportWindowSearches::btnLoteClick() {
    // Checked before anything is staged or opened, so a missing date changes neither the staging
    // table nor the field.
    const QDate date = fields_.dataAbate();
    if (!date.isValid()) {
        forms::showMessage(fields_.window, QMessageBox::Warning, lotWithoutDateWarning());
        return;
    }
    run({fields_.edtLote,
         LotSearchKey,
         ListValueKind::Integer,
         lotSearchText(),
         {{QStringLiteral("codigo_empresa"), fields_.codigoEmpresa()},
          {QStringLiteral("data_abate"), date}},
         fields_.edtLoteExit});
}

void ReportWindowSearches::btnCamaraClick() {
    run({fields_.edtCamara,
         ChamberSearchKey,
         ListValueKind::Integer,
         chamberSearchText(),
         {{QStringLiteral("codigo_empresa"), fields_.codigoEmpresa()},
          {QStringLiteral("data_abate"), dateOrNull(fields_.dataAbate())}},
         fields_.edtCamaraExit});
}

void ReportWindowSearches::run(const Search& search) {
    try {
        // Staging must come before Open, because the dialog's query reads the staged rows to hide
        // the field's current values.
        stageListField(connection_, search.key, search.field->toPlainText(), search.kind);
        forms::TParametrosPesquisa& parameters = dialog_.parametrosPesquisa;
        parameters.Sql = search.sql;
        parameters.Parametros = search.parameters;
        // With multiple selection the dialog returns a list of chosen values, appended one per
        // line.
        parameters.utilizaMultiplasSelecao = true;
        const std::optional<QStringList> chosen = dialog_.Open();
        // No result means the dialog was left without a choice: the field stays unchanged and the
        // exit handler is not run.
        if (!chosen)
            return;
        appendLines(search.field, *chosen);
        search.field->setFocus();
        // An empty std::function would throw if called, so a field without an exit handler simply
        // skips this step.
        if (search.exitHandler)
            search.exitHandler();
    } catch (const std::exception& error) {
        // Catches failures from staging, from the dialog and from the exit handler alike. If the
        // handler throws, the values have already been appended.
        forms::showError(fields_.window, error);
    }
}

} // namespace report_ph
