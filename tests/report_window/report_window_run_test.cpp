// Runs from the report window: the preview and print buttons, the filters typed in the window,
// its messages, the guard and what a failure leaves behind.
#include "forms/preview7.h"
#include "messages/user_messages.h"
#include "modal_watch.h"
#include "program_run.h"
#include "report_ph/ph_report_run.h"
#include "report_window/date_edit.h"
#include "report_window_fixture.h"
#include "session/sql_query.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <ostream>

using testing_support::ModalWatch;
using testing_support::programOutput;

namespace window_test {

namespace {

// The information text a run reports when no opening matches the chosen filters; its trailing
// blank is part of the text, so a comparison with a message box's text has to keep it.
const QString kNoOpening = QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ");

// Reads back the numbers staged under one key of KELMO.CLAUSULA_IN, sorted ascending by the query;
// lots typed as "12\n7" therefore come back as {7, 12}. The run tests pass key 4, the key lots are
// staged under.
QList<double> stagedNumbers(session::DBXConnection& connection, int key) {
    session::SqlQuery query(connection,
                            QStringLiteral("SELECT NUMERO FROM KELMO.CLAUSULA_IN WHERE CHAVE = "
                                           ":CHAVE ORDER BY NUMERO"));
    query.bind(QStringLiteral("CHAVE"), key);
    query.exec();
    QList<double> numbers;
    // An empty list means nothing was staged under the key.
    while (query.next())
        numbers.append(query.value(0).toDouble());
    return numbers;
}

// The openings and slaughter sequences of the data a preview shows.
struct ShownData {
    QSet<qint64> openings;
    QSet<int> sequences;
};

// Must be called while the preview is still open, because it reads the datasets of the run's
// current data. The item dataset is rewound for every master row, and the sets drop any repeated
// opening or sequence.
ShownData shownData(report_ph::PhReportData& data) {
    ShownData shown;
    session::ClientDataset& master = data.cds_Relatorio();
    session::ClientDataset& items = data.cds_RelatorioItem();
    for (master.first(); !master.atEnd(); master.next()) {
        shown.openings.insert(
            master.field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong());
        for (items.first(); !items.atEnd(); items.next())
            shown.sequences.insert(items.field(QStringLiteral("SEQUENCIAL")).toInt());
    }
    return shown;
}

struct FilterCase {
    const char* what;
    const char* lots;
    const char* destinations;
    const char* chambers;
    const char* date; // typed digits, ddmmyyyy
    QMessageBox::Icon icon;
    const char* message; // empty: printed without a message
    // Expected lots as the run's data reports them, in typed order and joined by ", "; nullptr
    // leaves both this and stagedLots unchecked.
    const char* listaLoteFiltro;
    // Expected key-4 staging, in the ascending order stagedNumbers returns.
    QList<double> stagedLots;
};

// Lets googletest name each case by its label in its output.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.what;
}

class FiltersTypedInTheWindow : public ReportWindowTest,
                                public ::testing::WithParamInterface<FilterCase> {};

// Types all three filters and the date, then presses Imprime. Success means no message, one print
// dialog and a written PDF. Failure means exactly the one expected message, with no dialog and no
// file.
TEST_P(FiltersTypedInTheWindow, EndInTheReportOrInAMessage) {
    const FilterCase& c = GetParam();
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QString::fromLatin1(c.date));
    type(w.edtLote, QString::fromUtf8(c.lots));
    type(w.edtDestinos, QString::fromUtf8(c.destinations));
    type(w.edtCamara, QString::fromUtf8(c.chambers));
    clickImprime();
    const QString message = QString::fromUtf8(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(messages.isEmpty()) << c.what << ": " << messages.value(0).second.toStdString();
        EXPECT_EQ(printDialogs, 1) << c.what;
        EXPECT_TRUE(QFile::exists(pdfPath)) << c.what;
    } else {
        EXPECT_EQ(messages, (QList<Message>{{c.icon, message}})) << c.what;
        EXPECT_EQ(printDialogs, 0) << c.what;
        EXPECT_FALSE(QFile::exists(pdfPath)) << c.what;
    }
    // Cases whose input fails before the lots matter pass nullptr and skip this check.
    if (c.listaLoteFiltro != nullptr) {
        // Typed order survives here ("12, 7") while the staged numbers come back sorted ({7, 12}).
        EXPECT_EQ(w.run().data().listaLoteFiltro(), QString::fromUtf8(c.listaLoteFiltro)) << c.what;
        EXPECT_EQ(stagedNumbers(fixture_.connection(), 4), c.stagedLots) << c.what;
    }
    // The click guard must be released whatever the run's outcome, or later presses would be
    // dropped.
    EXPECT_FALSE(w.BotaoClicado);
}

