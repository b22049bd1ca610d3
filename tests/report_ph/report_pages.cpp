/*
 * Helpers for reading a laid-out page model in tests. itemsOf copies the items of one kind from a
 * page, pageTexts takes the texts of its Text items in order, countText counts exact matches among
 * them, and pagesWith runs countText over every page. findText returns a pointer into the model
 * itself, so it stays valid only while that model lives. No page index is range-checked.
 */
#include "report_pages.h"

namespace template_test {

QStringList pageTexts(const engine::PageModel& model, int index) {
    QStringList texts;
    for (const engine::PageItem& item : itemsOf(model, index, engine::ItemKind::Text))
        texts << item.text;
    return texts;
}

int countText(const engine::PageModel& model, int index, const QString& text) {
    return int(pageTexts(model, index).count(text));
}

QList<int> pagesWith(const engine::PageModel& model, const QString& text) {
    QList<int> pages;
    for (int page = 0; page < model.pageCount(); ++page) {
        // A page counts once however many times the text appears on it.
        if (countText(model, page, text) > 0)
            pages << page;
    }
    return pages;
}

const engine::PageItem* findText(const engine::PageModel& model, int index, const QString& text) {
    for (const engine::PageItem& item : model.pages[std::size_t(index)].items) {
        if (item.kind == engine::ItemKind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

QList<engine::PageItem> itemsOf(const engine::PageModel& model, int index, engine::ItemKind kind) {
    QList<engine::PageItem> items;
    for (const engine::PageItem& item : model.pages[std::size_t(index)].items) {
        if (item.kind == kind)
            items << item;
    }
    return items;
}

} // namespace template_test
