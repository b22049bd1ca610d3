// r10ph report --preview where there is no display at all.
#include "demo_host.h"

#include <gtest/gtest.h>

using testing_support::programEnvironment;
using testing_support::ProgramRun;
using testing_support::runProgram;

namespace {

// Removes the three variables the error message names as display sources from the test
// environment, so --preview finds no display whatever the machine running the tests has.
ProgramRun runWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = programEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    return runProgram(QStringLiteral(R10PH_PROGRAM), arguments, environment);
}

// The database path does not exist, and both expected messages are about the output options, so
// r10ph must reject those before it touches the database.
const QStringList reportOf = {
    QStringLiteral("report"),    QStringLiteral("--db"), QStringLiteral("/nonexistent/host.db"),
    QStringLiteral("--line"),    QStringLiteral("1"),    QStringLiteral("--date"),
    QStringLiteral("2026-12-01")};

TEST(ReportPreview, WithoutADisplaySaysSoAndFails) {
    const ProgramRun run = runWithoutDisplay(reportOf + QStringList{QStringLiteral("--preview")});
    // A missing display fails with exit code 1; the usage error in the next test gives 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral(
        "r10ph report: --preview precisa de uma tela (DISPLAY, WAYLAND_DISPLAY ou "
        "QT_QPA_PLATFORM) e nenhuma está definida: nenhuma janela foi aberta e nenhum relatório "
        "foi gerado.\n")))
        << run.err.toStdString();
}

TEST(ReportPreview, IsOneOutputAmongTheOthers) {
    const ProgramRun run = runWithoutDisplay(reportOf + QStringList{QStringLiteral("--preview"),
                                                                    QStringLiteral("--pdf"),
                                                                    QStringLiteral("R10.pdf")});
    // --preview counts as one of the outputs, so naming --pdf with it is refused as a usage error
    // with exit code 2.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("escolha uma só saída: --pdf PDF, --print ou --preview; nada foi feito.")))
        << run.err.toStdString();
}

} // namespace
