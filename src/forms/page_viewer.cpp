/*
 * Implements a scroll area that shows one page of a PageModel at a time, rendered once into
 * rendered_ at the current zoom and drawn at pageOrigin. Pages may arrive while a report is still
 * being produced: pagesChanged keeps the current page, drops the cached image when that page
 * changed, and writes the page status only once complete_ is set. Navigation goes through gotoPage
 * and showPage, which reset the image, the scroll bars and the vertical position, then emit
 * pageChanged. The zoom comes from scale, by page width, whole page or percentage; any change to
 * it clears rendered_, so the next paint renders again.
 */
#include "forms/page_viewer.h"

#include "engine/page_painter.h"
#include "engine/report_output.h"
#include "engine/units.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace forms {

namespace {

// Over the viewer's window, so that it opens centred on it.
bool chooseWithPrintDialog(QPrinter& printer, int pageCount, QWidget* window) {
    QPrintDialog dialog(&printer, window);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PageViewer::PageViewer(QWidget* parent)
    : QAbstractScrollArea(parent), printerChooser([this](QPrinter& printer, int pageCount) {
          return chooseWithPrintDialog(printer, pageCount, window());
      }) {
    setObjectName(QStringLiteral("ppViewer1"));
    setFrameShape(QFrame::NoFrame);
    // Page width leaves room for the vertical bar at all times, so the zoom does not hesitate
    // between two widths.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(kScrollIncrement);
    horizontalScrollBar()->setSingleStep(kScrollIncrement);
}

void PageViewer::setPages(engine::PageModel pages, bool complete) {
    pages_ = std::move(pages);
    pagesChanged(0, complete);
}

void PageViewer::pagesChanged(int firstChanged, bool complete) {
    complete_ = complete;
    // lastPageAsked_ is read and cleared only once the pages are complete, so a pending last-page
    // request is carried out once.
    if (complete_ && std::exchange(lastPageAsked_, false) && pages_.pageCount() > 0) {
        // "Last page" asked while the pages were produced means the report's last one.
        showPage(pages_.pageCount() - 1);
        return;
    }
    // The cached image is kept when only later pages changed: with current_ 2 and firstChanged 5,
    // the shown page stays rendered.
    if (current_ >= firstChanged)
        rendered_ = QImage();
    if (pages_.pageCount() == 0) {
        current_ = -1;
        updateScrollBars();
        viewport()->update();
        return;
    }
    // After the first batch current_ is -1 and is clamped to 0; a current page beyond a shrunken
    // model moves to the new last page.
    if (current_ < 0 || current_ >= pages_.pageCount()) {
        showPage(std::clamp(current_, 0, pages_.pageCount() - 1));
        return;
    }
    updateScrollBars();
    // The page status is written only for complete pages, so no partial page count is shown.
    if (complete_)
        setPageStatus();
    viewport()->update();
}

void PageViewer::firstPage() {
    gotoPage(1);
}

void PageViewer::priorPage() {
    gotoPage(absolutePageNo() - 1);
}

void PageViewer::nextPage() {
    gotoPage(absolutePageNo() + 1);
}

void PageViewer::lastPage() {
    gotoPage(pages_.pageCount());
    // While the report is still being produced, the request is remembered so that pagesChanged can
    // jump to the real last page; gotoPage cleared it just before.
    lastPageAsked_ = !complete_;
}

void PageViewer::gotoPage(int number) {
    lastPageAsked_ = false;
    if (pages_.pageCount() == 0)
        return;
    // Page numbers are 1-based and clamped: on 10 pages, gotoPage(0) and gotoPage(99) show pages 1
    // and 10.
    const int index = std::clamp(number - 1, 0, pages_.pageCount() - 1);
    if (index != current_)
        showPage(index);
}

void PageViewer::showPage(int index) {
    current_ = index;
    rendered_ = QImage();
    updateScrollBars();
    // Each page opens at its top; wheelEvent moves it to the bottom afterwards when going
    // backwards.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (complete_)
        setPageStatus();
    emit pageChanged();
}

void PageViewer::setPageStatus() {
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pages_.pageCount()));
}

void PageViewer::setStatus(const QString& status) {
    // statusChanged is emitted only for a different text.
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

void PageViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    zoomChanged();
}

void PageViewer::setZoomPercentage(int percentage) {
    zoomSetting_ = ZoomSetting::Percentage;
    zoomPercentage_ = percentage;
    zoomChanged();
}

