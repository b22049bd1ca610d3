// The company logo in the page header: requested once per report object, never failing the run.
#include "bitmap_bytes.h"
#include "report_run_fixture.h"

using namespace template_test;

namespace {

class LogoTest : public ReportRunTest {
protected:
    void storeLogo(const QByteArray& bytes) {
        fixture_.exec(QStringLiteral("UPDATE EMPRESA SET LOGOTIPO = X'%1' WHERE CODIGO_EMPRESA = 1")
                          .arg(QString::fromLatin1(bytes.toHex())));
    }

    static qsizetype imagesOnFirstPage(const engine::PageModel& model) {
        return itemsOf(model, 0, engine::ItemKind::Image).size();
    }
};

TEST_F(LogoTest, ReadableLogoPrintsOnEveryPage) {
    storeLogo(bitmapBytes({40, 20}));
    const engine::PageModel model = pages();
    for (int page = 0; page < model.pageCount(); ++page)
        EXPECT_EQ(itemsOf(model, page, engine::ItemKind::Image).size(), 1) << page;
}

TEST_F(LogoTest, UnreadableLogoPrintsWithoutOneAndIsNotAskedAgain) {
    storeLogo(QByteArray::fromHex("00112233445566778899"));
    EXPECT_EQ(imagesOnFirstPage(pages()), 0);
    storeLogo(bitmapBytes({40, 20}));
    // The same report object keeps the picture of its first request.
    EXPECT_EQ(imagesOnFirstPage(pages()), 0);
    // A new report object asks again.
    report_ph::PhReportRun fresh(fixture_.connection());
    fresh.setParameters(defaults());
    EXPECT_EQ(imagesOnFirstPage(fresh.producePages()), 1);
}

} // namespace
