#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Finished {
    int status = -1;
    QString errors;
};

// Runs the command line with `arguments` in a session that has no display at all.
Finished runWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(R10PH_CLI), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

const QStringList reportOf = {
    QStringLiteral("report"),    QStringLiteral("--db"), QStringLiteral("/nonexistent/host.db"),
    QStringLiteral("--line"),    QStringLiteral("1"),    QStringLiteral("--date"),
    QStringLiteral("2026-12-01")};

TEST(ReportPreview, WithoutADisplaySaysSoAndFails) {
    const Finished run = runWithoutDisplay(reportOf + QStringList{QStringLiteral("--preview")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("--preview needs a display")))
        << run.errors.toStdString();
}

TEST(ReportPreview, IsOneOutputAmongTheOthers) {
    const Finished run = runWithoutDisplay(reportOf + QStringList{QStringLiteral("--preview"),
                                                                  QStringLiteral("--pdf"),
                                                                  QStringLiteral("R10.pdf")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("give one of --pdf OUT, --print or --preview")))
        << run.errors.toStdString();
}

} // namespace
