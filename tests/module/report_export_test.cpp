// The report export in the test's own process: the clock check of a modal report, the window it
// opens and frees, the modeless windows it leaves open, and LibExit with a modeless window open.
#include "forms/pesquisa_global7_report.h"
#include "forms/search_dialogs.h"
#include "hostdb/host_admin.h"
#include "messages/user_messages.h"
#include "modal_watch.h"
#include "module/module_lifecycle.h"
#include "module/report_export.h"
#include "open_session.h"
#include "report_window/report_window.h"
#include "session/database_error.h"

#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

using report_ph::TF_RMapaRegistroPHV6;
using testing_support::ModalWatch;
using testing_support::OpenSession;

namespace {

// Counts the report windows that were shown.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TF_RMapaRegistroPHV6*>(watched))
            ++count;
        return false;
    }
};

// The workstation's clock as the host database's SYSDATE reads it: whole seconds.
QDateTime wholeSeconds() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

struct ModalCase {
    const char* what;
    qint64 serverAheadSeconds;
    bool opens;
};

void PrintTo(const ModalCase& c, std::ostream* out) {
    *out << c.what;
}

class ModalReport : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalReport, OpensOnlyWhenTheClocksAreAtMostThreeHoursApart) {
    const ModalCase& c = GetParam();
    OpenSession session;
    hostdb::setServerClockOffset(session.host.path(), c.serverAheadSeconds);
    QStringList warnings;
    ShownWindows shown;
    bool variableNamedTheOpenWindow = false;
    ModalWatch<TF_RMapaRegistroPHV6> closer([&](TF_RMapaRegistroPHV6* window) {
        variableNamedTheOpenWindow = module::F_RMapaRegistroPHV6() == window;
        window->B_Sair->click();
    });
    // The server's seconds are read before the workstation's: a new second begun in between would
    // bring the two clocks a second closer, so such a call is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        warnings.clear();
        const QDateTime before = wholeSeconds();
        module::Ex_F_RMapaRegistroPHV6(
            session.connection, true, [&](const QString& text) { warnings.append(text); },
            wholeSeconds);
        if (c.opens || wholeSeconds() == before)
            break;
    }
    EXPECT_EQ(shown.count, c.opens ? 1 : 0) << c.what;
    EXPECT_EQ(variableNamedTheOpenWindow, c.opens) << c.what;
    EXPECT_EQ(warnings,
              c.opens
                  ? QStringList()
                  : QStringList{messages::userMessage(messages::UserMessage::ServerClockFarOff)})
        << c.what;
    // Freed by the same call, shown or not.
    EXPECT_TRUE(module::F_RMapaRegistroPHV6().isNull()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ModalReport,
    ::testing::Values(ModalCase{"clocks agree", 0, true},
                      ModalCase{"server exactly 3 h ahead", 3 * 3600, true},
                      ModalCase{"server 3 h and 1 s ahead", 3 * 3600 + 1, false},
                      ModalCase{"server 3 h and 1 s behind", -(3 * 3600 + 1), false}));

TEST(ModelessReport, SkipsTheClockOpensOneWindowPerCallAndReturnsAtOnce) {
    OpenSession session;
    hostdb::setServerClockOffset(session.host.path(), 5 * 3600);
    QStringList warnings;
    const auto warn = [&](const QString& text) { warnings.append(text); };
    module::Ex_F_RMapaRegistroPHV6(session.connection, false, warn);
    const QPointer<TF_RMapaRegistroPHV6> first = module::F_RMapaRegistroPHV6();
    module::Ex_F_RMapaRegistroPHV6(session.connection, false, warn);
    const QPointer<TF_RMapaRegistroPHV6> second = module::F_RMapaRegistroPHV6();
    EXPECT_TRUE(warnings.isEmpty());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(module::openModelessReportWindows(),
              (QList<TF_RMapaRegistroPHV6*>{first.data(), second.data()}));
    // Closed by the user, a modeless window frees itself.
    second->B_Sair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(module::F_RMapaRegistroPHV6().isNull());
    EXPECT_EQ(module::openModelessReportWindows(), QList<TF_RMapaRegistroPHV6*>{first.data()});
    delete first.data();
}

TEST(ReportExport, AFailingServerClockQueryRaisesItsErrorWithoutAWarningAndFreesTheWindow) {
    OpenSession session;
    // The server's clock is read from the host's settings: without them the clock query fails.
    session.host.execute(QStringLiteral("DROP TABLE HOST_CONFIGURACAO"));
    QStringList warnings;
    EXPECT_THROW(module::Ex_F_RMapaRegistroPHV6(
                     session.connection, true,
                     [&warnings](const QString& message) { warnings.append(message); }),
                 session::DatabaseError);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(module::F_RMapaRegistroPHV6().isNull());
}

TEST(ReportExport, LibExitLeavesAModelessWindowOpenWithoutItsSession) {
    const testing_support::HostFile host;
    qputenv("R10PH_CONFIG", host.writeConfiguration().toLocal8Bit());
    module::startUp();
    // The two search dialogs exist hidden from start-up and run on the session's connection.
    const QPointer<forms::TF_PesquisaGlobal7> search = forms::F_PesquisaGlobal7();
    const QPointer<forms::TF_PesquisaGlobal7Report> multiSearch = forms::F_PesquisaGlobal7Report();
    ASSERT_TRUE(search && multiSearch);
    EXPECT_FALSE(search->isVisible() || multiSearch->isVisible());
    module::dbSyncXE(host.connectionText(QString()));
    multiSearch->parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, USER NOME FROM DUAL");
    multiSearch->parametrosPesquisa.utilizaMultiplasSelecao = true;
    multiSearch->parametrosPesquisa.DefaultField = 1;
    EXPECT_EQ(multiSearch->Open(), QStringList{testing_support::HostFile::UserName});
    module::exFRMapaRegistroPHV6(false);
    const QPointer<TF_RMapaRegistroPHV6> window = module::F_RMapaRegistroPHV6();
    ASSERT_TRUE(window);
    // LibExit frees them in the order of their creation, each instance emptied first.
    QStringList freed;
    QObject::connect(search, &QObject::destroyed, [&] {
        freed.append(forms::F_PesquisaGlobal7() ? "search still set" : "search");
    });
    QObject::connect(multiSearch, &QObject::destroyed, [&] {
        freed.append(forms::F_PesquisaGlobal7Report() ? "multi still set" : "multi");
    });
    module::libExit();
    EXPECT_EQ(freed, (QStringList{"search", "multi"}));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    QStringList messages;
    window->showMessage = [&](QMessageBox::Icon, const QString& text) { messages.append(text); };
    window->B_Visualiza->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("conexão com o banco de dados foi encerrada")));
    delete window.data();
}

} // namespace
