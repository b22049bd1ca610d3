// The preview's viewer ppViewer1: one page of a page model at a time, painted with the engine's
// paintPage at the chosen zoom inside a scrolling area.
#pragma once

#include "engine/page_model.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

class QPrinter;

namespace forms {

class PageViewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    // Empty space around the page, in pixels.
    static constexpr int kPageSpace = 30;
    // One increment of the scroll bars, in pixels.
    static constexpr int kScrollIncrement = 20;

    explicit PageViewer(QWidget* parent = nullptr);

    // The pages shown. While a report is produced they grow page by page (`complete` false);
    // the current page stays where it is when it still exists.
    void setPages(engine::PageModel pages, bool complete);
    // Pages from `firstChanged` (from 0) were added or replaced in pages() since the last call.
    void pagesChanged(int firstChanged, bool complete);
    engine::PageModel& pages() { return pages_; }
    const engine::PageModel& pages() const { return pages_; }
    bool complete() const { return complete_; }

    void firstPage();
    void priorPage();
    void nextPage();
    // While the pages are produced, the last one so far, and the report's last page once they are
    // complete (unless another page is asked for meanwhile).
    void lastPage();
    // Goes to page `number` (from 1), kept within the pages there are.
    void gotoPage(int number);
    // The page shown, from 1; 0 when there is none.
    int absolutePageNo() const { return current_ + 1; }

    // "Página N de M" once the pages are complete; while they are produced, what the producer
    // says.
    QString status() const { return status_; }
    void setStatus(const QString& status);

    void setZoomSetting(ZoomSetting setting);
    // Sets the zoom to a percentage of the page's real size at the screen's resolution.
    void setZoomPercentage(int percentage);
    // Pixels per hundredth of a millimetre at the current zoom.
    qreal scale() const;

    // Prints the pages on `printer` as printerChooser set it up (the print dialog by default,
    // page range on): the range and copies chosen. False when the user cancelled; raises
    // engine::OutputError.
    bool print(QPrinter& printer);
    std::function<bool(QPrinter& printer, int pageCount)> printerChooser;

signals:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showPage(int index);
    void zoomChanged();
    void updateScrollBars();
    QSize pageSize() const;
    QPoint pageOrigin() const;
    const QImage& renderedPage();
    void setPageStatus();

    engine::PageModel pages_;
    bool complete_ = false;
    // lastPage() was asked while the pages were incomplete.
    bool lastPageAsked_ = false;
    int current_ = -1;
    QString status_;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    // The current page at the current scale; null when it has to be painted again.
    QImage rendered_;
};

} // namespace forms
