/*
 * Drives whole reports through the PDF writer, the preview painter and the printer path, then
 * checks the results with external PDF tools or by reading pixels. Each report is built on an
 * in-memory data source, run into a PageModel, then written with writePdf or painted with
 * paintPage or printPages. The AwkwardTexts fixture writes one file in SetUp, which its tests read
 * back as extracted text, as font listings or through PdfReading. Other tests cover page size and
 * count, embedded font subsets, zoomed preview pixels, page choice order and the failure on a
 * missing folder.
 */
#include "engine/page_painter.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "memory_data_source.h"
#include "pdf_reading.h"
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using enginetest::MemoryDataSource;
using testing_support::PdfReading;
using testing_support::programOutput;

// `readings` numbered readings ("Leitura 1", ...) under a title, "Page N of M" in each footer.
engine::PageModel readingPages(int readings) {
    // Readings are numbered from the given prefix, giving Leitura 1 up to Leitura N in the detail
    // rows.
    MemoryDataSource data = MemoryDataSource::numbered(readings, QStringLiteral("Leitura "));
    engine::Report report("report");
    report.setDataSource(&data);
    report.pageHeader("header", engine::mm(20))
        .addLabel("title", engine::mmRect(0, 5, 150, 6), QStringLiteral("Registro de Câmaras"),
                  engine::textStyle(engine::boldFont(14)));
    report.detail("detail", engine::mm(5))
        .addDataText("reading", engine::mmRect(0, 0, 60, 4), "N",
                     engine::textStyle({QStringLiteral("MS Sans Serif"), 8, false, false}));
    report.pageFooter("footer", engine::mm(8))
        .addSystemValue("pages", engine::mmRect(250, 2, 30, 4),
                        engine::SystemValueKind::PageNumberDescription);
    return report.run();
}

// 842 x 595 points is A4 landscape: 297 mm and 210 mm at 72 points per 25.4 mm give 841.9 and
// 595.3, which round to these.
TEST(PdfOutput, WritesA4LandscapePagesWithTheirTextAndEmbeddedLiberationSans) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const engine::PageModel model = readingPages(60);
    const QString path = folder.filePath(QStringLiteral("report.pdf"));

    engine::writePdf(model, path);

    // Only the target file may remain in the folder, so no temporary or side file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(model.pageCount()))))
        << info.toStdString();
    // More than one page is required so that the Page 2 footer searched below exists.
    EXPECT_GT(model.pageCount(), 1);
    const QString text =
        programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Registro de Câmaras"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Leitura 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of %1").arg(model.pageCount())));
    const QString fonts = programOutput(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();
    // Only listing lines naming the font are checked, which skips the column header and rule
    // lines.
    for (const QString& line : fonts.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Liberation"))) {
            // embedded, as a subset, with a ToUnicode map
            EXPECT_TRUE(line.contains(
                QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes\\s"))))
                << "not an embedded subset with its characters: " << line.toStdString();
        }
    }
}

// A report whose page header holds texts the report font cannot draw alone (an emoji, a letter
// typed with a combining accent, a right-to-left word) beside a date that must stay findable, on
// three pages of readings.
class AwkwardTexts : public ::testing::Test {
protected:
    // The date is searched once per page, so a duplicated or split span of it shows as a count
    // other than one.
    static inline const QString kDate = QStringLiteral("01/12/2026");

    // data_ is a member, so the source passed by address stays alive while the report runs. Each
    // test gets a fresh folder and file.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        engine::Report report("report");
        report.setDataSource(&data_);
        engine::Band& header = report.pageHeader("header", engine::mm(20));
        header.addLabel("line", engine::mmRect(0, 0, 120, 6),
                        QString::fromUtf8("Linha \U0001F402 Produção"),
                        engine::textStyle(engine::boldFont(12)));
        header.addLabel("chamber", engine::mmRect(0, 7, 60, 5),
                        QString::fromUtf8("CA\u0302MARA Fria"));
        header.addLabel("destination", engine::mmRect(60, 7, 80, 5),
                        QString::fromUtf8("Destino \u05E9\u05DC\u05D5\u05DD Haifa"));
        header.addLabel("date", engine::mmRect(150, 7, 30, 5), kDate);
        // One glyph for two characters (the micro sign and the Greek mu) and two glyphs for one
        // character (a letter with a dot below and an acute accent, which has no composed form).
        header.addLabel("micro", engine::mmRect(185, 0, 30, 5), QString::fromUtf8("25 \u00B5m"));
        header.addLabel("mu", engine::mmRect(185, 7, 30, 5), QString::fromUtf8("\u03BC = 5,6"));
        // Expected back as U+1EA1 followed by the combining acute U+0301.
        header.addLabel("name", engine::mmRect(220, 7, 30, 5),
                        QString::fromUtf8("Nga\u0323\u0301 Lima"));
        // The space's glyph stands for the no-break space too, after the space took it.
        header.addLabel("limit", engine::mmRect(220, 0, 30, 5),
                        QString::fromUtf8("pH\u00A0\u2264\u00A06,2"));
        report.detail("detail", engine::mm(5))
            .addDataText("reading", engine::mmRect(0, 0, 60, 4), "N");
        // The tests require at least three pages from these 80 readings.
        model_ = report.run();
        path_ = folder_.filePath(QStringLiteral("awkward.pdf"));
        engine::writePdf(model_, path_);
    }

    // The text layer page by page.
    QStringList pageTexts() const {
        // The extractor ends each page with a form feed, so splitting on it gives one part per
        // page plus an empty one.
        QStringList pages = programOutput(QStringLiteral("pdftotext"), {path_, QStringLiteral("-")})
                                .split(QLatin1Char('\f'));
        pages.removeLast(); // after the last page's form feed
        return pages;
    }

    PdfReading reading() const {
        QFile file(path_);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return PdfReading(file.readAll());
    }

    QTemporaryDir folder_;
    MemoryDataSource data_ = MemoryDataSource::numbered(80, QStringLiteral("Leitura "));
    engine::PageModel model_;
    QString path_;
};

