/*
 * Exercises the report preview window (TCF_Preview7) against a 30-page A4 landscape report held in
 * memory. The PreviewWindow fixture builds the report and counts its runs. whileShown opens the
 * window modally and waits until the viewer holds every page before it runs a test's script, then
 * closes the window. The tests drive the page box (NumEdit1), the zoom box, the tool buttons and
 * the mouse wheel, and check the page shown and the scroll position. Printing is redirected to PDF
 * files through injected choosers and checked with pdfinfo and pdftotext. Further tests cover
 * stopping a run with Esc and an exception during production.
 */
#include "forms/num_edit.h"
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "memory_data_source.h"
#include "program_run.h"
#include "small_report.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

namespace {

using forms::PageViewer;
using testing_support::programOutput;

// A report of `records` A4 landscape pages, one record each: "p<N>/<M>" in every footer.
class PreviewWindow : public ::testing::Test {
protected:
    // Each record gets a 150 mm band on a 210 mm tall page, and two bands would need 300 mm, so
    // the default 30 records make 30 pages.
    explicit PreviewWindow(int records = 30)
        : data(enginetest::MemoryDataSource::numbered(records)) {
        // A test that fails to close the window fails instead of waiting for ever.
        QTimer::singleShot(60000, &preview, [this] {
            ADD_FAILURE() << "the preview was still open after a minute";
            // Rejecting the window ends the modal Execute, so the hung test returns and reports
            // its failure.
            preview.reject();
        });
        enginetest::setUpSmallPage(report);
        report.page.width = engine::mm(297);
        report.page.height = engine::mm(210);
        report.setDataSource(&data);
        enginetest::withNumber(report.detail("detail", engine::mm(150)), "number");
        // Each production of the report bumps runs, which is how IsProducedOncePerShowing counts
        // productions per showing.
        report.beforePrint = [this] { ++runs; };
    }

    // Shows the preview modally and runs `script` once the pages are produced; closes the
    // window afterwards unless the script did.
    void whileShown(const std::function<void()>& script) {
        // A zero timeout fires only once Execute's modal loop is running. Capturing script by
        // reference is valid because Execute does not return until the window has closed.
        QTimer::singleShot(0, &preview, [&] {
            QElapsedTimer waited;
            waited.start();
            // qWait keeps the event loop turning, so production goes on while the test polls, for
            // at most 30 seconds.
            while (!preview.ppViewer1->complete() && waited.elapsed() < 30000)
                QTest::qWait(10);
            EXPECT_TRUE(preview.ppViewer1->complete()) << "the pages were not produced";
            // The script runs only on a complete page set, so a stalled production fails here and
            // never runs the script against partial pages.
            if (preview.ppViewer1->complete())
                script();
            // Some scripts close the window themselves, for example with Esc, so the window is
            // closed only if it is still visible.
            if (preview.isVisible())
                preview.close();
        });
        // Blocks until the window is closed, either by the timer above or by the script.
        preview.Execute(report);
    }

    QScrollBar& vertical() { return *preview.ppViewer1->verticalScrollBar(); }
    // Page numbers are 1-based: the tests compare them with 1 to 30.
    int page() { return preview.ppViewer1->absolutePageNo(); }

    // Selecting all first makes the typed digits replace the current number instead of being added
    // to it, and Return commits the value.
    void typePage(const QString& number) {
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, number);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
    }

    // Members are destroyed in reverse order, so the preview goes first, then the report, then the
    // data source whose address the report holds.
    enginetest::MemoryDataSource data;
    engine::Report report{"report"};
    int runs = 0;
    forms::TCF_Preview7 preview;
};

TEST_F(PreviewWindow, IsProducedOncePerShowing) {
    whileShown([&] {
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_TRUE(preview.Executed);
        // Ctrl+Z moves focus into the zoom box and Ctrl+G moves it back. The short wait lets the
        // focus events settle before the page box is checked.
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        QTest::qWait(20);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_EQ(preview.ppViewer1->pages().pageCount(), 30);
        EXPECT_EQ(preview.L_Status->text().toStdString(), "Página 1 de 30");
    });
    // One run per showing: showing the window again produces the report again instead of reusing
    // the pages.
    EXPECT_EQ(runs, 1);
    whileShown([] {});
    EXPECT_EQ(runs, 2);
}

enum class Scroll { Top, Middle, Bottom };

