// Pages handed over while a run lays them out (Report::run with a PageSink): each page comes once,
// in order, as the whole-model run lays it out, while the run holds only the last few pages; a
// PDF file written so reads and looks as the one written from the whole model.
#include "engine/output_file.h"
#include "engine/pdf_painter.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "memory_data_source.h"
#include "pdf_reading.h"
#include "program_run.h"
#include "small_report.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace {

using enginetest::MemoryDataSource;
using testing_support::programOutput;

// Keeps the dump of every page it is given, its later texts filled in when they are settled, and
// how many pages of the model still held items at each page.
class RecordingSink : public engine::PageSink {
public:
    void page(const engine::PageModel& model, int index,
              const std::vector<std::size_t>& later) override {
        order.push_back(index);
        int holding = 0;
        for (const engine::Page& page : model.pages)
            holding += page.items.empty() ? 0 : 1;
        mostHeld = std::max(mostHeld, holding);
        std::vector<QString>& lines = pages[index];
        for (const engine::PageItem& item : model.pages[std::size_t(index)].items)
            lines.push_back(model.dumpItem(item));
        for (const std::size_t item : later)
            lines[item] = QStringLiteral("(waiting)");
    }

    void settled(const engine::PageModel& model, int index, std::size_t item,
                 const engine::PageItem& text) override {
        pages[index][item] = model.dumpItem(text);
    }

    // The pages as PageModel::dump() lists them.
    QString dump() const {
        QString text;
        for (const auto& [index, lines] : pages) {
            text += QStringLiteral("page %1\n").arg(index + 1);
            for (const QString& line : lines)
                text += line + QLatin1Char('\n');
        }
        return text;
    }

    std::vector<int> order;
    std::map<int, std::vector<QString>> pages;
    int mostHeld = 0;
};

// 40 details of 10 mm: seven pages.
void plainDetails(engine::Report& report, MemoryDataSource&) {
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
}

// Blocks of a 5 mm caption and four 10 mm rows kept together: most blocks that reach the page's end
// move whole to the next page, so the run goes back on pages it already laid out.
void keptBlocks(engine::Report& report, MemoryDataSource& rows) {
    engine::SubReport& block = report.detail("detail", engine::mm(4))
                                   .addSubReport("block", engine::mmRect(0, 0, 90, 4), "child");
    block.keepTogether = true;
    engine::ChildReport& child = block.report();
    child.setDataSource(&rows);
    child.title("caption", engine::mm(5)).addLabel("captionText", engine::mmRect(0, 0, 10, 4), "T");
    enginetest::withNumber(child.detail("row", engine::mm(10)), "row");
}

// One kept-together block of sixty rows, taller than a page: it is split from where it started.
void keptBlockTallerThanAPage(engine::Report& report, MemoryDataSource& rows) {
    keptBlocks(report, rows);
}

// A band framed by a box that follows its height, around a child report of many pages, with a
// label placed after the child report: the band changes its first page when it ends.
void framedBandAcrossPages(engine::Report& report, MemoryDataSource& rows) {
    engine::Band& band = report.detail("detail", engine::mm(10));
    band.addShape("frame", engine::mmRect(0, 0, 90, 10)).stretchWithBand = true;
    engine::SubReport& table = band.addSubReport("table", engine::mmRect(2, 0, 60, 5), "child");
    band.addLabel("beside", engine::mmRect(70, 6, 15, 4), "B");
    engine::ChildReport& child = table.report();
    child.setDataSource(&rows);
    enginetest::withNumber(child.detail("row", engine::mm(10)), "row");
}

// The page-count text, drawn first in the footer, partly under a green box drawn after it.
void coveredPageCount(engine::Report& report, MemoryDataSource& rows) {
    plainDetails(report, rows);
    report.pageFooterBand()->addShape("cover", engine::mmRect(0, 0, 4, 4),
                                      engine::ShapeStyle{engine::kBlack, 0, 0xff00c000});
}

// How deep q and BT nest at the end of a page's content, and whether they ever went below zero:
// every state a content saves it gives back, every text object it opens it ends.
struct Nesting {
    int saved = 0;
    int inText = 0;
    bool underflow = false;
};

