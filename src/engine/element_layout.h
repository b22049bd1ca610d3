// Lays out single elements (texts measured and wrapped, shapes, lines, images) relative to the
// band.
#pragma once

#include "engine/band.h"
#include "engine/band_block.h"
#include "engine/text_measurer.h"

#include <vector>

namespace engine {

class Report;

// What a text element needs to find its value.
struct TextContext {
    const Report& report;
    DataSource* source; // of the report that holds the band
};

// One element after layout; its items are a range of the band's block, placed at the element's
// design top relative to the band.
struct LaidOutElement {
    Element* element = nullptr;
    Rect design;            // the box the handlers left, relative to the band
    Length height = 0;      // the height it really takes
    bool stretches = false; // may grow and push down what lies below
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
};

class ElementLayout {
public:
    ElementLayout(const TextMeasurer& measurer, PageModel& model);
    void setModel(PageModel& model) { model_ = &model; }

    // Runs the element's before-print handler and, when it is visible, appends it to `out` and its
    // items to `block`: a region appends its own box and then its elements. A sub-report is
    // appended without items.
    void layout(Element& element, const TextContext& context, std::vector<LaidOutElement>& out,
                BandBlock& block);

    // Text and left edge of the text of a page-number item, once the page count is known.
    void settlePageText(PageItem& item, const PendingText& pending, int pageNumber, int pageCount,
                        const QString& description) const;

private:
    void layoutText(TextElement& element, const QString& text, LaidOutElement& out,
                    BandBlock& block);
    // The lines of a wrapped text, kept to its style's maxLines.
    QStringList wrappedLines(const TextElement& element, const QString& text, Length width) const;
    // The style's font, made smaller in steps down to its minPointSize until `text` fits `width`.
    FontSpec fittingFont(const TextStyle& style, const QString& text, Length width) const;
    QString textOf(TextElement& element, const TextContext& context, PendingText* pending) const;
    void layoutRegion(Region& region, const TextContext& context, std::vector<LaidOutElement>& out,
                      BandBlock& block);
    std::uint16_t fontOf(const FontSpec& fontSpec);

    const TextMeasurer& measurer_;
    PageModel* model_;
};

} // namespace engine
