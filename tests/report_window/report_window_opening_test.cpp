// The report window as it opens: controls, defaults, the production lines and the emission date.
#include "report_ph/ph_report_run.h"
#include "report_window/date_edit.h"
#include "report_window/lookup_combo_box.h"
#include "report_window/radio_group.h"
#include "report_window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace window_test {

namespace {

// The item texts in the order the lookup shows them.
QStringList shownLines(const report_ph::LookupComboBox* lookup) {
    QStringList lines;
    for (int i = 0; i < lookup->count(); ++i)
        lines.append(lookup->itemText(i));
    return lines;
}

TEST_F(ReportWindowTest, OpensWithTheDefaults) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    EXPECT_EQ(w.size(), QSize(560, 571));
    EXPECT_EQ(w.cxDateEditDataAbate->date(), QDate::currentDate());
    EXPECT_EQ(w.rgSituacao->itemIndex(), report_ph::Todas);
    EXPECT_EQ(w.rgSituacao->itemCaption(w.rgSituacao->itemIndex()), QStringLiteral("Todas"));
    EXPECT_EQ(w.rgAssinatura->itemIndex(), report_ph::SupervisorDeQualidade);
    EXPECT_FALSE(w.ckbImprimirAssinatura->isChecked());
    EXPECT_TRUE(w.ckbImprimirData->isChecked());
    EXPECT_EQ(w.DBLookupComboBoxLinha->currentText(), QStringLiteral("Abate Bovinos"));
    EXPECT_EQ(w.DBLookupComboBoxLinha->keyValue().toLongLong(), 10);
    for (const QLabel* label : {w.lblDestinos, w.txtLote, w.txtCamara})
        EXPECT_EQ(label->text(), QStringLiteral("<Todas>")) << label->objectName().toStdString();
    for (const QPlainTextEdit* field : {w.edtDestinos, w.edtLote, w.edtCamara})
        EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_TRUE(w.ImprimiDataEmissao()); // company 1 prints it
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportWindowTest, ListsTheActiveLinesOfVisibleCompaniesTheCurrentCompanysFirst) {
    const report_ph::TF_RMapaRegistroPHV6& w = open();
    EXPECT_EQ(shownLines(w.DBLookupComboBoxLinha),
              (QStringList{QStringLiteral("Abate Bovinos"), QStringLiteral("Desossa"),
                           QStringLiteral("Abate Aves")}));
}

TEST_F(ReportWindowTest, ControlsSitWhereTheWindowDesignPutsThem) {
    const report_ph::TF_RMapaRegistroPHV6& w = open();
    const struct {
        const QWidget* control;
        QRect geometry;
    } placed[] = {
        {w.DBLookupComboBoxLinha, {133, 84, 353, 21}},
        {w.edtDestinos, {133, 136, 81, 72}},
        {w.b_pesquisaDestino, {216, 136, 23, 22}},
        {w.edtLote, {133, 214, 81, 72}},
        {w.btnLote, {216, 214, 23, 23}},
        {w.edtCamara, {133, 292, 81, 72}},
        {w.btnCamara, {216, 291, 23, 23}},
        {w.rgSituacao, {133, 370, 204, 81}},
        {w.rgAssinatura, {133, 457, 351, 24}},
        {w.ckbImprimirAssinatura, {143, 496, 378, 17}},
        {w.ckbImprimirData, {143, 519, 378, 17}},
    };
    for (const auto& p : placed)
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
    // Captions end at x = 129, whole: at least as wide as the design and as their text.
    const struct {
        const QLabel* caption;
        int top;
        int designWidth;
    } captions[] = {
        {w.Label1, 87, 75},   {w.Label2, 114, 69},    {w.lblDestino, 137, 53},
        {w.lblLote, 215, 21}, {w.lblCamara, 292, 36}, {w.lblAssinatura, 462, 49},
    };
    for (const auto& c : captions) {
        const std::string name = c.caption->objectName().toStdString();
        // The right edge is fixed at x = 129, four pixels left of the controls at x = 133. A wider
        // text therefore grows the caption to the left.
        EXPECT_EQ(c.caption->x() + c.caption->width(), 129) << name;
        EXPECT_EQ(c.caption->y(), c.top) << name;
        EXPECT_GE(c.caption->width(), c.designWidth) << name;
        // A caption narrower than its size hint would cut its text, so both the design width and
        // the text's width are lower bounds.
        EXPECT_GE(c.caption->width(), c.caption->sizeHint().width()) << name;
        EXPECT_TRUE(c.caption->alignment().testFlag(Qt::AlignRight)) << name;
    }
    EXPECT_EQ(w.cxDateEditDataAbate->geometry().topLeft(), QPoint(133, 110));
    EXPECT_EQ(w.cxDateEditDataAbate->width(), 140);
    for (const QLabel* label : {w.lblDestinos, w.txtLote, w.txtCamara})
        EXPECT_EQ(label->x(), 241);
    // Visualiza and Imprime touch (5 + 65 = 70). Sair starts 8 pixels after Imprime ends at 135.
    EXPECT_EQ(w.B_Visualiza->geometry(), QRect(5, 0, 65, 26));
    EXPECT_EQ(w.B_Imprime->geometry(), QRect(70, 0, 65, 26));
    EXPECT_EQ(w.B_Sair->geometry(), QRect(143, 0, 65, 26));
}

