// The R10 report as a PDF file: its text read back with pdftotext, and no file on failure.
#include "engine/output_file.h"
#include "pdf_reading.h"
#include "program_run.h"
#include "report_run_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace template_test;

namespace {

// Each test gets a fresh temporary folder for R10.pdf, which is removed with the folder when the
// test ends.
class ReportPdfTest : public ReportRunTest {
protected:
    QTemporaryDir folder_;
};

TEST_F(ReportPdfTest, PdfCarriesTheReportsTexts) {
    const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
    run().setParameters(defaults());
    // writePdf returns the page count; the default data gives three pages, matching "Página 3 de
    // 3" below.
    EXPECT_EQ(run().writePdf(path), 3);
    // With -layout, pdftotext keeps each printed row on one line, and "-" sends the text to
    // standard output.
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

// A line description with an emoji, a chamber typed with a combining accent and a destination
// with a right-to-left word: every page still shows and finds the slaughter date, and each text
// is drawn from an embedded face and read back exactly.
TEST_F(ReportPdfTest, AwkwardDescriptionsKeepTheTextLayerWhole) {
    fixture_.exec(
        QString::fromUtf8("UPDATE LINHA_PRODUCAO SET DESCRICAO = 'Abate \U0001F402 Bovinos'"
                          " WHERE ID_LINHA_PRODUCAO = 10"));
    fixture_.exec(QString::fromUtf8(
        "UPDATE CAMARA SET DESCRICAO = 'CA\u0302MARA Fria' WHERE ID_CAMARA = 100"));
    fixture_.exec(QString::fromUtf8("UPDATE DESTINO_ABATE SET DESCRICAO = 'Israel "
                                    "\u05E9\u05DC\u05D5\u05DD' WHERE ID_DESTINO_ABATE = 1"));
    // These readings give at least three pages, so the date check below covers a first, middle and
    // last page.
    addCarcasses(500, 10, 150);
    const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
    run().setParameters(defaults());
    const int pageCount = run().writePdf(path);
    ASSERT_GE(pageCount, 3);

    const ProgramRun pdftotext = runProgram(QStringLiteral(PDFTOTEXT), {path, QStringLiteral("-")});
    ASSERT_EQ(pdftotext.exitCode, 0) << pdftotext.err.toStdString();
    // pdftotext ends every page with a form feed, so the split leaves an empty piece after the
    // last page; removing it leaves one entry per page.
    QStringList pages = pdftotext.out.split(QLatin1Char('\f'));
    pages.removeLast();
    ASSERT_EQ(pages.size(), pageCount);
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("04/03/2024"))) << page.toStdString();
    // The chamber is expected back with a precomposed Â, so the typed A plus combining circumflex
    // must read back as a single letter.
    for (const char* expected :
         {"Abate \U0001F402 Bovinos", "01 - C\u00C2MARA Fria", "\u05E9\u05DC\u05D5\u05DD"})
        EXPECT_TRUE(pdftotext.out.contains(QString::fromUtf8(expected))) << expected;

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PdfReading pdf(file.readAll());
    // Glyph 0 is a font's .notdef glyph, so any shown 0 means a character was drawn without a
    // glyph of its own.
    for (const QList<quint32>& glyphs : pdf.shownGlyphs())
        EXPECT_FALSE(glyphs.contains(0u)) << "a .notdef box";
    EXPECT_EQ(widthsUnlikeAdvances(pdf), QStringList());
    const QString fonts = runProgram(QStringLiteral("pdffonts"), {path}).out;
    // Symbola must be among the fonts pdffonts lists for the file.
    EXPECT_TRUE(fonts.contains(QStringLiteral("Symbola"))) << fonts.toStdString();
    // pdffonts prints two heading lines; every font line after them must read yes in the emb, sub
    // and uni columns.
    for (const QString& line : fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2))
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes\\s"))))
            << line.toStdString();
}

TEST_F(ReportPdfTest, NothingIsLeftWhenTheRunFails) {
    const QString path = folder_.filePath(QStringLiteral("R10.pdf"));
    report_ph::ReportParameters parameters = defaults();
    // No opening exists on this date, so the run fails with NoOpeningFound; the lot "x7" below
    // fails instead as a ModuleError.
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
    // The lots are cleared so that this third run fails only on the date, now with a file already
    // at the path.
    parameters.lots.clear();
    parameters.slaughterDate = QDate(2024, 3, 9);
    run().setParameters(parameters);
    EXPECT_THROW(run().writePdf(path), report_ph::NoOpeningFound);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // The folder holds only the report's name, so the failed run left no temporary file behind.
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
        // The target's bytes before the run; they must not be empty, or the comparison after the
        // run would prove nothing.
        const QByteArray before = [&victim] {
            QFile file(victim);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ASSERT_FALSE(before.isEmpty());
        run().setParameters(defaults());
        bool swapped = false;
        // Called as pages are produced; on the first call the report path is replaced by a
        // symbolic link to the target, only once.
        run().pageProduced = [&](int, int) {
            if (!swapped)
                swapped = QFile::remove(path) && QFile::link(victim, path);
        };
        EXPECT_THROW(run().writePdf(path), engine::OutputError) << victim.toStdString();
        // The callback captures locals of this iteration, so it is cleared before they go out of
        // scope.
        run().pageProduced = nullptr;
        ASSERT_TRUE(swapped);
        QFile after(victim);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before) << victim.toStdString();
        // The link is still in place and still points at the target, so the write neither followed
        // nor replaced it.
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), victim);
        // Hidden and System also list dot-files and special entries, so no other output sits
        // beside the link.
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("R10.pdf")});
    }
}

} // namespace