struct PageBoxKeyCase {
    const char* name;
    int startPage;
    Scroll startScroll;
    int key;
    Qt::KeyboardModifiers shift;
    int expectedPage;
    // kTop and kBottom lie far outside any offset these cases use, so they can be told apart from
    // real pixel offsets.
    int expectedScroll; // pixels from the start position, or kTop / kBottom
};

// Sentinels for "scroll bar at 0" and "scroll bar at its maximum", resolved when the test compares
// values.
constexpr int kTop = -100000;
constexpr int kBottom = 100000;

// Lets gtest print a failing case by its name instead of a raw byte dump.
void PrintTo(const PageBoxKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class PageBoxKeys : public PreviewWindow, public ::testing::WithParamInterface<PageBoxKeyCase> {};

TEST_P(PageBoxKeys, PageAndScrollTheViewer) {
    const PageBoxKeyCase& c = GetParam();
    whileShown([&] {
        // At 150% a page is taller than the viewport, so the vertical scroll bar has a range to
        // move in.
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        ASSERT_TRUE(preview.NumEdit1->hasFocus());
        preview.ppViewer1->gotoPage(c.startPage);
        // With a range above twenty single steps, half of it is more than ten steps, so the middle
        // start leaves room on both sides.
        ASSERT_GT(vertical().maximum(), 20 * vertical().singleStep());
        // For example, with a maximum of 3000 the Middle start is 1500, the Top start 0 and the
        // Bottom start 3000.
        const int start = c.startScroll == Scroll::Top      ? 0
                          : c.startScroll == Scroll::Bottom ? vertical().maximum()
                                                            : vertical().maximum() / 2;
        vertical().setValue(start);

        // The key goes to the page box, not to the viewer: the box hands navigation keys on to the
        // viewer.
        QTest::keyClick(preview.NumEdit1, static_cast<Qt::Key>(c.key), c.shift);

        EXPECT_EQ(page(), c.expectedPage);
        EXPECT_EQ(preview.NumEdit1->Value(), c.expectedPage);
        // For "pageUpInMidPageScrolls" from 1500 this expects 1500 - kTen. For
        // "pageUpAtTheTopTurns" it expects the maximum of page 2's scroll range.
        const int expected = c.expectedScroll == kTop      ? 0
                             : c.expectedScroll == kBottom ? vertical().maximum()
                                                           : start + c.expectedScroll;
        EXPECT_EQ(vertical().value(), expected);
    });
}

constexpr int kTen = 10 * PageViewer::kScrollIncrement;
constexpr int kOne = PageViewer::kScrollIncrement;

// PageDown and PageUp scroll by ten increments inside a page and turn the page only at its bottom
// or top edge. Home and End with Ctrl go to the first or last page, and Ctrl+Shift+Home stays on
// the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageBoxKeys,
    ::testing::Values(
        PageBoxKeyCase{
            "pageDownInMidPageScrolls", 2, Scroll::Middle, Qt::Key_PageDown, {}, 2, kTen},
        PageBoxKeyCase{
            "pageDownAtTheBottomTurns", 2, Scroll::Bottom, Qt::Key_PageDown, {}, 3, kTop},
        PageBoxKeyCase{"pageUpInMidPageScrolls", 3, Scroll::Middle, Qt::Key_PageUp, {}, 3, -kTen},
        PageBoxKeyCase{"pageUpAtTheTopTurns", 3, Scroll::Top, Qt::Key_PageUp, {}, 2, kBottom},
        PageBoxKeyCase{"pageUpOnTheFirstPageStays", 1, Scroll::Top, Qt::Key_PageUp, {}, 1, kTop},
        PageBoxKeyCase{"ctrlHomeFirstPage", 3, Scroll::Middle, Qt::Key_Home, Qt::ControlModifier, 1,
                       kTop},
        PageBoxKeyCase{"ctrlShiftHomeTopOfThePage", 3, Scroll::Middle, Qt::Key_Home,
                       Qt::ControlModifier | Qt::ShiftModifier, 3, kTop},
        PageBoxKeyCase{"homeTopOfThePage", 3, Scroll::Middle, Qt::Key_Home, {}, 3, kTop},
        PageBoxKeyCase{"ctrlEndLastPage", 3, Scroll::Middle, Qt::Key_End, Qt::ControlModifier, 30,
                       kTop},
        PageBoxKeyCase{"endBottomOfThePage", 3, Scroll::Middle, Qt::Key_End, {}, 3, kBottom},
        PageBoxKeyCase{"upOneIncrement", 3, Scroll::Middle, Qt::Key_Up, {}, 3, -kOne},
        PageBoxKeyCase{"downOneIncrement", 3, Scroll::Middle, Qt::Key_Down, {}, 3, kOne}),
    [](const ::testing::TestParamInfo<PageBoxKeyCase>& param) { return param.param.name; });