TEST_F(AwkwardTexts, TextLayerHoldsEveryTextExactlyOnEveryPage) {
    const QStringList pages = pageTexts();
    ASSERT_EQ(pages.size(), model_.pageCount());
    ASSERT_GE(pages.size(), 3);
    for (const QString& page : pages) {
        // Every page must hold the date exactly once and each header text in its extracted form,
        // with the accents composed where a composed form exists.
        EXPECT_EQ(page.count(kDate), 1) << page.toStdString();
        for (const char* expected :
             {"Linha \U0001F402 Produção", "C\u00C2MARA Fria", "\u05E9\u05DC\u05D5\u05DD",
              "25 \u00B5m", "\u03BC = 5,6", "Ng\u1EA1\u0301 Lima"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(expected)))
                << "missing " << expected << " in:\n"
                << page.toStdString();
    }
}

// Text extraction reads a no-break space as a space; the span's own text keeps it apart.
TEST_F(AwkwardTexts, AGlyphMappedToOtherCharactersIsSpelledOutWhereItStandsForThese) {
    const QList<QByteArray> contents = reading().pageContents();
    ASSERT_EQ(contents.size(), model_.pageCount());
    // Each of the two no-break spaces is drawn with the space's glyph, so each must carry its own
    // ActualText span of U+00A0 to be read back as itself.
    for (const QByteArray& content : contents)
        EXPECT_EQ(content.count("/ActualText <FEFF00a0>"), 2) << content.toStdString();
}

TEST_F(AwkwardTexts, EveryFontIsEmbeddedWithAUnicodeMapAndNoGlyphIsMissing) {
    const QString fonts = programOutput(QStringLiteral("pdffonts"), {path_});
    // The first two lines of the listing are its column titles and rule, so mid(2) leaves one line
    // per font.
    QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(fontLines.size(), 3) << fonts.toStdString(); // regular, bold and the emoji's face
    for (const QString& line : fontLines)
        EXPECT_TRUE(line.contains(QRegularExpression(
            QStringLiteral("CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes\\s"))))
            << "not an embedded subset with its characters: " << line.toStdString();
    // The emoji must come from its own fallback face, named in the listing.
    EXPECT_TRUE(fonts.contains(QStringLiteral("Symbola"))) << fonts.toStdString();

    const QList<QList<quint32>> shown = reading().shownGlyphs();
    ASSERT_EQ(shown.size(), model_.pageCount());
    for (qsizetype page = 0; page < shown.size(); ++page) {
        EXPECT_FALSE(shown[page].isEmpty());
        // Glyph id 0 is .notdef, the box a font draws for a character it lacks, so no page may
        // show it.
        EXPECT_FALSE(shown[page].contains(0u)) << "a .notdef box on page " << page + 1;
    }
}

TEST_F(AwkwardTexts, EveryGlyphsWidthIsItsOwnAdvance) {
    const PdfReading pdf = reading();
    // At least three fonts must be read, each with one or more width entries.
    ASSERT_GE(pdf.fonts().size(), 3);
    for (const testing_support::EmbeddedFont& font : pdf.fonts())
        EXPECT_GE(font.widths.size(), 1) << font.name.toStdString();
    // An empty list means no glyph was reported whose written width differs from its advance.
    EXPECT_EQ(testing_support::widthsUnlikeAdvances(pdf), QStringList());
}

