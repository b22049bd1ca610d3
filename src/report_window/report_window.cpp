/*
 * Builds and drives the R10 report window. createControls lays out the line lookup, the slaughter
 * date, three list fields with search buttons and "all values" labels, the situation and signature
 * groups and two check boxes. Each non-spontaneous show fills the line list and reads the
 * emission-date switch of the current line's company into the PhReportRun. Preview and print both
 * pass parameters() to the run and open its data under a cancellable progress. They then preview,
 * or print to a printer or a PDF file. Once endSession clears the connection, every use of
 * connection() raises.
 */
#include "report_window/report_window.h"

#include "engine/output_file.h"
#include "engine/page_choice.h"
#include "engine/report.h"
#include "forms/busy_cursor.h"
#include "forms/cancellable_work.h"
#include "forms/error_message.h"
#include "forms/memory_return.h"
#include "forms/print_target.h"
#include "messages/user_messages.h"
#include "report_ph/emission_date_switch.h"
#include "report_ph/ph_report_run.h"
#include "report_ph/production_lines.h"
#include "report_window/date_edit.h"
#include "report_window/lookup_combo_box.h"
#include "report_window/multi_selection_search.h"
#include "report_window/radio_group.h"
#include "session/database_error.h"
#include "session/statement_progress.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>
#include <algorithm>