// Right and Left scroll sideways by one single step. Starting from the middle leaves room both
// ways: start + step - 2 * step ends at start - step.
TEST_F(PreviewWindow, ArrowKeysScrollSideways) {
    whileShown([&] {
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        QScrollBar& horizontal = *preview.ppViewer1->horizontalScrollBar();
        ASSERT_GT(horizontal.maximum(), 2 * horizontal.singleStep());
        horizontal.setValue(horizontal.maximum() / 2);
        const int start = horizontal.value();
        QTest::keyClick(preview.NumEdit1, Qt::Key_Right);
        EXPECT_EQ(horizontal.value(), start + horizontal.singleStep());
        QTest::keyClick(preview.NumEdit1, Qt::Key_Left);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Left);
        EXPECT_EQ(horizontal.value(), start - horizontal.singleStep());
    });
}

// The steps run in order, each from the page the previous one reached: last (30), previous (29),
// first (1), next (2).
TEST_F(PreviewWindow, TheArrowButtonsPage) {
    whileShown([&] {
        const struct {
            QToolButton* button;
            int page;
        } steps[] = {{preview.SpeedButton6, 30},
                     {preview.SpeedButton4, 29},
                     {preview.SpeedButton3, 1},
                     {preview.SpeedButton5, 2}};
        for (const auto& step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            EXPECT_EQ(page(), step.page);
            EXPECT_EQ(preview.NumEdit1->text().toStdString(), std::to_string(step.page));
            EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página %1 de 30").arg(step.page));
        }
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
    });
}

// A number beyond the last page is clamped: typing 99 shows page 30 and writes 30 back into the
// box.
TEST_F(PreviewWindow, TypingAPageAndEnterGoesThere) {
    whileShown([&] {
        typePage(QStringLiteral("12"));
        EXPECT_EQ(page(), 12);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        typePage(QStringLiteral("99"));
        EXPECT_EQ(page(), 30);
        EXPECT_EQ(preview.NumEdit1->text().toStdString(), "30");
    });
}

// Already on the page the viewer keeps to, the page does not change: the box is set back all the
// same.
TEST_F(PreviewWindow, APageBeyondTheEndsTypedOnTheEndPageIsWrittenBackAsThatPage) {
    // Ctrl+End then typing 99 stays on page 30. Ctrl+Home then typing 0 stays on page 1. In both
    // cases the box is rewritten.
    whileShown([&] {
        const struct {
            Qt::Key to;
            const char* typed;
            int shown;
        } cases[] = {{Qt::Key_End, "99", 30}, {Qt::Key_Home, "0", 1}};
        for (const auto& c : cases) {
            QTest::keyClick(preview.NumEdit1, c.to, Qt::ControlModifier);
            ASSERT_EQ(page(), c.shown) << c.typed;
            typePage(QString::fromLatin1(c.typed));
            EXPECT_EQ(page(), c.shown) << c.typed;
            EXPECT_EQ(preview.NumEdit1->text(), QString::number(c.shown)) << c.typed;
        }
    });
}

TEST_F(PreviewWindow, ThePageBoxRefusesADecimalSeparator) {
    whileShown([&] {
        QSignalSpy beeps(preview.NumEdit1, &forms::NumEdit::beeped);
        // Moves the cursor to the end without selecting, so the keys would append to "1" rather
        // than replace it.
        preview.NumEdit1->end(false);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Comma);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Period);
        // Both a comma and a period are refused, each with a beep, so the text stays "1".
        EXPECT_EQ(beeps.count(), 2);
        EXPECT_EQ(preview.NumEdit1->text().toStdString(), "1");
    });
}

TEST_F(PreviewWindow, CtrlGAndCtrlZMoveTheFocus) {
    whileShown([&] {
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
    });
}