const QMessageBox::Icon kInfo = QMessageBox::Information;
const QMessageBox::Icon kError = QMessageBox::Critical;

// Blank and blank-only lines between lots are skipped: "\n5\n  \n\n9\n" gives "5, 9". One line
// with two numbers, "12, 7", is rejected whole, leaving "" and nothing staged. 99999999999 is past
// the 32-bit int limit of 2147483647, yet the "5" on the line before it is already in the filter
// and staged. 31/02/2024 is rejected because February 2024 has 29 days. No date, or 05/03/2024,
// finds no opening in the fixture's data.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiltersTypedInTheWindow,
    ::testing::Values(
        FilterCase{"no filter", "", "", "", "04032024", kInfo, "", "<Todas>", {}},
        FilterCase{"two lots on two lines", "5\n9", "", "", "04032024", kInfo, "", "5, 9", {5, 9}},
        FilterCase{"lots 12 and 7 have no readings",
                   "12\n7",
                   "",
                   "",
                   "04032024",
                   kInfo,
                   "Nenhum Mapeamento Encontrado Nesta Data! ",
                   "12, 7",
                   {7, 12}},
        FilterCase{"blank lines between lots",
                   "\n5\n  \n\n9\n",
                   "",
                   "",
                   "04032024",
                   kInfo,
                   "",
                   "5, 9",
                   {5, 9}},
        FilterCase{"two lots on one line",
                   "12, 7",
                   "",
                   "",
                   "04032024",
                   kError,
                   "'12, 7' não é um valor inteiro válido: informe um número inteiro por linha.",
                   "",
                   {}},
        FilterCase{
            "a lot past the integers",
            "5\n99999999999",
            "",
            "",
            "04032024",
            kError,
            "'99999999999' não é um valor inteiro válido: informe um número inteiro por linha.",
            "5",
            {5}},
        FilterCase{"text in the chamber field",
                   "",
                   "",
                   "abc",
                   "04032024",
                   kError,
                   "'abc' não é um valor inteiro válido: informe um número inteiro por linha.",
                   nullptr,
                   {}},
        FilterCase{"a destination with a leading blank",
                   "",
                   " UE",
                   "",
                   "04032024",
                   kInfo,
                   "Nenhum Mapeamento Encontrado Nesta Data! ",
                   "<Todas>",
                   {}},
        FilterCase{"a date that does not exist",
                   "",
                   "",
                   "",
                   "31022024",
                   kError,
                   "'31/02/2024' não é uma data válida: informe a Data do Abate com dia, mês e ano "
                   "(dd/mm/aaaa), ou deixe-a em branco.",
                   nullptr,
                   {}},
        FilterCase{"no date",
                   "",
                   "",
                   "",
                   "",
                   kInfo,
                   "Nenhum Mapeamento Encontrado Nesta Data! ",
                   nullptr,
                   {}},
        FilterCase{"another date",
                   "",
                   "",
                   "",
                   "05032024",
                   kInfo,
                   "Nenhum Mapeamento Encontrado Nesta Data! ",
                   nullptr,
                   {}}));

