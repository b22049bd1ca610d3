// The R10 report as a PDF file: its text read back with pdftotext, and no file on failure.
#include "engine/output_file.h"
#include "program_run.h"
#include "report_run_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace template_test;

namespace {

class ReportPdfTest : public ReportRunTest {
protected:
    QTemporaryDir folder_;
};

TEST_F(ReportPdfTest, PdfCarriesTheReportsTexts) {
    const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
    run().setParameters(defaults());
    EXPECT_EQ(run().writePdf(path), 3);
    const ProgramRun pdftotext = runProgram(QStringLiteral(PDFTOTEXT),
                                            {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_EQ(pdftotext.exitCode, 0) << pdftotext.err.toStdString();
    const QString& text = pdftotext.out;
    for (const char* expected :
         {"Registro de pH em Meias Carcaças", "01 - Resfriamento A", "Conforme Para",
          "DESCLASSIFICADA GRAXARIA", "5,60", "Total Geral", "UE - Uniao Europeia sem Maturação",
          "Página 1 de 3", "Página 3 de 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(ReportPdfTest, NothingIsLeftWhenTheRunFails) {
    const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
    report_ph::ReportParameters parameters = defaults();
    parameters.slaughterDate = QDate(2024, 3, 9);
    run().setParameters(parameters);
    EXPECT_THROW(run().writePdf(path), report_ph::NoOpeningFound);
    parameters = defaults();
    parameters.lots = QStringLiteral("5\nx7");
    run().setParameters(parameters);
    EXPECT_THROW(run().writePdf(path), session::ModuleError);
    EXPECT_FALSE(QFile::exists(path));
    // An earlier report at the same place stays as it was.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    parameters.lots.clear();
    parameters.slaughterDate = QDate(2024, 3, 9);
    run().setParameters(parameters);
    EXPECT_THROW(run().writePdf(path), report_ph::NoOpeningFound);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("R10.pdf")});
}

// While the pages are laid out, the report's name is swapped for a link to the host database or
// to the settings file: the write is refused and neither file changes.
TEST_F(ReportPdfTest, ALinkSwappedInDuringTheRunIsNeverWrittenThrough) {
    const QString settings = fixture_.writeConnectionSettings();
    for (const QString& victim : {fixture_.databaseFile(), settings}) {
        const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
        QFile::remove(path);
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        const QByteArray before = [&victim] {
            QFile file(victim);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ASSERT_FALSE(before.isEmpty());
        run().setParameters(defaults());
        bool swapped = false;
        run().pageProduced = [&](int, int) {
            if (!swapped)
                swapped = QFile::remove(path) && QFile::link(victim, path);
        };
        EXPECT_THROW(run().writePdf(path), engine::OutputError) << victim.toStdString();
        run().pageProduced = nullptr;
        ASSERT_TRUE(swapped);
        QFile after(victim);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before) << victim.toStdString();
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), victim);
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("R10.pdf")});
    }
}

} // namespace
