// The report window while a run opens its data: events keep running, and the user may cancel.
#include "forms/preview7.h"
#include "modal_watch.h"
#include "report_ph/ph_report_run.h"
#include "report_window_fixture.h"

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

} // namespace

} // namespace window_test