namespace report_ph {

namespace {

// kAllMasculine serves only the Lote label; the destination and chamber labels use kAllFeminine.
const QString kAllFeminine = QStringLiteral("<Todas>");
const QString kAllMasculine = QStringLiteral("<Todos>");

// A caption that ends where its row's input control begins; a font wider than the design's grows
// it to the left instead of cutting its text.
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge stays fixed. Take Label1 at x 54 and width 75: with a size hint of 80, width
    // becomes 80 and x becomes 54 + 75 - 80 = 49, so it still ends at 129, 4 px before its input
    // at 133.
    const int width = std::max(geometry.width(), label->sizeHint().width());
    label->setGeometry(geometry.x() + geometry.width() - width, geometry.y(), width,
                       geometry.height());
    return label;
}

// The navy, bold text beside a list field that says when the field filters nothing.
QLabel* allValuesLabel(QWidget* parent, const char* name, int left, int top) {
    // Every such label starts with the feminine text, including the Lote label, until its field is
    // first left.
    auto* label = new QLabel(kAllFeminine, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(forms::formFont(true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->move(left, top);
    // Sizes the label to its text. showWhetherAllValues repeats this whenever the text changes.
    label->adjustSize();
    return label;
}

QPlainTextEdit* listField(QWidget* parent, const char* name, const QRect& geometry) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // With no wrapping and a fixed vertical bar, each value stays on its own line and long lists
    // scroll.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next field, as in every other field of the window.
    field->setTabChangesFocus(true);
    field->setGeometry(geometry);
    return field;
}

// An 11 x 12 magnifying glass for the search buttons.
QIcon searchGlyph() {
    // A transparent 11 x 12 pixmap, with the lens drawn as a circle from 1 to 7 px and the handle
    // drawn from 6.5, 6.5 to 10, 11.
    QPixmap glyph(11, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.drawEllipse(QRectF(1, 1, 6, 6));
    painter.drawLine(QPointF(6.5, 6.5), QPointF(10, 11));
    return QIcon(glyph);
}

QToolButton* searchButton(QWidget* parent, const char* name, const QRect& geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(searchGlyph());
    button->setIconSize(QSize(11, 12));
    // A button that takes no focus keeps the list field focused when clicked. Its FocusOut exit
    // handler therefore does not run, and the button stays out of the tab chain.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    return button;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setChecked(checked);
    return box;
}

// Leaving a list field: the label names all values when the field is blank, else it is emptied.
void showWhetherAllValues(const QPlainTextEdit* field, QLabel* label, const QString& allValues) {
    // A field holding only spaces or line breaks counts as blank.
    label->setText(field->toPlainText().trimmed().isEmpty() ? allValues : QString());
    label->adjustSize();
}

} // namespace

// Without a search given, the window uses the module's dialog.
TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(session::DBXConnection& connection, QWidget* parent)
    : TF_RMapaRegistroPHV6(connection, moduleMultiSelectionSearch(), parent) {}

TF_RMapaRegistroPHV6::TF_RMapaRegistroPHV6(
    session::DBXConnection& connection, std::unique_ptr<MultiSelectionSearch> multiSelectionSearch,
    QWidget* parent)
    : forms::TCF_Print_Form7(parent), connection_(&connection),
      run_(std::make_unique<PhReportRun>(connection)),
      multiSelectionSearch_(std::move(multiSelectionSearch)) {
    setObjectName(QStringLiteral("F_RMapaRegistroPHV6"));
    setWindowTitle(QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    setClientSize(560, 571);
    createControls();
    // Both are replaceable hooks. choosePrinter picks the installed printer, and choosePdfFile
    // asks for a path that B_VisualizaClick uses when no printer is installed.
    choosePrinter = forms::useInstalledPrinter;
    choosePdfFile = [this](QPrinter& printer) { return forms::askForPdfFile(this, printer); };
}

TF_RMapaRegistroPHV6::~TF_RMapaRegistroPHV6() {
    // Hidden while the run still exists: hiding closes an open line list, whose close-up uses it.
    hide();
}

void TF_RMapaRegistroPHV6::createControls() {
    // Captions end at 129 px and inputs begin at 133 px, 4 px apart on each row.
    Label1 = caption(this, "Label1", QStringLiteral("Linha Produção"), {54, 87, 75, 13});
    DBLookupComboBoxLinha = new LookupComboBox(this);
    DBLookupComboBoxLinha->setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
    DBLookupComboBoxLinha->setGeometry(133, 84, 353, 21);
    connect(DBLookupComboBoxLinha, &LookupComboBox::closeUp, this,
            &TF_RMapaRegistroPHV6::DBLookupComboBoxLinhaCloseUp);

    Label2 = caption(this, "Label2", QStringLiteral("Data do Abate"), {60, 114, 69, 13});
    cxDateEditDataAbate = new DateEdit(this);
    cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    cxDateEditDataAbate->setGeometry(133, 110, 140, 21);

    lblDestino = caption(this, "lblDestino", QStringLiteral("Habilitação"), {76, 137, 53, 13});
    edtDestinos = listField(this, "edtDestinos", {133, 136, 81, 72});
    b_pesquisaDestino = searchButton(this, "b_pesquisaDestino", {216, 136, 23, 22});
    lblDestinos = allValuesLabel(this, "lblDestinos", 241, 139);

    lblLote = caption(this, "lblLote", QStringLiteral("Lote"), {108, 215, 21, 13});
    edtLote = listField(this, "edtLote", {133, 214, 81, 72});
    btnLote = searchButton(this, "btnLote", {216, 214, 23, 23});
    txtLote = allValuesLabel(this, "txtLote", 241, 217);

    lblCamara = caption(this, "lblCamara", QStringLiteral("Câmara"), {93, 292, 36, 13});
    edtCamara = listField(this, "edtCamara", {133, 292, 81, 72});
    btnCamara = searchButton(this, "btnCamara", {216, 291, 23, 23});
    txtCamara = allValuesLabel(this, "txtCamara", 241, 294);

    rgSituacao = new RadioGroup(
        QStringLiteral("Situação"),
        {QStringLiteral("Conforme"), QStringLiteral("Não Conforme"), QStringLiteral("Todas")}, 1,
        this);
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    rgSituacao->setGeometry(133, 370, 204, 81);

    lblAssinatura = caption(this, "lblAssinatura", QStringLiteral("Assinatura"), {80, 462, 49, 13});
    rgAssinatura = new RadioGroup(
        QString(),
        {QStringLiteral("Supervisor de Qualidade"), QStringLiteral("Responsável do Setor")}, 2,
        this);
    rgAssinatura->setObjectName(QStringLiteral("rgAssinatura"));
    rgAssinatura->setGeometry(133, 457, 351, 24);
    rgAssinatura->setItemIndex(SupervisorDeQualidade);

    ckbImprimirAssinatura = checkBox(this, "ckbImprimirAssinatura",
                                     QStringLiteral("Imprimir assinaturas apenas na última página"),
                                     {143, 496, 378, 17}, false);
    ckbImprimirData =
        checkBox(this, "ckbImprimirData", QStringLiteral("Imprimir data de início e fim da coleta"),
                 {143, 519, 378, 17}, true);

    // Consecutive pairs set the Tab order. The search buttons and "all values" labels are left out
    // of it.
    const QList<QWidget*> tabOrder = {DBLookupComboBoxLinha,
                                      cxDateEditDataAbate,
                                      edtDestinos,
                                      edtLote,
                                      edtCamara,
                                      rgSituacao,
                                      rgAssinatura,
                                      ckbImprimirAssinatura,
                                      ckbImprimirData};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // These three fields send their focus and key events through eventFilter below.
    for (QPlainTextEdit* field : {edtDestinos, edtLote, edtCamara})
        field->installEventFilter(this);
    connect(b_pesquisaDestino, &QToolButton::clicked, this,
            &TF_RMapaRegistroPHV6::b_pesquisaDestinoClick);
    connect(btnLote, &QToolButton::clicked, this, &TF_RMapaRegistroPHV6::btnLoteClick);
    connect(btnCamara, &QToolButton::clicked, this, &TF_RMapaRegistroPHV6::btnCamaraClick);
}

session::DBXConnection& TF_RMapaRegistroPHV6::connection() {
    if (connection_ == nullptr)
        throw session::ModuleError(
            messages::userMessage(messages::UserMessage::SessionClosed).toStdString());
    return *connection_;
}

void TF_RMapaRegistroPHV6::endSession() {
    connection_ = nullptr;
}

bool TF_RMapaRegistroPHV6::ImprimiDataEmissao() const {
    return run_->imprimiDataEmissao();
}

void TF_RMapaRegistroPHV6::showEvent(QShowEvent* event) {
    forms::TCF_Print_Form7::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TF_RMapaRegistroPHV6::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the field, not the window: a box or another window taking over is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a real move to another control runs the exit handler that resets the "all values"
        // label.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edtDestinos)
                edtDestinosExit();
            else if (watched == edtLote)
                edtLoteExit();
            else if (watched == edtCamara)
                edtCamaraExit();
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on to the next field; Ctrl+Enter types the line break between two values.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::ControlModifier) {
            static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
            // Returning true keeps the field from also handling the key.
            return true;
        }
        // edtCamara has no key handler, and every key other than Ctrl+Enter still reaches the
        // field through the base filter.
        if (watched == edtDestinos)
            edtDestinosKeyDown(key->key());
        else if (watched == edtLote)
            edtLoteKeyDown(key->key());
    }
    return forms::TCF_Print_Form7::eventFilter(watched, event);
}

// Errors derived from std::exception become a critical message box and the window stays open.
// Other exceptions pass through.
void TF_RMapaRegistroPHV6::reportingFailure(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showMessage(QMessageBox::Critical, forms::userErrorText(error));
    }
}

void TF_RMapaRegistroPHV6::FormShow() {
    // Each show() call resets the date to today and the situation to Todas. Restoring a minimised
    // window is spontaneous and keeps the user's choices.
    cxDateEditDataAbate->setDate(QDate::currentDate());
    rgSituacao->setItemIndex(Todas);
    reportingFailure([this] {
        // A failure here skips the rest of the lambda, including the emission switch.
        openLinhaProducao(connection(), cds_LinhaProducao);
        DBLookupComboBoxLinha->fill(cds_LinhaProducao, QStringLiteral("ID_LINHA_PRODUCAO"),
                                    QStringLiteral("DESCRICAO"));
        // The list's first record; with an empty list the key is 0 and no line is shown.
        DBLookupComboBoxLinha->setKeyValue(
            cds_LinhaProducao.recordCount() > 0
                ? cds_LinhaProducao.field(QStringLiteral("ID_LINHA_PRODUCAO"))
                : QVariant(0));
        readEmissionDateSwitch();
    });
}

void TF_RMapaRegistroPHV6::readEmissionDateSwitch() {
    // Reads the company code from the dataset's current record. That is the first record after
    // fill, or the record locate moved to. With no lines, the company is an invalid QVariant.
    run_->setImprimiDataEmissao(readImprimiDataEmissao(
        connection(), cds_LinhaProducao.recordCount() > 0
                          ? cds_LinhaProducao.field(QStringLiteral("CODIGO_EMPRESA"))
                          : QVariant()));
}

void TF_RMapaRegistroPHV6::DBLookupComboBoxLinhaCloseUp() {
    reportingFailure([this] {
        // When no line is shown, the dataset keeps its previous record, and the switch is re-read
        // for that record's company.
        const QVariant line = DBLookupComboBoxLinha->keyValue();
        if (line.isValid())
            cds_LinhaProducao.locate(QStringLiteral("ID_LINHA_PRODUCAO"), line);
        readEmissionDateSwitch();
    });
}

void TF_RMapaRegistroPHV6::edtDestinosExit() {
    showWhetherAllValues(edtDestinos, lblDestinos, kAllFeminine);
}

void TF_RMapaRegistroPHV6::edtLoteExit() {
    showWhetherAllValues(edtLote, txtLote, kAllMasculine);
}

void TF_RMapaRegistroPHV6::edtCamaraExit() {
    showWhetherAllValues(edtCamara, txtCamara, kAllFeminine);
}

ReportParameters TF_RMapaRegistroPHV6::parameters() const {
    ReportParameters chosen;
    // With no line shown, the invalid key converts to 0.
    chosen.productionLineId = DBLookupComboBoxLinha->keyValue().toLongLong();
    // Can raise ModuleError on a bad date. B_VisualizaClick calls this before its try, so nothing
    // is opened then.
    chosen.slaughterDate = cxDateEditDataAbate->date();
    chosen.destinations = edtDestinos->toPlainText();
    chosen.lots = edtLote->toPlainText();
    chosen.chambers = edtCamara->toPlainText();
    // Either group gives -1 when none of its buttons is checked.
    chosen.situation = rgSituacao->itemIndex();
    chosen.signatureItem = rgAssinatura->itemIndex();
    chosen.signaturesOnLastPageOnly = ckbImprimirAssinatura->isChecked();
    chosen.printCollectionTimes = ckbImprimirData->isChecked();
    return chosen;
}

bool TF_RMapaRegistroPHV6::openDataWhileAlive() {
    // The work and the progress hook live only while the data opens. The hook is given work.tick
    // for the statements run on this connection.
    forms::CancellableWork work(this, QStringLiteral("Abrindo os dados do relatório..."));
    session::StatementProgress progress(connection(), [&work] { return work.tick(); });
    try {
        run_->openData();
    } catch (const std::exception&) {
        // A cancelled statement fails with the database's own words: the user asked for it.
        if (work.cancelled())
            return false;
        // Failures that are not cancellations reach the caller.
        throw;
    }
    // A statement cancelled while it delivered rows may end without an error, its rows cut.
    return !work.cancelled();
}

// Print and preview share one path, and B_VisualizaClick tells them apart by the button.
void TF_RMapaRegistroPHV6::B_ImprimeClick(QObject* button) {
    B_VisualizaClick(button);
}

void TF_RMapaRegistroPHV6::B_VisualizaClick(QObject* button) {
    forms::TCF_Print_Form7::B_VisualizaClick(button);
    const bool toPrinter = button == B_Imprime;
    // Called only for its check, so a closed session raises before a printer is chosen or data
    // opened.
    connection();
    QPrinter printer(QPrinter::HighResolution);
    // The printer is asked for only when printing. A false result sends the output to a PDF file.
    const bool printerInstalled = toPrinter && choosePrinter(printer);
    run_->setParameters(parameters());
    try {
        if (!openDataWhileAlive())
            throw forms::SilentAbort();
    } catch (const NoOpeningFound& nothing) {
        showMessage(QMessageBox::Information, QString::fromUtf8(nothing.what()));
        return;
    }
    if (!toPrinter) {
        // The rows and pages the preview showed go back to the system once it has closed, also
        // when producing the pages failed.
        struct GiveBack {
            // The run the destructor frees; it must outlive this guard.
            PhReportRun& run;
            // This runs on the normal return and when Preview throws, so datasets close either
            // way.
            ~GiveBack() {
                run.data().closeDatasets();
                forms::giveMemoryBackSoon();
            }
        } giveBack{*run_};
        // The readings of further openings are read while the preview shows the first pages.
        const forms::EventsDuringStatements alive(connection());
        Preview(run_->ppRelatorio());
        // The run's own close comes first, and GiveBack's destructor follows it on the way out.
        run_->closeData();
        return;
    }
    // Printing keeps the opened data and hands it to the chosen target.
    printOpenedData(printer, printerInstalled);
}

void TF_RMapaRegistroPHV6::printOpenedData(QPrinter& printer, bool printerInstalled) {
    if (printerInstalled) {
        // Cancelling the print dialog ends without printing.
        if (!PrintDialog1(printer))
            return;
        const forms::BusyCursor busy;
        run_->printOpenedData(printer);
        return;
    }
    const QString path = choosePdfFile(printer);
    // An empty path means the user cancelled the file choice.
    if (path.isEmpty())
        return;
    const forms::BusyCursor busy;
    engine::OutputFile target(path);
    // Writes an archival PDF of the pages chosen in the printer's settings.
    run_->writeOpenedDataPdf(target, engine::PdfFlavour::Archival, engine::pageChoiceOf(printer));
}

} // namespace report_ph
