// The R10 report as a PDF file: its text read back with pdftotext, and no file on failure.
#include "program_run.h"
#include "report_run_fixture.h"

#include <QFile>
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

} // namespace
