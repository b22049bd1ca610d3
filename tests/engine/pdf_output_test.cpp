#include "engine/page_painter.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "memory_data_source.h"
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
using testing_support::programOutput;

TEST(PdfOutput, WritesA4LandscapePagesWithTheirTextAndEmbeddedLiberationSans) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MemoryDataSource data = MemoryDataSource::numbered(60, QStringLiteral("Leitura "));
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
    const engine::PageModel model = report.run();
    const QString path = folder.filePath(QStringLiteral("report.pdf"));

    engine::writePdf(model, path);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(model.pageCount()))))
        << info.toStdString();
    EXPECT_GT(model.pageCount(), 1);
    const QString text =
        programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Registro de Câmaras"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Leitura 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of %1").arg(model.pageCount())));
    const QString fonts = programOutput(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();
    for (const QString& line : fonts.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Liberation"))) {
            // embedded, as a subset, with a ToUnicode map
            EXPECT_TRUE(line.contains(
                QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes\\s"))))
                << "not an embedded subset with its characters: " << line.toStdString();
        }
    }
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
    model.pages.push_back(model.pages.front());
    QPrinter printer(QPrinter::HighResolution);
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

TEST(PdfOutput, WriteIntoAMissingFolderFailsAndLeavesNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missingFolder = folder.filePath(QStringLiteral("absent/report.pdf"));
    engine::PageModel model;
    model.pageWidth = engine::mm(297);
    model.pageHeight = engine::mm(210);
    model.pages.resize(1);
    EXPECT_THROW(engine::writePdf(model, missingFolder), engine::OutputError);
    EXPECT_FALSE(QFile::exists(missingFolder));
}

} // namespace
