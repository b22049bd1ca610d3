#include "engine/text_fit.h"

#include "engine/text_measurer.h"

namespace engine {

QStringList textsCutInTheirBoxes(const PageModel& model, int dotsPerInch) {
    const TextMeasurer measurer(dotsPerInch);
    // Widths are rounded to hundredths of a millimetre, so a text may measure one more than its
    // box and still fit.
    constexpr Length kRounding = 1;
    QStringList found;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const PageItem& item : model.pages[static_cast<std::size_t>(page)].items) {
            if (item.kind != ItemKind::Text || item.text.isEmpty())
                continue;
            const Length textWidth = measurer.width(model.fonts[item.font].fontSpec, item.text);
            const bool fits = item.textLeft + kRounding >= item.x &&
                              item.textLeft + textWidth <= item.x + item.width + kRounding;
            if (!fits)
                found << QStringLiteral("page %1: %2: text %3 wide in a box of %4")
                             .arg(page + 1)
                             .arg(model.dumpItem(item), millimetresText(textWidth),
                                  millimetresText(item.width));
        }
    }
    return found;
}

} // namespace engine
