// The graphics state of the PDF pages: every text and frame keeps its own colour however the
// content stream shares the state between them, and rows that look alike set it once each.
#include "engine/pdf_painter.h"
#include "engine/report.h"
#include "memory_data_source.h"
#include "pdf_reading.h"
#include "program_run.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using engine::ItemKind;
using enginetest::MemoryDataSource;
using testing_support::PdfReading;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr int kRows = 6;
constexpr int kDotsPerInch = 100;

// Rows of three big letters in a blue frame, in the colours given left to right.
engine::PageModel letterRows(MemoryDataSource& data, const QList<QRgb>& colours) {
    engine::Report report("report");
    report.setDataSource(&data);
    engine::Band& row = report.detail("row", engine::mm(9));
    row.addShape("frame", engine::mmRect(0, 0, 60, 8),
                 {kBlue, engine::mm(0.5), engine::kTransparent});
    for (int letter = 0; letter < colours.size(); ++letter)
        row.addLabel(QStringLiteral("letter%1").arg(letter),
                     engine::mmRect(5 + 15 * letter, 1, 10, 6), QString(QChar('A' + letter)),
                     engine::textStyle(engine::boldFont(16)).coloured(colours[letter]));
    return report.run();
}

enum class Ink { None, Red, Blue, Black };

// The ink of a part of the rendered page: the colour of its darkest dots, anti-aliased edges
// aside; Black also when dots of two inks are found.
Ink inkIn(const QImage& page, const QRect& part) {
    bool red = false, blue = false, black = false;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb dot = page.pixel(x, y);
            red = red || (qRed(dot) > 200 && qGreen(dot) < 60 && qBlue(dot) < 60);
            blue = blue || (qBlue(dot) > 200 && qRed(dot) < 60 && qGreen(dot) < 60);
            black = black || (qRed(dot) < 60 && qGreen(dot) < 60 && qBlue(dot) < 60);
        }
    }
    if (int(red) + int(blue) + int(black) > 1 || black)
        return Ink::Black;
    return red ? Ink::Red : blue ? Ink::Blue : Ink::None;
}

Ink inkOf(QRgb colour) {
    return colour == kRed ? Ink::Red : colour == kBlue ? Ink::Blue : Ink::Black;
}

QRect dots(engine::Length x, engine::Length y, engine::Length width, engine::Length height) {
    const auto dot = [](engine::Length length) {
        return int(length * kDotsPerInch / engine::kHundredthsPerInch);
    };
    return QRect(dot(x), dot(y), std::max(1, dot(width)), std::max(1, dot(height)));
}

struct ColourCase {
    const char* name;
    QList<QRgb> colours;
};

void PrintTo(const ColourCase& colourCase, std::ostream* out) {
    *out << colourCase.name;
}

class PdfGraphicsState : public ::testing::TestWithParam<ColourCase> {};

// A colour set for one text holds until another is set, also from one row to the next: a red
// text after a black one, and the first red text of a row after the red last one of the row
// before, are red; the frame of every row is blue.
TEST_P(PdfGraphicsState, EveryTextAndFrameIsDrawnInItsOwnColour) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MemoryDataSource data = MemoryDataSource::numbered(kRows);
    const QList<QRgb>& colours = GetParam().colours;
    const engine::PageModel model = letterRows(data, colours);
    const QString pdf = folder.filePath(QStringLiteral("rows.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(engine::pdfDocument(model));
    file.close();
    const QString prefix = folder.filePath(QStringLiteral("page"));
    ASSERT_EQ(testing_support::runProgram(QStringLiteral("pdftoppm"),
                                          {QStringLiteral("-r"), QString::number(kDotsPerInch),
                                           QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                           pdf, prefix})
                  .exitCode,
              0);
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    int texts = 0;
    int frames = 0;
    for (const engine::PageItem& item : model.pages.front().items) {
        if (item.kind == ItemKind::Text) {
            const int letter = item.text.front().unicode() - 'A';
            EXPECT_EQ(inkIn(page, dots(item.x, item.y, item.width, item.height)),
                      inkOf(colours[letter]))
                << "letter " << item.text.toStdString() << " at " << item.y;
            ++texts;
        } else if (item.kind == ItemKind::Box) {
            EXPECT_EQ(inkIn(page, dots(item.x - item.penWidth, item.y + item.height / 4,
                                       2 * item.penWidth, item.height / 2)),
                      Ink::Blue)
                << "frame at " << item.y;
            ++frames;
        }
    }
    EXPECT_EQ(texts, kRows * colours.size());
    EXPECT_EQ(frames, kRows);
}

INSTANTIATE_TEST_SUITE_P(Colours, PdfGraphicsState,
                         ::testing::Values(ColourCase{"redBlackRed", {kRed, engine::kBlack, kRed}},
                                           ColourCase{"blackRedBlack",
                                                      {engine::kBlack, kRed, engine::kBlack}},
                                           ColourCase{"redRedBlue", {kRed, kRed, kBlue}}),
                         [](const ::testing::TestParamInfo<ColourCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// The operators of each row, without the line that places its origin.
QStringList rowOperators(const QByteArray& content) {
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("q 1 0 0 1 0 \\d+ cm\\n(.*?)\\nQ\\n"),
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(QString::fromLatin1(content)); match.hasNext();)
        rows.append(match.next().captured(1));
    return rows;
}

// Rows alike give the same operators wherever they stand, which the compression stores once,
// and each sets a colour, the pen and the font once for all the texts and frames that share them.
TEST(PdfGraphicsStateOnce, RowsAlikeRepeatTheirOperatorsAndSetEachStateOnce) {
    MemoryDataSource data = MemoryDataSource::numbered(kRows);
    const engine::PageModel model = letterRows(data, {kRed, kRed, kRed, engine::kBlack});
    const QList<QByteArray> pages = PdfReading(engine::pdfDocument(model)).pageContents();
    ASSERT_EQ(pages.size(), 1);

    const QStringList rows = rowOperators(pages.front());
    ASSERT_EQ(rows.size(), kRows) << pages.front().toStdString();
    for (const QString& row : rows) {
        EXPECT_EQ(row, rows.front());
        EXPECT_EQ(row.count(QStringLiteral("1 0 0 rg\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral("0 0 0 rg\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral("0 0 1 RG\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral(" w\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral(" Tf\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral("BT\n")), 1) << row.toStdString();
        EXPECT_EQ(row.count(QStringLiteral(")Tj\n")), 4) << row.toStdString();
    }
}

} // namespace