void PageViewer::zoomChanged() {
    rendered_ = QImage();
    updateScrollBars();
    viewport()->update();
}

qreal PageViewer::scale() const {
    // Sizes below 1 count as 1, so an empty model does not divide by zero.
    const qreal width = std::max(pages_.pageWidth, 1);
    const qreal height = std::max(pages_.pageHeight, 1);
    // PageWidth scales to the viewport's width less kPageSpace on each side; WholePage takes the
    // smaller of that and the height ratio, so the whole page fits.
    const qreal byWidth = std::max(viewport()->width() - 2 * kPageSpace, 1) / width;
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return byWidth;
    case ZoomSetting::WholePage:
        return std::min(byWidth, std::max(viewport()->height() - 2 * kPageSpace, 1) / height);
    case ZoomSetting::Percentage:
        break;
    }
    // Percentage zoom follows the screen's logical dpi, not the viewport: at 200 % each page unit
    // takes twice the pixels it takes at 100 %.
    return logicalDpiX() / qreal(engine::kHundredthsPerInch) * zoomPercentage_ / 100.0;
}

QSize PageViewer::pageSize() const {
    if (current_ < 0)
        return {};
    const qreal factor = scale();
    return {qRound(pages_.pageWidth * factor), qRound(pages_.pageHeight * factor)};
}

void PageViewer::updateScrollBars() {
    // The content is the page plus kPageSpace on each side; a range of 0 means it fits and needs
    // no scrolling.
    const QSize content = pageSize() + QSize(2 * kPageSpace, 2 * kPageSpace);
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

// A page smaller than the area is centred in it.
QPoint PageViewer::pageOrigin() const {
    const QSize page = pageSize();
    const QSize area = viewport()->size();
    // A larger page starts kPageSpace in and moves with the scroll bars.
    const int left = std::max(kPageSpace, (area.width() - page.width()) / 2);
    const int top = std::max(kPageSpace, (area.height() - page.height()) / 2);
    return {left - horizontalScrollBar()->value(), top - verticalScrollBar()->value()};
}

const QImage& PageViewer::renderedPage() {
    if (!rendered_.isNull())
        return rendered_;
    // The image carries the device's pixel ratio, so on a 2x screen a 500x700 page renders at
    // 1000x1400 pixels and stays sharp.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = pageSize();
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    // paintPage draws at the device's real size; scaled from there to the zoom.
    const qreal factor = scale() * engine::kHundredthsPerInch;
    painter.scale(factor / image.logicalDpiX(), factor / image.logicalDpiY());
    engine::paintPage(pages_, current_, painter);
    painter.end();
    rendered_ = std::move(image);
    return rendered_;
}

void PageViewer::paintEvent(QPaintEvent*) {
    if (current_ < 0)
        return;
    QPainter painter(viewport());
    painter.drawImage(pageOrigin(), renderedPage());
}

void PageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // In Percentage zoom the scale does not depend on the viewport, so the cached image stays
    // valid across resizes.
    if (zoomSetting_ != ZoomSetting::Percentage)
        rendered_ = QImage();
    updateScrollBars();
}

void PageViewer::wheelEvent(QWheelEvent* event) {
    // As in common PDF viewers: past the page's end the wheel turns to the next page, at its top;
    // above its top, to the page before, at its bottom.
    QScrollBar* bar = verticalScrollBar();
    const int turn = event->angleDelta().y();
    // Only a plain wheel turns pages; with modifiers, the base class scrolls as usual.
    if (event->modifiers() == Qt::NoModifier && turn != 0 && pages_.pageCount() > 0) {
        if (turn < 0 && bar->value() == bar->maximum() && current_ + 1 < pages_.pageCount()) {
            showPage(current_ + 1);
            event->accept();
            return;
        }
        if (turn > 0 && bar->value() == 0 && current_ > 0) {
            showPage(current_ - 1);
            // Set after showPage, which has already updated the range and scrolled to 0, so the
            // previous page opens at its bottom.
            bar->setValue(bar->maximum());
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PageViewer::scrollContentsBy(int, int) {
    // paintEvent draws at pageOrigin from the bar values, so a repaint is all a scroll needs; the
    // base class's pixel scrolling is not used.
    viewport()->update();
}

bool PageViewer::print(QPrinter& printer) {
    // A cancelled choice returns false and nothing is printed.
    if (!printerChooser(printer, pages_.pageCount()))
        return false;
    engine::printPages(pages_, printer);
    return true;
}

} // namespace forms