TEST_F(PreviewWindow, TamanhoNormalIsOneHundredPercent) {
    whileShown([&] {
        // The zoom box starts on "Largura da Página", so the scale read here is the page-width
        // scale.
        const qreal pageWidth = preview.ppViewer1->scale();
        // From "Largura da Página": two down is "Tamanho Normal", one up from the end "100%".
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Down);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Down);
        ASSERT_EQ(preview.AdrockComboBox1->currentText().toStdString(), "Tamanho Normal");
        const qreal normal = preview.ppViewer1->scale();
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Up);
        ASSERT_EQ(preview.AdrockComboBox1->currentText().toStdString(), "Página Inteira");
        const qreal wholePage = preview.ppViewer1->scale();
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_End);
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_Up);
        ASSERT_EQ(preview.AdrockComboBox1->currentText().toStdString(), "100%");
        // The "100%" item gives exactly the scale of "Tamanho Normal".
        EXPECT_DOUBLE_EQ(preview.ppViewer1->scale(), normal);
        EXPECT_NE(normal, pageWidth);
        EXPECT_NE(normal, wholePage);
        // The whole page fits the area, within its empty space; page width fills its width.
        const QSize area = preview.ppViewer1->viewport()->size() -
                           QSize(2 * PageViewer::kPageSpace, 2 * PageViewer::kPageSpace);
        EXPECT_LE(wholePage * engine::mm(297), area.width());
        EXPECT_LE(wholePage * engine::mm(210), area.height());
        // The page-width scale fills the area's width, allowing one pixel for rounding.
        EXPECT_GE(pageWidth * engine::mm(297), area.width() - 1);
        // 100% is the paper's size at the screen's resolution.
        EXPECT_DOUBLE_EQ(normal * engine::kHundredthsPerInch, preview.ppViewer1->logicalDpiX());
    });
}

TEST_F(PreviewWindow, ATwoPassReportShowsItsPagesFromTheSecondPass) {
    report.passCount = 2;
    QStringList seen; // pass, page: pages on screen, status
    // Records "pass.page: pages in the viewer, status" each time a page is finished, in both
    // passes.
    report.pageFinished = [&] {
        seen << QStringLiteral("%1.%2: %3 %4")
                    .arg(report.currentPass())
                    .arg(report.pageNumber())
                    .arg(preview.ppViewer1->pages().pageCount())
                    .arg(preview.L_Status->text());
    };
    whileShown([&] { EXPECT_EQ(preview.L_Status->text().toStdString(), "Página 1 de 30"); });
    // Two passes of 30 pages give 60 entries.
    ASSERT_EQ(seen.size(), 60);
    // Third page of the first pass: the viewer holds nothing yet and the status only counts pages.
    EXPECT_EQ(seen[2].toStdString(), "1.3: 0 Contando as páginas: 2");
    EXPECT_EQ(seen[30].toStdString(), "2.1: 0 Contando as páginas: 30");
    // Third page of the second pass: the viewer shows the two pages before it, and the status
    // gives the page being generated out of the 30 counted in the first pass.
    EXPECT_EQ(seen[32].toStdString(), "2.3: 2 Gerando a página 2 de 30");
}

struct LastPageCase {
    const char* what;
    bool thenFirstPage; // "first page" pressed after "last page", before the run ends
    int shownAtTheEnd;
};

void PrintTo(const LastPageCase& c, std::ostream* out) {
    *out << c.what;
}

class LastPageWhileProducing : public PreviewWindow,
                               public ::testing::WithParamInterface<LastPageCase> {};

TEST_P(LastPageWhileProducing, GoesToTheReportsLastPageOnceItIsProduced) {
    int shownWhenPressed = 0;
    // Presses "last page" while page 5 is being finished, then, in one case, "first page" before
    // the run has ended.
    report.pageFinished = [&] {
        if (report.pageNumber() != 5)
            return;
        preview.SpeedButton6->click();
        shownWhenPressed = page();
        if (GetParam().thenFirstPage)
            preview.SpeedButton3->click();
    };
    int shownOnceProduced = 0;
    whileShown([&] { shownOnceProduced = page(); });
    // When pressed, "last page" can only reach page 4, the last one finished so far.
    EXPECT_EQ(shownWhenPressed, 4); // the last page produced so far
    // Once production ends, the pending last-page request moves the view to page 30, unless "first
    // page" was pressed after it, which leaves page 1.
    EXPECT_EQ(shownOnceProduced, GetParam().shownAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastPageWhileProducing,
                         ::testing::Values(LastPageCase{"alone", false, 30},
                                           LastPageCase{"then first page", true, 1}));

TEST_F(PreviewWindow, EscClosesTheWindow) {
    bool closedByEsc = false;
    whileShown([&] {
        QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        closedByEsc = !preview.isVisible();
    });
    EXPECT_TRUE(closedByEsc);
}

TEST_F(PreviewWindow, CtrlPPrintsTheReportsPages) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    int offered = 0;
    // Both choosers are replaced, so no dialog opens. The viewer's chooser sends the output to a
    // PDF file and records the page count it was offered.
    preview.choosePrinter = [](QPrinter&) { return true; };
    preview.ppViewer1->printerChooser = [&](QPrinter& printer, int pageCount) {
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    whileShown([&] { QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(offered, 30);
    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+30\\n"))))
        << info.toStdString();
    // 842 x 595 points is A4 landscape, 297 by 210 mm.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595"))))
        << info.toStdString();
    const QString page12 =
        programOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QStringLiteral("12"), QStringLiteral("-l"),
                       QStringLiteral("12"), path, QStringLiteral("-")});
    EXPECT_TRUE(page12.contains(QStringLiteral("p12/30"))) << page12.toStdString();
    // Page 12 carries its footer and its record's number.
    EXPECT_TRUE(page12.contains(QStringLiteral("12\n"))) << page12.toStdString();
}

// The footers of a printed or written PDF file, page by page.
QStringList footers(const QString& path) {
    // pdftotext separates pages with form feeds. SkipEmptyParts drops the empty piece after the
    // last one, and a page without a footer adds nothing to the list.
    const QString text = programOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QStringList found;
    const QRegularExpression footer(QStringLiteral("p\\d+/\\d+"));
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = footer.match(page);
        if (match.hasMatch())
            found.append(match.captured());
    }
    return found;
}