Nesting nestingOf(const QByteArray& content) {
    Nesting nesting;
    qsizetype i = 0;
    const auto delimiter = [&](qsizetype at) {
        return at >= content.size() || QByteArrayView(" \n\r\t[]()<>/").contains(content[at]);
    };
    while (i < content.size()) {
        const char c = content[i];
        if (c == '(') {
            // A string of glyph numbers: any byte but an escaped or unbalanced parenthesis.
            int depth = 0;
            for (; i < content.size(); ++i) {
                if (content[i] == '\\') {
                    ++i;
                } else if (content[i] == '(') {
                    ++depth;
                } else if (content[i] == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (c == '<') {
            i = content.indexOf('>', i) + 1;
            continue;
        }
        if (delimiter(i)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (!delimiter(end))
            ++end;
        const QByteArray token = content.mid(i, end - i);
        if (token == "q")
            ++nesting.saved;
        else if (token == "Q")
            nesting.underflow = --nesting.saved < 0 || nesting.underflow;
        else if (token == "BT")
            ++nesting.inText;
        else if (token == "ET")
            nesting.underflow = --nesting.inText < 0 || nesting.underflow;
        i = end;
    }
    return nesting;
}

struct StreamCase {
    const char* name;
    int passes;
    int masters;
    int rows;
    void (*declare)(engine::Report&, MemoryDataSource&);
    int mostHeld; // the most pages with items the run may hold at a page it hands over
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

class PageStream : public ::testing::TestWithParam<StreamCase> {
protected:
    // The report of the case over fresh data; both runs of a test get the same.
    std::unique_ptr<engine::Report> report() {
        const StreamCase& c = GetParam();
        masters_ = std::make_unique<MemoryDataSource>(MemoryDataSource::numbered(c.masters, "m"));
        rows_ = std::make_unique<MemoryDataSource>(MemoryDataSource::numbered(c.rows, "r"));
        auto made = std::make_unique<engine::Report>("report");
        enginetest::setUpSmallPage(*made);
        made->passCount = c.passes;
        made->fixedPrintDateTime = QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc());
        made->setDataSource(masters_.get());
        c.declare(*made, *rows_);
        return made;
    }

    std::unique_ptr<MemoryDataSource> masters_;
    std::unique_ptr<MemoryDataSource> rows_;
};

TEST_P(PageStream, HandsOverEveryPageOnceInOrderAsTheWholeRunLaysItOut) {
    const engine::PageModel whole = report()->run();
    RecordingSink sink;
    const engine::PageModel streamed = report()->run(1200, sink);

    ASSERT_GT(whole.pageCount(), 3);
    EXPECT_EQ(streamed.pageCount(), whole.pageCount());
    std::vector<int> expectedOrder(std::size_t(whole.pageCount()));
    std::iota(expectedOrder.begin(), expectedOrder.end(), 0);
    EXPECT_EQ(sink.order, expectedOrder);
    EXPECT_EQ(sink.dump(), whole.dump());
    EXPECT_LE(sink.mostHeld, GetParam().mostHeld);
    for (const engine::Page& page : streamed.pages)
        EXPECT_TRUE(page.items.empty());
}

// A two-pass run knows its page count before the kept pass: nothing waits and its file is the
// whole model's byte for byte. A one-pass run draws its page-count texts apart: the same text
// layer and the same page images.
TEST_P(PageStream, WritesThePdfTheWholeModelGives) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString wholePath = folder.filePath(QStringLiteral("whole.pdf"));
    const QString streamedPath = folder.filePath(QStringLiteral("streamed.pdf"));
    engine::writePdf(report()->run(), wholePath);
    {
        engine::OutputFile target(streamedPath);
        engine::PdfFile file(target, engine::PdfFlavour::Archival);
        const engine::PageModel pages = report()->run(1200, file);
        file.finish(pages, {});
    }

    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (GetParam().passes == 2) {
        EXPECT_EQ(bytes(streamedPath), bytes(wholePath));
    }
    const auto text = [](const QString& path) {
        return programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    };
    EXPECT_EQ(text(streamedPath), text(wholePath));
    for (const QByteArray& content :
         testing_support::PdfReading(bytes(streamedPath)).pageContents()) {
        const Nesting nesting = nestingOf(content);
        EXPECT_EQ(nesting.saved, 0);
        EXPECT_EQ(nesting.inText, 0);
        EXPECT_FALSE(nesting.underflow);
    }
    EXPECT_TRUE(text(streamedPath).contains(QStringLiteral("p2/")))
        << text(streamedPath).toStdString();
    for (const QString& path : {wholePath, streamedPath})
        programOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                                   QStringLiteral("30"), path, path.chopped(4)});
    const QStringList images = QDir(folder.path()).entryList({QStringLiteral("whole-*.pgm")});
    ASSERT_FALSE(images.isEmpty());
    for (const QString& image : images) {
        QString other = image;
        other.replace(QStringLiteral("whole"), QStringLiteral("streamed"));
        EXPECT_EQ(bytes(folder.filePath(other)), bytes(folder.filePath(image)))
            << image.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PageStream,
    ::testing::Values(StreamCase{"plainDetailsOnePass", 1, 40, 0, plainDetails, 2},
                      StreamCase{"plainDetailsTwoPasses", 2, 40, 0, plainDetails, 2},
                      StreamCase{"keptBlocksOnePass", 1, 16, 4, keptBlocks, 3},
                      StreamCase{"keptBlocksTwoPasses", 2, 16, 4, keptBlocks, 3},
                      StreamCase{"keptBlockTallerThanAPage", 1, 1, 60, keptBlockTallerThanAPage, 3},
                      StreamCase{"framedBandAcrossPages", 1, 2, 30, framedBandAcrossPages, 6},
                      StreamCase{"coveredPageCount", 1, 40, 0, coveredPageCount, 2}),
    [](const ::testing::TestParamInfo<StreamCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

class StoppedRun : public ::testing::TestWithParam<bool> {};

// A run stopped after its first pages went to the file leaves the earlier file as it was and no
// temporary file, also where the temporary file has a name from the start.
TEST_P(StoppedRun, KeepsTheEarlierFileAndLeavesNoTemporaryOne) {
    if (GetParam())
        qputenv("R10PH_NO_O_TMPFILE", "1");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("yesterday's report");
    }
    MemoryDataSource data = MemoryDataSource::numbered(60);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    int pagesWritten = 0;
    report.pageFinished = [&] {
        if (report.pageNumber() == 5)
            throw std::runtime_error("stopped");
    };
    {
        engine::OutputFile target(path);
        engine::PdfFile file(target, engine::PdfFlavour::Archival);
        struct Counting : engine::PageSink {
            engine::PdfFile& file;
            int& count;
            Counting(engine::PdfFile& f, int& c) : file(f), count(c) {}
            void page(const engine::PageModel& model, int index,
                      const std::vector<std::size_t>& later) override {
                ++count;
                file.page(model, index, later);
            }
            void settled(const engine::PageModel& model, int index, std::size_t item,
                         const engine::PageItem& text) override {
                file.settled(model, index, item, text);
            }
        } counting(file, pagesWritten);
        EXPECT_THROW(report.run(1200, counting), std::runtime_error);
    }
    qunsetenv("R10PH_NO_O_TMPFILE");

    EXPECT_GE(pagesWritten, 3);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("yesterday's report"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});
}

INSTANTIATE_TEST_SUITE_P(TemporaryFiles, StoppedRun, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& testInfo) {
                             return std::string(testInfo.param ? "named" : "unnamed");
                         });

} // namespace

// A page-count text of a one-pass run that nothing drawn after it reaches is drawn after its
// page's content: each page has two content streams, not the three of a cut.
TEST(PageCountTexts, ComeAfterThePageContentWhenNothingIsDrawnOverThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MemoryDataSource data = MemoryDataSource::numbered(40);
    engine::Report report("report");
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    QByteArray bytes;
    engine::PdfWriter writer([&bytes](QByteArrayView piece) { bytes.append(piece); },
                             engine::PdfFlavour::Plain);
    const engine::PageModel pages = report.run(1200, writer);
    writer.finish(pages, {});

    const QRegularExpression contents(QStringLiteral("/Contents \\[([^\\]]*)\\]"));
    int pagesSeen = 0;
    for (auto found = contents.globalMatch(QString::fromLatin1(bytes)); found.hasNext();) {
        EXPECT_EQ(found.next().captured(1).count(QStringLiteral(" 0 R")), 2);
        ++pagesSeen;
    }
    // The last page goes out when the count is known: its one stream holds its text.
    EXPECT_EQ(pagesSeen, pages.pageCount() - 1);
}
