// The report window while a run opens its data: events keep running, and the user may cancel.
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "modal_watch.h"
#include "report_ph/ph_report_run.h"
#include "report_window_fixture.h"
#include "session/statement_counter.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ostream>

using testing_support::ModalWatch;

namespace window_test {

namespace {

struct CancelCase {
    const char* how;
    void (*cancel)(QProgressDialog& box);
};

void PrintTo(const CancelCase& c, std::ostream* out) {
    *out << c.how;
}

class CancellingTheOpening : public ReportWindowTest,
                             public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancellingTheOpening, EndsTheRunQuietlyAndTheNextRunWorks) {
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    bool ranDuringTheOpening = false;
    bool hourglass = false;
    bool boxFound = false;
    // Runs at the first pending events after the click: only inside the opening if it gives way.
    QTimer::singleShot(0, &w, [&] {
        ranDuringTheOpening = w.BotaoClicado && QApplication::activeModalWidget() == nullptr &&
                              !w.run().data().cds_RelatorioItem().isActive();
        hourglass = QApplication::overrideCursor() != nullptr &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        auto* box = w.findChild<QProgressDialog*>(QStringLiteral("CancellableWork"));
        boxFound = box != nullptr;
        if (box == nullptr)
            return;
        box->show(); // as it does once the opening has lasted a moment
        GetParam().cancel(*box);
    });
    int openingsShown = 0;
    ModalWatch<forms::TCF_Preview7> previews([&](forms::TCF_Preview7* preview) {
        openingsShown = w.run().data().cds_Relatorio().recordCount();
        preview->close();
    });
    w.B_Visualiza->click();
    EXPECT_TRUE(ranDuringTheOpening);
    EXPECT_TRUE(hourglass);
    EXPECT_TRUE(boxFound);
    EXPECT_EQ(previews.seen, 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(w.BotaoClicado);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    w.B_Visualiza->click();
    EXPECT_EQ(previews.seen, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(openingsShown, 2);
}

INSTANTIATE_TEST_SUITE_P(EscOrTheButton, CancellingTheOpening,
                         ::testing::Values(CancelCase{"Esc",
                                                      [](QProgressDialog& box) {
                                                          QTest::keyClick(&box, Qt::Key_Escape);
                                                      }},
                                           CancelCase{"Cancelar", [](QProgressDialog& box) {
                                                          auto* button =
                                                              box.findChild<QPushButton*>();
                                                          ASSERT_NE(button, nullptr);
                                                          EXPECT_EQ(button->text(),
                                                                    QStringLiteral("Cancelar"));
                                                          button->click();
                                                      }}));

// The preview of a day whose first opening holds pages of readings: page 1 shows before the next
// opening's readings are read, and "last page" pressed while the rest is read and laid out goes
// to the report's last page once it is.
TEST_F(ReportWindowTest, ThePreviewShowsPageOneBeforeTheNextOpeningIsReadAndLastPageWaitsForIt) {
    for (int carcass = 100; carcass < 220; ++carcass)
        fixture_.addCarcass(carcass, 1000, carcass, "1", "EX", "2", "NULL", "NULL", 500, 5.6, 5.7);
    report_ph::TF_RMapaRegistroPHV6& w = open();
    setDate(QStringLiteral("04032024"));
    session::StatementCounter& statements = fixture_.connection().statements();
    int readingStatements = 0;
    statements.setTraceSink([&](const QString& line) {
        if (line.contains(QStringLiteral("ABERTURA_1")))
            ++readingStatements;
    });
    statements.setTraceEnabled(true);
    int readBeforePageOne = -1;
    int shownWhenPressed = 0;
    int shownOnceProduced = 0;
    int pagesProduced = 0;
    w.run().pageProduced = [&](int, int page) {
        if (page == 1)
            readBeforePageOne = readingStatements;
        if (page != 2)
            return;
        // Page 1 is on screen: the preview shows pages as they close.
        auto* preview = qobject_cast<forms::TCF_Preview7*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        forms::PageViewer* viewer = preview->ppViewer1;
        preview->SpeedButton6->click();
        shownWhenPressed = viewer->absolutePageNo();
        QObject::connect(viewer, &forms::PageViewer::statusChanged, preview, [&, preview, viewer] {
            if (!viewer->complete() || shownOnceProduced != 0)
                return;
            shownOnceProduced = viewer->absolutePageNo();
            pagesProduced = viewer->pages().pageCount();
            QTimer::singleShot(0, preview, &QWidget::close);
        });
    };
    w.B_Visualiza->click();
    statements.setTraceEnabled(false);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(readBeforePageOne, 1);
    EXPECT_EQ(readingStatements, 2);
    EXPECT_EQ(shownWhenPressed, 1);
    EXPECT_GE(pagesProduced, 4);
    EXPECT_EQ(shownOnceProduced, pagesProduced);
}

} // namespace

} // namespace window_test