// Imprime must go straight to the print dialog and write the PDF without showing a preview. Every
// page is produced under the wait cursor, and no override cursor is left behind.
TEST_F(ReportWindowTest, ImprimePrintsWithoutAPreview) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    // Closes any preview that does open, so a wrong preview fails the count instead of blocking
    // the test.
    ModalWatch<forms::TCF_Preview7> previews(
        [](forms::TCF_Preview7* preview) { preview->close(); });
    QList<Qt::CursorShape> cursors;
    // Records the cursor shape once per produced page, or ArrowCursor when no override is active,
    // so a page produced outside the wait cursor breaks the equality below.
    w.run().pageProduced = [&cursors](int, int) {
        cursors.append(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                      : Qt::ArrowCursor);
    };
    clickImprime();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(previews.seen, 0);
    EXPECT_EQ(printDialogs, 1);
    QFile printed(pdfPath);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5).startsWith("%PDF"));
    // Without this check, an empty list would pass the all-WaitCursor comparison trivially.
    ASSERT_FALSE(cursors.isEmpty());
    EXPECT_EQ(cursors, QList<Qt::CursorShape>(cursors.size(), Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindowTest, ACancelledPrintDialogPrintsNothing) {
    open();
    setDate(QStringLiteral("04032024"));
    // A cancelled dialog is not an error: no file is written and no message is shown.
    printDialogAccepts = false;
    clickImprime();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ReportWindowTest, VisualizaPreviewsAndPrintsNothing) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    ShownData shown;
    // The data is read inside the callback, while the preview is open; the two openings expected
    // below are the fixture's for 2024-03-04.
    ModalWatch<forms::TCF_Preview7> previews([&](forms::TCF_Preview7* preview) {
        shown = shownData(w.run().data());
        preview->close();
    });
    clickVisualiza();
    EXPECT_EQ(previews.seen, 1);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(shown.openings, (QSet<qint64>{500, 501}));
    EXPECT_FALSE(w.BotaoClicado);
}

// Adds a second day with its own opening 502 and one carcass, then runs twice in the same window.
// The second run must show only 502 and sequence 4, and the first only the fixture's 500 and 501,
// so nothing carries over between runs.
TEST_F(ReportWindowTest, TwoRunsWithDifferentDatesEachShowOnlyTheirOwnReadings) {
    fixture_.addOpening(502, 100, QStringLiteral("2024-03-05"), 0);
    fixture_.addCarcass(4, 1001, 4, QStringLiteral("1"), QStringLiteral("EX"), QStringLiteral("1"),
                        QStringLiteral("NULL"), QStringLiteral("NULL"), 502, 5.7, 5.8);
    report_ph::TF_RMapaRegistroPHV6& w = open();
    QList<ShownData> shown;
    ModalWatch<forms::TCF_Preview7> previews([&](forms::TCF_Preview7* preview) {
        shown.append(shownData(w.run().data()));
        preview->close();
    });
    setDate(QStringLiteral("04032024"));
    clickVisualiza();
    setDate(QStringLiteral("05032024"));
    clickVisualiza();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].openings, (QSet<qint64>{500, 501}));
    EXPECT_EQ(shown[0].sequences, (QSet<int>{1, 2, 3}));
    EXPECT_EQ(shown[1].openings, (QSet<qint64>{502}));
    EXPECT_EQ(shown[1].sequences, (QSet<int>{4}));
}

TEST_F(ReportWindowTest, TheFieldBeingEditedIsLeftBeforeTheRunAndASecondPressIsDropped) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    // Typing with focus in the field leaves the lot label unchanged, because the field's exit
    // handler has not run yet.
    w.edtLote->setFocus();
    QTest::keyClicks(w.edtLote, QStringLiteral("5"));
    ASSERT_EQ(w.txtLote->text(), QStringLiteral("<Todas>"));
    QString labelDuringTheRun;
    bool guardedDuringTheRun = false;
    // Inside the run the label is already empty and the guard is set. The clicks made here may
    // start neither a second preview nor a print dialog.
    ModalWatch<forms::TCF_Preview7> previews([&](forms::TCF_Preview7* preview) {
        labelDuringTheRun = w.txtLote->text();
        guardedDuringTheRun = w.BotaoClicado;
        w.B_Visualiza->click(); // while the preview is open: dropped
        w.B_Imprime->click();
        preview->close();
    });
    clickVisualiza();
    EXPECT_EQ(previews.seen, 1);
    // An empty label proves the field was left, and its exit handler ran, before the run read the
    // filters.
    EXPECT_EQ(labelDuringTheRun, QString());
    EXPECT_TRUE(guardedDuringTheRun);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(w.BotaoClicado);
}

