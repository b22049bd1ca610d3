// `r10ph sql` prints every statement the module runs: each statement traced during a filtered
// report run and during r10-host's calls is one of the catalogue's, as the stand-in renders it.
#include "demo_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::DemoHost;
using testing_support::ProgramRun;

namespace {

// The statement texts of a trace on standard error, each with whatever followed it on its line.
QStringList tracedStatements(const QString& err) {
    static const QRegularExpression marker(
        QStringLiteral("r10ph sql #[0-9]+( batch of [0-9]+ rows)?: "));
    QStringList statements = err.split(marker);
    statements.removeFirst(); // what came before the first statement
    // A run binds its openings under names of their own: one opening stands for them all.
    static const QRegularExpression openings(
        QStringLiteral("IN \\(:ABERTURA_[0-9]+(,:ABERTURA_[0-9]+)*\\)"));
    static const QRegularExpression chambers(
        QStringLiteral("IN \\(:CAMARA_[0-9]+(,:CAMARA_[0-9]+)*\\)"));
    for (QString& statement : statements) {
        statement.replace(openings, QStringLiteral("IN (:ABERTURA_1)"));
        statement.replace(chambers, QStringLiteral("IN (:CAMARA_1)"));
    }
    return statements;
}

// What r10-host's calls traced up to the window's last opening statement, the emission-date switch
// of the first line. The modal window then waits for a user, so the program is stopped there.
QString tracedUntilTheWindowIsOpen(const QStringList& arguments,
                                   const QProcessEnvironment& environment) {
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(R10_HOST_PROGRAM), arguments);
    // waitForReadyRead waits on the read channel, and the trace goes to standard error.
    host.setReadChannel(QProcess::StandardError);
    QString err;
    const auto windowOpen = [&err] {
        const qsizetype last = err.lastIndexOf(QStringLiteral("data_emissao_relatorio"));
        return last >= 0 && err.indexOf(QLatin1Char('\n'), last) >= 0;
    };
    while (!windowOpen() && host.state() != QProcess::NotRunning && host.waitForReadyRead(60000))
        err += QString::fromUtf8(host.readAllStandardError());
    host.kill();
    host.waitForFinished();
    return err + QString::fromUtf8(host.readAllStandardError());
}

TEST(StatementCatalog, HoldsEveryStatementARunExecutes) {
    const DemoHost host;
    ProgramRun printed =
        testing_support::runR10ph({QStringLiteral("sql"), QStringLiteral("--json"),
                                   QStringLiteral("--driver"), QStringLiteral("QSQLITE")});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // A session runs the statements with their parameter names in upper case.
    static const QRegularExpression parameter(QStringLiteral(":[A-Za-z_][A-Za-z0-9_]*"));
    QStringList catalogue;
    for (const QJsonValue& statement : QJsonDocument::fromJson(printed.out.toUtf8()).array()) {
        QString text = statement.toObject().value(QStringLiteral("text")).toString();
        for (const QRegularExpressionMatch& name : parameter.globalMatch(text))
            text.replace(name.capturedStart(), name.capturedLength(), name.captured().toUpper());
        catalogue.append(text);
    }
    ASSERT_GT(catalogue.size(), 20);

    QProcessEnvironment environment = testing_support::programEnvironment();
    environment.insert(QStringLiteral("R10PH_SQL_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("R10PH_CONFIG"), host.settings());
    const ProgramRun report = testing_support::runProgram(
        QStringLiteral(R10PH_PROGRAM),
        {QStringLiteral("report"), QStringLiteral("--db"), host.database(),
         QStringLiteral("--line"), QStringLiteral("1"), QStringLiteral("--date"), DemoHost::date(),
         QStringLiteral("--lots"), QStringLiteral("1,2"), QStringLiteral("--chambers"),
         QStringLiteral("101,102,103"), QStringLiteral("--destinations"),
         QStringLiteral("CHN,CHI,UE"), QStringLiteral("--pdf"),
         host.folder() + QStringLiteral("/R10.pdf")},
        environment);
    const QString hosted = tracedUntilTheWindowIsOpen(
        {QStringLiteral("--library"), QStringLiteral(R10PH_LIBRARY), QStringLiteral("--server"),
         host.database(), QStringLiteral("--credentials"), host.settings(),
         QStringLiteral("--open-report")},
        environment);
    const QStringList traced = tracedStatements(report.err) + tracedStatements(hosted);
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    ASSERT_GT(traced.size(), 20) << report.err.toStdString() << hosted.toStdString();
    ASSERT_TRUE(hosted.contains(QStringLiteral("SYSDATE"))) << "the clock was not read";
    ASSERT_TRUE(hosted.contains(QStringLiteral("data_emissao_relatorio")))
        << "the report window did not open:\n"
        << hosted.toStdString();
    for (const QString& statement : traced) {
        const bool known = std::any_of(catalogue.cbegin(), catalogue.cend(), [&](const QString& t) {
            return statement == t || statement.startsWith(t + QStringLiteral(" [parameters: ")) ||
                   statement.startsWith(t + QLatin1Char('\n'));
        });
        EXPECT_TRUE(known) << "not in `r10ph sql`:\n" << statement.toStdString();
    }
}

} // namespace