TEST_F(PreviewWindow, ImprimePrintsThePageRangeAndCopiesOfThePrintDialog) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    preview.choosePrinter = [](QPrinter&) { return true; };
    preview.ppViewer1->printerChooser = [&](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // What the print dialog leaves when the user asks for pages 2 to 3, twice.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
        return true;
    };
    whileShown([&] { QTest::mouseClick(preview.B_Imprime, Qt::LeftButton); });
    EXPECT_EQ(footers(path), (QStringList{"p2/30", "p3/30", "p2/30", "p3/30"}));
}

TEST_F(PreviewWindow, WithoutAPrinterImprimeWritesThePagesToTheChosenPdfFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("R10.pdf"));
    const QString range = folder.filePath(QStringLiteral("R10 páginas 2 a 3.pdf"));
    int printDialogs = 0;
    int fileDialogs = 0;
    // Without a printer the print dialog is never offered, as printDialogs staying 0 shows, and
    // Imprime asks for a PDF file name instead.
    preview.choosePrinter = [](QPrinter&) { return false; };
    // The comma operator counts the call and still returns false.
    preview.ppViewer1->printerChooser = [&](QPrinter&, int) { return ++printDialogs, false; };
    QString named; // cancelled first, then the file named with every page, then pages 2 to 3 twice
    // The chooser returns whatever named holds. While it holds no path it stands for a cancelled
    // dialog, and when it holds the range file it also sets pages 2 to 3 in two collated copies.
    preview.choosePdfFile = [&](QPrinter& printer) {
        if (named == range) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
            printer.setCollateCopies(true);
        }
        return ++fileDialogs, named;
    };
    whileShown([&] {
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(path)) << "the dialog was cancelled";
        named = path;
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        named = range;
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
    });
    EXPECT_EQ(printDialogs, 0);
    // Three presses open the file dialog three times, the cancelled one included.
    EXPECT_EQ(fileDialogs, 3);
    const QStringList written = footers(path);
    ASSERT_EQ(written.size(), 30);
    EXPECT_EQ(written.first(), QStringLiteral("p1/30"));
    EXPECT_EQ(written.last(), QStringLiteral("p30/30"));
    EXPECT_EQ(footers(range), (QStringList{"p2/30", "p3/30", "p2/30", "p3/30"}));
}