TEST_F(ReportWindowTest, AFailedRunLeavesTheWindowUsable) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    // A non-integer lot makes the run fail with one message.
    type(w.edtLote, QStringLiteral("cinco"));
    clickImprime();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(w.BotaoClicado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The same window must then run normally; the message count stays at one and the PDF is
    // written.
    type(w.edtLote, QStringLiteral("5"));
    clickImprime();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(QFile::exists(pdfPath));
}

TEST_F(ReportWindowTest, ADatabaseErrorInARunShowsTheDatabasesText) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    // With the connection closed, the run meets a database error instead of data.
    fixture_.connection().close();
    clickVisualiza();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, QMessageBox::Critical);
    // The critical message must not carry the word "senha".
    EXPECT_FALSE(messages[0].second.contains(QStringLiteral("senha")));
    EXPECT_FALSE(w.BotaoClicado);
}

// The page numbers of a PDF file's footers, page by page ("Página N de M").
QStringList footers(const QString& path) {
    // pdftotext writes the text to standard output ("-") and ends each page with a form feed;
    // SkipEmptyParts drops the empty piece after the last one.
    const QString text = programOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    const QRegularExpression footer(QStringLiteral("Página \\d+ de \\d+"));
    QStringList found;
    // A page without a footer contributes an empty string, since captured() of a failed match is
    // empty, so the page count still shows in the list.
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        found.append(footer.match(page).captured());
    return found;
}

struct PrintChoice {
    const char* name;
    int fromPage; // 0: every page
    // Read only when fromPage is above zero.
    int toPage;
    int copies;
    bool collate;
    // Footers in the order the pages come out, copies included.
    QStringList expected;
};

void PrintTo(const PrintChoice& c, std::ostream* out) {
    *out << c.name;
}

// What the print dialog leaves on the printer when the user makes choice `c`.
std::function<void(QPrinter&)> dialogChoice(const PrintChoice& c) {
    // Captures c by reference, so the PrintChoice must outlive the returned function; googletest
    // keeps the parameters for the whole suite.
    return [&c](QPrinter& printer) {
        if (c.fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.fromPage, c.toPage);
        }
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
    };
}

class ReportWindowPrint : public ReportWindowTest,
                          public ::testing::WithParamInterface<PrintChoice> {};

TEST_P(ReportWindowPrint, ImprimePrintsThePagesAndCopiesChosenInThePrintDialog) {
    const PrintChoice& c = GetParam();
    open();
    setDate(QStringLiteral("04032024"));
    // The fixture applies this to the printer as the dialog's result.
    printDialogChoice = dialogChoice(c);
    clickImprime();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(footers(pdfPath), c.expected);
}

// With no printer installed the same choice, made in the print dialog that names the PDF file,
// shapes the file the module writes.
TEST_P(ReportWindowPrint, WithoutAPrinterImprimeWritesThePagesAndCopiesChosenToThePdfFile) {
    const PrintChoice& c = GetParam();
    open();
    setDate(QStringLiteral("04032024"));
    // With no printer, no print dialog is shown; the choice reaches the PDF file chosen through
    // the file dialog.
    printerInstalled = false;
    pdfFileChosen = folder.filePath(QStringLiteral("R10 escolhido.pdf"));
    printDialogChoice = dialogChoice(c);
    clickImprime();
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(footers(pdfFileChosen), c.expected);
}

