/*
 * Sets up the report window tests on the host database. The constructor adds two more companies,
 * production lines for all three and parameters for company 2, then removes the host's permission
 * for company 3. open() builds the window and swaps its message, printer, PDF-file and
 * print-dialog hooks for lambdas that write into the fixture's fields, so tests read messages and
 * counters instead of boxes. The other helpers reach the window through window_ and so need open()
 * to have run; they drive it with focus, key presses and mouse clicks as a user would.
 */
#include "report_window_fixture.h"

#include "report_window/date_edit.h"
#include "report_window/lookup_combo_box.h"

#include <QAbstractItemView>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

namespace window_test {

ReportWindowTest::ReportWindowTest() {
    // The statements run in list order, so each company's EMPRESA row exists before the
    // LINHA_PRODUCAO rows that name it in their second column.
    for (const char* statement : {
             "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Aves Lins')",
             "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Caprinos')",
             "INSERT INTO PARAMETROS VALUES (2, 0, NULL, 0)",
             "INSERT INTO LINHA_PRODUCAO VALUES (11, 1, 'Desossa', 1, 'M', NULL, NULL)",
             "INSERT INTO LINHA_PRODUCAO VALUES (12, 1, 'Aaa Inativa', 0, 'M', NULL, NULL)",
             "INSERT INTO LINHA_PRODUCAO VALUES (13, 1, 'Aab Outro Processo', 1, 'X', NULL, NULL)",
             "INSERT INTO LINHA_PRODUCAO VALUES (20, 2, 'Abate Aves', 1, 'M', NULL, NULL)",
             "INSERT INTO LINHA_PRODUCAO VALUES (30, 3, 'Abate Caprinos', 1, 'M', NULL, NULL)",
         })
        fixture_.exec(QString::fromUtf8(statement));
    fixture_.connection();
    fixture_.exec(QStringLiteral("DELETE FROM HOST_PERMISSAO_EMPRESA WHERE CODIGO_EMPRESA = 3"));
    // Printed output lands inside the temporary folder and is removed with it.
    pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
}

report_ph::TF_RMapaRegistroPHV6&
ReportWindowTest::open(std::unique_ptr<report_ph::MultiSelectionSearch> search) {
    // Assigning over window_ destroys any window a previous open() made before the new one takes
    // its place.
    window_ =
        std::make_unique<report_ph::TF_RMapaRegistroPHV6>(fixture_.connection(), std::move(search));
    // Messages are appended in the order the window raises them, so tests can compare the whole
    // list, icons included.
    window_->showMessage = [this](QMessageBox::Icon icon, const QString& text) {
        messages.append({icon, text});
    };
    // Printing always goes to pdfPath as PDF. Returning printerInstalled = false is what sends the
    // window on to choosePdfFile.
    window_->choosePrinter = [this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return printerInstalled;
    };
    // An empty pdfFileChosen means the dialog was cancelled, so printDialogChoice is applied only
    // when a file name is returned.
    window_->choosePdfFile = [this](QPrinter& printer) {
        ++pdfFileDialogs;
        if (!pdfFileChosen.isEmpty() && printDialogChoice)
            printDialogChoice(printer);
        return pdfFileChosen;
    };
    // The dialog is counted even when it is refused. The page range or copies are set on the
    // printer only when it accepts.
    window_->PrintDialog1 = [this](QPrinter& printer) {
        ++printDialogs;
        if (printDialogAccepts && printDialogChoice)
            printDialogChoice(printer);
        return printDialogAccepts;
    };
    window_->show();
    window_->activateWindow();
    // EXPECT rather than ASSERT: a window that never becomes active fails the test, but the window
    // is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
}

// Ctrl+A then Delete clears whatever the field held. For "12\n7" it types "12", then Ctrl+Return,
// then "7". An empty text splits into one empty line, so the field is left empty.
void ReportWindowTest::type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(field, lines[i]);
    }
}

void ReportWindowTest::setDate(const QString& ddmmyyyy) {
    window_->cxDateEditDataAbate->setFocus();
    window_->cxDateEditDataAbate->selectAll();
    QTest::keyClick(window_->cxDateEditDataAbate, Qt::Key_Delete);
    // After the deletion the cursor goes back to the start, so the eight digits fill day, month
    // and year in order. "04032024" becomes 04/03/2024.
    window_->cxDateEditDataAbate->home(false);
    QTest::keyClicks(window_->cxDateEditDataAbate, ddmmyyyy);
}

// A real mouse press and release, unlike the click() some tests call directly on the button.
void ReportWindowTest::clickVisualiza() {
    QTest::mouseClick(window_->B_Visualiza, Qt::LeftButton);
}

void ReportWindowTest::clickImprime() {
    QTest::mouseClick(window_->B_Imprime, Qt::LeftButton);
}

void ReportWindowTest::chooseLine(int index) {
    // index counts the lookup's items in their shown order, so 0 is the current company's first
    // line.
    report_ph::LookupComboBox* lookup = window_->DBLookupComboBoxLinha;
    lookup->setFocus();
    lookup->showPopup();
    QAbstractItemView* list = lookup->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // Until these events are handled, the choice has not closed up, and the company's
    // emission-date switch has not been read yet.
    QCoreApplication::processEvents(); // the close-up
}

} // namespace window_test