struct WheelCase {
    const char* name;
    int startPage;
    bool startAtTop; // else at the bottom
    int turn;        // the wheel's angle: negative turns down, towards the page's end
    int expectedPage;
    bool expectedAtTop;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class PreviewWheel : public PreviewWindow, public ::testing::WithParamInterface<WheelCase> {};

// One wheel notch (120) sent at the viewport's centre turns the page only at the page's edge: down
// at the bottom goes to the next page's top, and up at the top goes to the previous page's bottom.
TEST_P(PreviewWheel, TurnsThePageAtThePagesEnd) {
    const WheelCase& c = GetParam();
    whileShown([&] {
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        preview.ppViewer1->gotoPage(c.startPage);
        ASSERT_GT(vertical().maximum(), 0);
        vertical().setValue(c.startAtTop ? 0 : vertical().maximum());
        QWidget* viewport = preview.ppViewer1->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, c.turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        EXPECT_EQ(page(), c.expectedPage);
        EXPECT_EQ(preview.NumEdit1->Value(), c.expectedPage);
        EXPECT_EQ(vertical().value(), c.expectedAtTop ? 0 : vertical().maximum());
    });
}

// On the first and last pages there is nothing to turn to, so the view stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewWheel,
    ::testing::Values(WheelCase{"downAtTheBottomTurnsToTheNextPagesTop", 2, false, -120, 3, true},
                      WheelCase{"upAtTheTopTurnsToThePreviousPagesBottom", 3, true, 120, 2, false},
                      WheelCase{"upAtTheTopOfTheFirstPageStays", 1, true, 120, 1, true},
                      WheelCase{"downAtTheBottomOfTheLastPageStays", 30, false, -120, 30, false}),
    [](const ::testing::TestParamInfo<WheelCase>& param) { return param.param.name; });

// A notch down from the top of page 2 scrolls inside the page without turning it.
TEST_F(PreviewWindow, WheelInsideAPageScrollsIt) {
    whileShown([&] {
        preview.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        preview.ppViewer1->gotoPage(2);
        vertical().setValue(0);
        QWidget* viewport = preview.ppViewer1->viewport();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        EXPECT_EQ(page(), 2);
        EXPECT_GT(vertical().value(), 0);
    });
}

// Typing nine digits into the box: it refuses each digit that would make the text wider than the
// box, and beeps for each one refused.
TEST_F(PreviewWindow, ThePageBoxTakesNoTextWiderThanItself) {
    whileShown([&] {
        QSignalSpy beeps(preview.NumEdit1, &forms::NumEdit::beeped);
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("123456789"));
        const QString typed = preview.NumEdit1->text();
        EXPECT_TRUE(QStringLiteral("123456789").startsWith(typed)) << typed.toStdString();
        EXPECT_LT(typed.size(), 9);
        EXPECT_GE(typed.size(), 5) << "the largest page number a report reaches fits";
        // The beeps match the refused digits: 9 minus the accepted length.
        EXPECT_EQ(beeps.size(), 9 - typed.size());
        EXPECT_LE(preview.NumEdit1->fontMetrics().horizontalAdvance(typed),
                  preview.NumEdit1->width());
    });
}

class LongPreview : public PreviewWindow {
protected:
    // 1200 records give four-digit page numbers.
    LongPreview() : PreviewWindow(1200) {}
};

TEST_F(LongPreview, APageNumberOfAThousandShowsItsSeparatorWithoutTheFocus) {
    whileShown([&] {
        typePage(QStringLiteral("1000"));
        EXPECT_EQ(page(), 1000);
        EXPECT_EQ(preview.NumEdit1->text().toStdString(), "1000");
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_FALSE(preview.NumEdit1->hasFocus());
        // Once the box loses focus it shows the number with its thousands separator.
        EXPECT_EQ(preview.NumEdit1->formattedText().toStdString(), "1.000");
    });
}

// Calls Execute directly, not through whileShown, because Esc has to act while the pages are still
// being produced.
TEST_F(LongPreview, EscWhileProducingStopsTheRunAndCloses) {
    int seenByTheReport = 0;
    int pagesShown = 0;
    QString status;
    report.pageFinished = [&] {
        ++seenByTheReport;
        if (report.pageNumber() == 5) {
            pagesShown = preview.ppViewer1->pages().pageCount();
            status = preview.L_Status->text();
            QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        }
    };
    preview.Execute(report);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(seenByTheReport, 5);
    // The first pages were on screen while the run went on.
    EXPECT_EQ(pagesShown, 4);
    // In a single-pass run the total is not known yet, so the status names the page without a
    // total.
    EXPECT_EQ(status.toStdString(), "Gerando a página 4");
    EXPECT_FALSE(preview.ppViewer1->complete());
    EXPECT_FALSE(report.state().running);
    // The report's own handler is back in place.
    report.pageFinished();
    EXPECT_EQ(seenByTheReport, 6);
}

TEST_F(PreviewWindow, AnErrorWhileProducingLeavesExecute) {
    // An exception thrown from the page handler on page 2 must leave Execute and leave the window
    // hidden.
    report.pageFinished = [&] {
        if (report.pageNumber() == 2)
            throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    };
    EXPECT_THROW(preview.Execute(report), std::runtime_error);
    EXPECT_FALSE(preview.isVisible());
}

} // namespace
