/*
 * Lays out one element at a time into a BandBlock. Each visible element adds its drawing
 * primitives to block.items and one LaidOutElement record to the caller's list: its design box,
 * laid-out height, whether it stretches, and the range of items it produced. Fonts and images are
 * interned in the PageModel, and text is measured, wrapped and elided through the TextMeasurer.
 * Page numbers and counts are written with the values known at layout time and recorded in
 * block.pending, so settlePageText can rewrite them once the page and the page count are settled.
 */
#include "engine/element_layout.h"

#include "engine/data_source.h"
#include "engine/display_format.h"
#include "engine/nfc_text.h"
#include "engine/report.h"

#include <algorithm>

namespace engine {

namespace {

// Gives the left edge of a text textWidth wide in a box. A text wider than the box starts left of
// it when centred or right-aligned: left 100, width 200 and a 260-wide text centred start at 70.
Length alignedLeft(Align align, Length left, Length width, Length textWidth) {
    switch (align) {
    case Align::Left:
        return left;
    case Align::Center:
        return left + (width - textWidth) / 2;
    case Align::Right:
        return left + width - textWidth;
    }
    return left;
}

PageItem boxItem(const Rect& rect, const ShapeStyle& style) {
    PageItem item;
    item.kind = ItemKind::Box;
    item.x = rect.left;
    item.y = rect.top;
    item.width = rect.width;
    item.height = rect.height;
    item.color = style.pen;
    // A negative pen width is clamped to 0 before the narrowing cast.
    item.penWidth = static_cast<std::uint16_t>(std::max(0, style.penWidth));
    item.fill = style.fill;
    return item;
}

QString pageText(SystemValueKind kind, int pageNumber, int pageCount, const QString& description) {
    // A page count not yet known (0 or less) shows as "?": "Page %1 of %2" on page 3 reads "Page 3
    // of ?".
    const QString count = pageCount > 0 ? QString::number(pageCount) : QStringLiteral("?");
    switch (kind) {
    case SystemValueKind::PageNumber:
        return QString::number(pageNumber);
    case SystemValueKind::PageCount:
        return count;
    case SystemValueKind::PageNumberDescription:
        return description.arg(pageNumber).arg(count);
    // The print date and time is not a page text; textOf formats it directly.
    case SystemValueKind::PrintDateTime:
        break;
    }
    return {};
}

} // namespace

ElementLayout::ElementLayout(const TextMeasurer& measurer, PageModel& model)
    : measurer_(measurer), model_(&model) {}

// Interns the font in the model together with its measured ascent and line height, and returns the
// index that PageItem::font holds.
std::uint16_t ElementLayout::fontOf(const FontSpec& fontSpec) {
    return model_->fontIndex(fontSpec, measurer_.ascent(fontSpec), measurer_.lineHeight(fontSpec));
}

QString ElementLayout::textOf(TextElement& element, const TextContext& context,
                              PendingText* pending) const {
    const Report& report = context.report;
    switch (element.kind()) {
    case ElementKind::Label:
        return static_cast<Label&>(element).caption;
    case ElementKind::DataText: {
        auto& text = static_cast<DataText&>(element);
        // The element's own source wins over the report's. With neither, the invalid QVariant
        // makes formatValue return an empty text.
        DataSource* source = text.dataSource != nullptr ? text.dataSource : context.source;
        const QVariant value = source != nullptr ? source->field(text.field) : QVariant();
        return formatValue(value, text.displayFormat, report.locale, text.blankWhenZero);
    }
    case ElementKind::Sum: {
        auto& sum = static_cast<SumText&>(element);
        return formatValue(QVariant(report.state().sum(sum)), sum.displayFormat, report.locale,
                           sum.blankWhenZero);
    }
    case ElementKind::SystemValue: {
        auto& value = static_cast<SystemValue&>(element);
        if (value.valueKind == SystemValueKind::PrintDateTime)
            return formatDateTime(report.state().printed, value.displayFormat);
        // pending must be non-null here; it records what settlePageText needs to redo this text
        // later.
        pending->kind = value.valueKind;
        pending->align = value.style.align;
        pending->autoSize = value.style.autoSize;
        return pageText(value.valueKind, report.pageNumber(), report.pageCount(),
                        report.pageNumberDescription);
    }
    default:
        return {};
    }
}

QStringList ElementLayout::wrappedLines(const TextElement& element, const QString& text,
                                        Length width) const {
    const TextStyle& style = element.style;
    QStringList lines = measurer_.wrap(style.font, text, width);
    const qsizetype allowed = style.maxLines;
    if (allowed <= 0 || lines.size() <= allowed)
        return lines;
    // With a shortened callback, looks for the fewest dropped parts whose text fits. The search
    // assumes that dropping more parts never needs more lines.
    if (element.shortened) {
        auto fits = [&](int dropped) {
            return measurer_.wrap(style.font, element.shortened(dropped), width).size() <= allowed;
        };
        // The smallest count that fits: doubled until one does, then halved down to it.
        int enough = 1;
        while (!fits(enough) && enough < (1 << 24))
            enough *= 2;
        // tooFew is taken as not fitting. If dropping 5 is the least that fits, enough runs 1, 2,
        // 4, 8, then 6 and 5 fit between tooFew 4 and 8, giving 5. Doubling stops at 1 << 24; if
        // even that does not fit, the check below falls through to the ellipsis.
        int tooFew = enough / 2;
        while (enough - tooFew > 1) {
            const int middle = tooFew + (enough - tooFew) / 2;
            (fits(middle) ? enough : tooFew) = middle;
        }
        lines = measurer_.wrap(style.font, element.shortened(enough), width);
        if (lines.size() <= allowed)
            return lines;
    }
    // Keeps only the allowed lines. The ellipsis is appended before eliding, so the last line
    // shows one even when it already fits the width.
    lines.resize(allowed);
    lines.back() =
        measurer_.elided(style.font, lines.back() + QChar(0x2026), width, Qt::ElideRight);
    return lines;
}

// Lowers the size in 0.25 pt steps while the text is too wide, never below minPointSize: from 10
// pt with a floor of 8 it tries at most 8 smaller sizes. A text still too wide is elided by
// layoutText.
FontSpec ElementLayout::fittingFont(const TextStyle& style, const QString& text,
                                    Length width) const {
    FontSpec font = style.font;
    constexpr double kStep = 0.25;
    while (measurer_.width(font, text) > width && font.pointSize - kStep >= style.minPointSize)
        font.pointSize -= kStep;
    return font;
}

void ElementLayout::layoutText(TextElement& element, const QString& text, LaidOutElement& out,
                               BandBlock& block) {
    const TextStyle& style = element.style;
    const Rect& box = out.design;
    PageItem item;
    item.kind = ItemKind::Text;
    item.color = style.color;
    if (style.wordWrap) {
        // A wrapped text gets one Text item per line, each as wide as the box and one line high.
        item.font = fontOf(style.font);
        const Length lineHeight = model_->fonts[item.font].lineHeight;
        const QStringList lines = wrappedLines(element, text, box.width);
        // An empty text counts as no lines, whatever wrap returns for it.
        const auto lineCount = static_cast<Length>(text.isEmpty() ? 0 : lines.size());
        // Only a stretching text grows; otherwise lines below the design height are cut. With box
        // height 100, line height 40 and 3 lines, lines are drawn at 0 and 40 and a clipped
        // 20-high line at 80; stretching gives height 120 instead.
        out.height = style.stretch ? std::max(box.height, lineCount * lineHeight) : box.height;
        out.stretches = style.stretch;
        for (Length i = 0; i < lineCount && i * lineHeight < out.height; ++i) {
            const QString& line = lines[static_cast<qsizetype>(i)];
            item.x = box.left;
            item.y = box.top + i * lineHeight;
            item.width = box.width;
            item.height = std::min(lineHeight, out.height - i * lineHeight);
            const Length textWidth = measurer_.width(style.font, line);
            item.textLeft = alignedLeft(style.align, box.left, box.width, textWidth);
            item.clip = textWidth > box.width || item.height < lineHeight;
            item.text = line;
            block.items.push_back(item);
        }
        return;
    }
    item.y = box.top;
    item.height = box.height;
    item.text = text;
    FontSpec font = style.font;
    Length textWidth = measurer_.width(font, text);
    // An auto-sized text takes the text's own width, placed by its alignment, and the laid-out
    // design box is updated to match for the steps that follow.
    if (style.autoSize) {
        item.width = textWidth;
        item.x = alignedLeft(style.align, box.left, box.width, textWidth);
        out.design.left = item.x;
        out.design.width = textWidth;
    } else {
        item.x = box.left;
        item.width = box.width;
        // A fixed box first shrinks the font (only when a floor is set), then elides whatever
        // still does not fit.
        if (textWidth > box.width && style.minPointSize > 0) {
            font = fittingFont(style, text, box.width);
            textWidth = measurer_.width(font, text);
        }
        if (textWidth > box.width) {
            item.text = measurer_.elided(font, text, box.width,
                                         style.elideMiddle ? Qt::ElideMiddle : Qt::ElideRight);
            textWidth = measurer_.width(font, item.text);
        }
    }
    // The font is interned after any shrinking, so the item refers to the size actually drawn.
    item.font = fontOf(font);
    item.textLeft = alignedLeft(style.align, item.x, item.width, textWidth);
    block.items.push_back(std::move(item));
}

void ElementLayout::layoutRegion(Region& region, const TextContext& context,
                                 std::vector<LaidOutElement>& out, BandBlock& block) {
    // The region's record is pushed before its children's, so the record at boxAt and the records
    // after it are the region and its content.
    const std::size_t boxAt = out.size();
    LaidOutElement box;
    box.element = &region;
    box.design = region.rect;
    box.height = region.rect.height;
    box.stretches = true;
    out.push_back(box);
    // The region's own box goes under its elements, in the slot reserved here.
    const bool drawn = region.style.penWidth > 0 || qAlpha(region.style.fill) != 0;
    const std::size_t boxItemAt = block.items.size();
    if (drawn) {
        block.items.push_back(boxItem(region.rect, region.style));
        // The region's itemCount covers only its own box; its elements' items belong to their own
        // records.
        out[boxAt].firstItem = boxItemAt;
        out[boxAt].itemCount = 1;
    }
    // Children go through layout, so their beforePrint, visibility and onPrint apply as for any
    // element.
    for (const auto& child : region.elements())
        layout(*child, context, out, block);
    // The region's height reaches the lowest end among its content and is never less than its
    // design height: content ending at 180 in a region from 50 to 150 gives height 130.
    Length bottom = region.rect.bottom();
    for (std::size_t i = boxAt + 1; i < out.size(); ++i)
        bottom = std::max(bottom, out[i].design.top + out[i].height);
    out[boxAt].height = bottom - region.rect.top;
    if (drawn)
        block.items[boxItemAt].height = out[boxAt].height;
}

void ElementLayout::layout(Element& element, const TextContext& context,
                           std::vector<LaidOutElement>& out, BandBlock& block) {
    // beforePrint runs before the visibility test, so a handler can hide or show the element. A
    // hidden element adds no record and no item.
    if (element.beforePrint)
        element.beforePrint();
    if (!element.visible)
        return;
    if (element.kind() == ElementKind::Region) {
        layoutRegion(static_cast<Region&>(element), context, out, block);
        return;
    }
    LaidOutElement laid;
    laid.element = &element;
    laid.design = element.rect;
    laid.height = element.rect.height;
    laid.firstItem = block.items.size();
    const Rect& r = element.rect;
    switch (element.kind()) {
    case ElementKind::Label:
    case ElementKind::DataText:
    case ElementKind::Sum:
    case ElementKind::SystemValue: {
        auto& text = static_cast<TextElement&>(element);
        PendingText pending;
        // Holds an index no item has until the text item is known below.
        pending.item = static_cast<std::size_t>(-1);
        // onPrint runs after the text is taken but before it is laid out, so it can still change
        // the style, but not the text or the box.
        const QString value = nfcText(textOf(text, context, &pending));
        if (element.onPrint)
            element.onPrint();
        // The background box goes in before the text so it draws beneath it; afterwards it takes
        // the laid-out height of a stretched text.
        if (qAlpha(text.style.background) != 0)
            block.items.push_back(boxItem(r, ShapeStyle{kBlack, 0, text.style.background}));
        const std::size_t textAt = block.items.size();
        layoutText(text, value, laid, block);
        if (qAlpha(text.style.background) != 0)
            block.items[laid.firstItem].height = laid.height;
        // Only a page text that produced an item is recorded, and an empty wrapped text produces
        // none. The recorded item is the first text item, after any background.
        if (element.kind() == ElementKind::SystemValue &&
            static_cast<SystemValue&>(element).valueKind != SystemValueKind::PrintDateTime &&
            textAt < block.items.size()) {
            pending.item = textAt;
            block.pending.push_back(pending);
        }
        break;
    }
    case ElementKind::Shape:
        block.items.push_back(boxItem(r, static_cast<Shape&>(element).style));
        break;
    case ElementKind::Line: {
        auto& line = static_cast<Line&>(element);
        PageItem item;
        item.kind = ItemKind::Line;
        item.x = r.left;
        item.y = r.top;
        const bool vertical = line.orientation == LineOrientation::Vertical;
        item.width = vertical ? 0 : r.width;
        item.height = vertical ? r.height : 0;
        item.color = line.pen;
        item.penWidth = static_cast<std::uint16_t>(std::max(0, line.penWidth));
        block.items.push_back(item);
        break;
    }
    case ElementKind::Image: {
        auto& image = static_cast<Image&>(element);
        // A null picture or an empty box draws nothing, which also keeps zero sizes out of the
        // divisions below.
        if (image.picture.isNull() || r.width <= 0 || r.height <= 0)
            break;
        const QSize size = image.picture.size();
        // Fit inside the box keeping the aspect ratio, centred both ways.
        Length width = r.width;
        // The products are 64-bit to avoid overflow. A 400×300 box with an 800×400 picture gives
        // 400×200, placed 50 down; with a 400×800 picture it gives 150 wide and 300 high, placed
        // 125 across.
        auto height =
            static_cast<Length>(static_cast<qint64>(width) * size.height() / size.width());
        if (height > r.height) {
            height = r.height;
            width = static_cast<Length>(static_cast<qint64>(height) * size.width() / size.height());
        }
        PageItem item;
        item.kind = ItemKind::Image;
        item.x = r.left + (r.width - width) / 2;
        item.y = r.top + (r.height - height) / 2;
        item.width = width;
        item.height = height;
        item.image = model_->imageIndex(image.picture);
        block.items.push_back(item);
        break;
    }
    // A child report draws nothing here; it is marked as stretching so the caller can grow it.
    case ElementKind::SubReport:
        laid.stretches = true;
        break;
    case ElementKind::Region:
        break;
    }
    laid.itemCount = block.items.size() - laid.firstItem;
    out.push_back(laid);
}

// Rewrites a recorded page text with its final page number and count, measured in the font the
// item already has.
void ElementLayout::settlePageText(PageItem& item, const PendingText& pending, int pageNumber,
                                   int pageCount, const QString& description) const {
    const FontSpec& font = model_->fonts[item.font].fontSpec;
    item.text = pageText(pending.kind, pageNumber, pageCount, description);
    const Length textWidth = measurer_.width(font, item.text);
    // An auto-sized text keeps its aligned edge: a right-aligned one at x 100, width 30, moves to
    // x 80 for a 50-wide text, and a left-aligned one keeps its x.
    if (pending.autoSize) {
        const Length right = item.x + item.width;
        const Length centre = item.x + item.width / 2;
        if (pending.align == Align::Right)
            item.x = right - textWidth;
        else if (pending.align == Align::Center)
            item.x = centre - textWidth / 2;
        item.width = textWidth;
    }
    item.textLeft = alignedLeft(pending.align, item.x, item.width, textWidth);
    // A box that is not auto-sized keeps its width and clips a longer text.
    item.clip = textWidth > item.width;
}

} // namespace engine