TEST_F(ReportWindowTest, WithoutAnyLineTheLookupIsEmptyAndARunFindsNothing) {
    fixture_.exec(QStringLiteral("DELETE FROM LINHA_PRODUCAO"));
    report_ph::TF_RMapaRegistroPHV6& w = open();
    EXPECT_EQ(w.DBLookupComboBoxLinha->count(), 0);
    EXPECT_EQ(w.DBLookupComboBoxLinha->currentText(), QString());
    // With no line chosen there is no company to read the switch from, and it reads false.
    EXPECT_FALSE(w.ImprimiDataEmissao());
    clickVisualiza();
    // The run finds no readings and reports it as an information message, trailing space included.
    EXPECT_EQ(messages, (QList<Message>{{QMessageBox::Information,
                                         QStringLiteral("Nenhum Mapeamento Encontrado Nesta "
                                                        "Data! ")}}));
    // The run is made with line id 0 when the lookup is empty.
    EXPECT_EQ(w.run().parameters().productionLineId, 0);
}

TEST_F(ReportWindowTest, ChoosingALineReadsItsCompanysEmissionDateSwitch) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    chooseLine(2); // Abate Aves, company 2: not printed
    EXPECT_EQ(w.DBLookupComboBoxLinha->keyValue().toLongLong(), 20);
    EXPECT_FALSE(w.ImprimiDataEmissao());
    // The run carries the same switch as the window.
    EXPECT_FALSE(w.run().imprimiDataEmissao());
    chooseLine(1); // Desossa, company 1: printed
    EXPECT_TRUE(w.ImprimiDataEmissao());
    // The close-up reads the switch again even when the line stays the same.
    fixture_.exec(QStringLiteral("UPDATE PARAMETROS SET DATA_EMISSAO_RELATORIO = NULL"
                                 " WHERE CODIGO_EMPRESA = 1"));
    // Index 1 is the line already chosen, so only reading the switch again can turn it false after
    // the UPDATE.
    chooseLine(1);
    EXPECT_FALSE(w.ImprimiDataEmissao());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportWindowTest, ALineChosenWithTheKeyboardAlsoReadsItsCompanysSwitch) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    w.DBLookupComboBoxLinha->setFocus();
    // End selects the last item without opening the list, so a keyboard change alone reads the
    // switch.
    QTest::keyClick(w.DBLookupComboBoxLinha, Qt::Key_End); // Abate Aves, company 2
    EXPECT_EQ(w.DBLookupComboBoxLinha->keyValue().toLongLong(), 20);
    EXPECT_FALSE(w.ImprimiDataEmissao());
    QTest::keyClick(w.DBLookupComboBoxLinha, Qt::Key_Up); // Desossa, company 1
    EXPECT_TRUE(w.ImprimiDataEmissao());
}

TEST_F(ReportWindowTest, ADatabaseErrorAtOpeningIsShownAndTheWindowStillOpens) {
    // With the connection closed, the window's opening queries fail.
    fixture_.connection().close();
    report_ph::TF_RMapaRegistroPHV6& w = open();
    // The failure is reported once, as a critical message with some text, and open() still shows
    // the window.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, QMessageBox::Critical);
    EXPECT_FALSE(messages[0].second.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

} // namespace
} // namespace window_test