// Pages past the end are clipped: 3 to 9 on a three-page report gives page 3 only. Two collated
// copies of pages 2 to 3 give 2, 3, 2, 3; uncollated they give 2, 2, 3, 3. The name generator
// turns each case's name into its test name, so names must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportWindowPrint,
    ::testing::Values(
        PrintChoice{
            "everyPage", 0, 0, 1, true, {"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}},
        PrintChoice{"pagesTwoToThree", 2, 3, 1, true, {"Página 2 de 3", "Página 3 de 3"}},
        PrintChoice{"rangePastTheEnd", 3, 9, 1, true, {"Página 3 de 3"}},
        PrintChoice{"twoCollatedCopies",
                    2,
                    3,
                    2,
                    true,
                    {"Página 2 de 3", "Página 3 de 3", "Página 2 de 3", "Página 3 de 3"}},
        PrintChoice{"twoUncollatedCopies",
                    2,
                    3,
                    2,
                    false,
                    {"Página 2 de 3", "Página 2 de 3", "Página 3 de 3", "Página 3 de 3"}}),
    [](const ::testing::TestParamInfo<PrintChoice>& param) { return param.param.name; });

TEST_F(ReportWindowTest, WithoutAPrinterImprimeWritesTheReportToThePdfFileChosen) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    printerInstalled = false;
    // pdfFileChosen is still unset, so the file dialog counts as cancelled and nothing is written.
    clickImprime();
    EXPECT_EQ(pdfFileDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdfPath)) << "the dialog was cancelled";
    // The second press, with a file chosen, writes all three pages there and never opens a print
    // dialog.
    pdfFileChosen = folder.filePath(QStringLiteral("R10 sem impressora.pdf"));
    clickImprime();
    EXPECT_EQ(pdfFileDialogs, 2);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(footers(pdfFileChosen),
              (QStringList{"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"}));
    EXPECT_FALSE(w.BotaoClicado);
}

TEST_F(ReportWindowTest, AfterTheSessionEndsARunIsRefusedWithAMessage) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    // Once the session has ended, the run is refused with the shared session-closed text.
    w.endSession();
    clickVisualiza();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, messages::userMessage(messages::UserMessage::SessionClosed));
}

TEST_F(ReportWindowTest, MessageBoxesOpenCentredOverTheWindowTheUserSees) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    w.move(300, 200);
    QDialog notShownYet; // a dialog that fails before it shows, a search dialog say
    QList<QPoint> centres;
    // Records each box's centre and closes it with Ok.
    ModalWatch<QMessageBox> boxes([&](QMessageBox* box) {
        centres.append(box->frameGeometry().center());
        box->button(QMessageBox::Ok)->click();
    });
    forms::TCF_Global_Form7::messageBox(&w, QMessageBox::Critical, QStringLiteral("janela"));
    w.activateWindow(); // the user back in the window, starting a search
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    forms::TCF_Global_Form7::messageBox(&notShownYet, QMessageBox::Critical,
                                        QStringLiteral("diálogo oculto"));
    // Both boxes, including the one whose parent was never shown, must land within 4 pixels
    // (Manhattan distance) of the window's centre.
    ASSERT_EQ(centres.size(), 2);
    for (const QPoint& centre : centres)
        EXPECT_LE((centre - w.frameGeometry().center()).manhattanLength(), 4)
            << centre.x() << "," << centre.y();
}

TEST_F(ReportWindowTest, MessagesAppearInABoxWithOneOkButton) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    ModalWatch<QMessageBox> boxes([&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    // 05/03/2024 has no opening, so the run reports kNoOpening.
    setDate(QStringLiteral("05032024"));
    // Routes the window's messages to the shared message box, so the box itself is what this test
    // observes.
    w.showMessage = [&w](QMessageBox::Icon i, const QString& t) {
        forms::TCF_Global_Form7::messageBox(&w, i, t);
    };
    clickVisualiza();
    EXPECT_EQ(boxes.seen, 1);
    EXPECT_EQ(text, kNoOpening);
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

} // namespace
} // namespace window_test
