// The preview's viewer on its own: what it paints as its area changes.
#include "engine/units.h"
#include "forms/page_viewer.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using forms::PageViewer;

// The width of the blank page painted across the middle row of the viewer's area.
int paintedPageWidth(PageViewer& viewer) {
    const QImage area = viewer.viewport()->grab().toImage();
    const QRgb paper = viewer.palette().color(QPalette::Base).rgb();
    const int row = area.height() / 2;
    int width = 0;
    for (int x = 0; x < area.width(); ++x)
        width += area.pixel(x, row) == paper ? 1 : 0;
    return width;
}

TEST(PageViewerArea, InPageWidthTheWholePageFollowsEveryResize) {
    engine::PageModel pages;
    pages.pageWidth = engine::mm(297);
    pages.pageHeight = engine::mm(210);
    pages.pages.resize(1);
    PageViewer viewer;
    viewer.setPages(std::move(pages), true); // page width, the viewer's first zoom
    viewer.resize(500, 400);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    for (const int width : {500, 800, 600}) {
        viewer.resize(width, 400);
        QCoreApplication::processEvents();
        const int expected = viewer.viewport()->width() - 2 * PageViewer::kPageSpace;
        EXPECT_NEAR(paintedPageWidth(viewer), expected, 1) << "viewer width " << width;
    }
}

} // namespace
