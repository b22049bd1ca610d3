/*
 * Reads a test page model. The helpers filter one page's items by kind, collect its text items in
 * drawing order and join them so a page can be compared as one string. Other helpers search every
 * page for a given text. Page indices count from 0 and are not checked against the number of
 * pages.
 */
#include "page_reading.h"

namespace testing_support {

QList<engine::PageItem> itemsOf(const engine::PageModel& model, int index, engine::ItemKind kind) {
    QList<engine::PageItem> items;
    // The index is used without a bounds check, so callers must pass a page that exists.
    for (const engine::PageItem& item : model.pages[std::size_t(index)].items) {
        if (item.kind == kind)
            items << item;
    }
    return items;
}

QStringList pageTexts(const engine::PageModel& model, int index) {
    QStringList texts;
    for (const engine::PageItem& item : itemsOf(model, index, engine::ItemKind::Text))
        texts << item.text;
    return texts;
}

QString joinedTexts(const engine::PageModel& model, int index) {
    return pageTexts(model, index).join(QLatin1Char('|'));
}

QString allTexts(const engine::PageModel& model) {
    QStringList pages;
    for (int page = 0; page < model.pageCount(); ++page)
        pages << joinedTexts(model, page);
    // Two pages holding "A","B" and "C" give "A|B / C".
    return pages.join(QStringLiteral(" / "));
}

int countText(const engine::PageModel& model, int index, const QString& text) {
    return int(pageTexts(model, index).count(text));
}

QList<int> pagesWith(const engine::PageModel& model, const QString& text) {
    QList<int> pages;
    for (int page = 0; page < model.pageCount(); ++page) {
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

// Pages are searched in order, and the first page holding the text wins; page, when given,
// receives -1 if none does.
const engine::PageItem* findText(const engine::PageModel& model, const QString& text, int* page) {
    for (int index = 0; index < model.pageCount(); ++index) {
        if (const engine::PageItem* item = findText(model, index, text)) {
            if (page != nullptr)
                *page = index;
            return item;
        }
    }
    if (page != nullptr)
        *page = -1;
    return nullptr;
}

} // namespace testing_support