// A one-page report: a black box 20 x 10 mm at the page's top-left margin.
engine::PageModel boxPage(MemoryDataSource& data) {
    engine::Report report("report");
    report.setDataSource(&data);
    report.detail("detail", engine::mm(10))
        .addShape("box", engine::mmRect(0, 0, 20, 10), {engine::kBlack, 0, engine::kBlack});
    return report.run();
}

struct ZoomCase {
    const char* name;
    double zoom;
};

class PreviewPainting : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewPainting, ScalesThePageWithThePainter) {
    MemoryDataSource data = MemoryDataSource::numbered(1);
    const engine::PageModel model = boxPage(data);
    const double zoom = GetParam().zoom;
    // 96 dots per inch: 1 mm is 3.78 dots at zoom 1.
    QImage image(static_cast<int>(297 * 3.78 * zoom), static_cast<int>(210 * 3.78 * zoom),
                 QImage::Format_RGB32);
    // 3780 dots per metre is 96 per inch, matching the 3.78 dots per millimetre used for the image
    // size, so only the painter's scale changes with the zoom.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    engine::paintPage(model, 0, painter);
    painter.end();

    const auto dot = [&](double millimetresX, double millimetresY) {
        return image.pixel(static_cast<int>(millimetresX * 3.78 * zoom),
                           static_cast<int>(millimetresY * 3.78 * zoom));
    };
    // 6.35 mm is the margin before the box. At zoom 2, the point 16.35 by 11.35 mm lands on dot
    // 123, 85, inside the box. Points 21 mm across or 11 mm down fall outside its 20 x 10 mm.
    EXPECT_EQ(dot(6.35 + 10, 6.35 + 5), qRgb(0, 0, 0));
    EXPECT_EQ(dot(6.35 + 19, 6.35 + 9), qRgb(0, 0, 0));
    EXPECT_EQ(dot(6.35 + 21, 6.35 + 5), qRgb(255, 255, 255));
    EXPECT_EQ(dot(6.35 + 10, 6.35 + 11), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Zooms, PreviewPainting,
                         ::testing::Values(ZoomCase{"actualSize", 1.0}, ZoomCase{"half", 0.5},
                                           ZoomCase{"double", 2.0}),
                         [](const ::testing::TestParamInfo<ZoomCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

TEST(PrinterOutput, PrintsEveryPageOnTheGivenPrinter) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MemoryDataSource data = MemoryDataSource::numbered(1);
    engine::PageModel model = boxPage(data);
    // Copying the first page gives a two-page model without running the report again.
    model.pages.push_back(model.pages.front());
    QPrinter printer(QPrinter::HighResolution);
    // The printer writes a PDF file, so its pages can be counted and measured with the same tool
    // as the writer's output.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);

    engine::printPages(model, printer);

    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595"))))
        << info.toStdString();
}

// The PDF file holds the chosen pages in print order; a copy repeats its page's content.
TEST(PdfOfAPageChoice, HoldsThePagesChosenInPrintOrder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const engine::PageModel model = readingPages(120);
    ASSERT_GE(model.pageCount(), 3);
    const QString path = folder.filePath(QStringLiteral("chosen.pdf"));

    // The page choice {2, 3, 2, false} is expected to give pages 2 and 3 twice each, each page
    // repeated before the next: 2, 2, 3, 3.
    engine::writePdf(model, path, {engine::PdfFlavour::Archival, {}, {2, 3, 2, false}});

    const QString text = programOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QStringList footers;
    const QRegularExpression footer(QStringLiteral("Page \\d+ of \\d+"));
    // Splitting on form feeds gives one part per page; SkipEmptyParts drops the empty part after
    // the last one.
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        footers.append(footer.match(page).captured());
    const QString of = QStringLiteral(" of %1").arg(model.pageCount());
    EXPECT_EQ(footers, (QStringList{"Page 2" + of, "Page 2" + of, "Page 3" + of, "Page 3" + of}));
    // The structural check confirms the repeated pages still make a well-formed file.
    const QString check = programOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors")))
        << check.toStdString();
}

TEST(PdfOutput, WriteIntoAMissingFolderFailsAndLeavesNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missingFolder = folder.filePath(QStringLiteral("absent/report.pdf"));
    // A minimal model of one empty A4 landscape page, built without running a report.
    engine::PageModel model;
    model.pageWidth = engine::mm(297);
    model.pageHeight = engine::mm(210);
    model.pages.resize(1);
    // The folder absent does not exist, so writing must throw OutputError and leave nothing at
    // that path.
    EXPECT_THROW(engine::writePdf(model, missingFolder), engine::OutputError);
    EXPECT_FALSE(QFile::exists(missingFolder));
}

} // namespace
