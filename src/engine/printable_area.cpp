/*
 * Lists every item that reaches past the model's printable area, going page by page and in item
 * order within each page, with one text line per offending item. Each line names every edge the
 * item crosses, and the millimetre text shows where the item ends and where that edge lies.
 */
#include "engine/printable_area.h"

namespace engine {

namespace {

QString edge(const char* name, Length at, Length limit) {
    return QStringLiteral("%1 edge %2 past %3")
        .arg(QLatin1String(name), millimetresText(at), millimetresText(limit));
}

} // namespace

QStringList itemsOutsidePrintableArea(const PageModel& model) {
    const Rect& area = model.printableArea;
    QStringList found;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const PageItem& item : model.pages[static_cast<std::size_t>(page)].items) {
            QStringList crossed;
            if (item.x < area.left)
                crossed << edge("left", item.x, area.left);
            // The right and bottom checks compare the item's far side (position plus size) with
            // the area's far side. The test is strict, so an item ending exactly on an edge counts
            // as inside.
            if (item.x + item.width > area.right())
                crossed << edge("right", item.x + item.width, area.right());
            if (item.y < area.top)
                crossed << edge("top", item.y, area.top);
            if (item.y + item.height > area.bottom())
                crossed << edge("bottom", item.y + item.height, area.bottom());
            // An item crossing several edges still gives a single line, its edges joined by commas
            // in the order left, right, top, bottom.
            if (!crossed.isEmpty())
                found << QStringLiteral("page %1: %2: %3")
                             .arg(page + 1)
                             .arg(model.dumpItem(item), crossed.join(QStringLiteral(", ")));
        }
    }
    return found;
}

} // namespace engine
