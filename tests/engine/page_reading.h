// Reading a page model in tests: the texts of a page, where they are, which column they fall in.
#pragma once

#include "engine/page_model.h"

#include <QStringList>
#include <ostream>

// Lets test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace enginetest {

// The texts of page `index` (from 0) in drawing order, joined by "|".
inline QString pageTexts(const engine::PageModel& model, int index) {
    QStringList texts;
    for (const engine::PageItem& item : model.pages[static_cast<std::size_t>(index)].items) {
        if (item.kind == engine::ItemKind::Text)
            texts << item.text;
    }
    return texts.join(QLatin1Char('|'));
}

// Every page's texts, pages separated by " / ".
inline QString allTexts(const engine::PageModel& model) {
    QStringList pages;
    for (int i = 0; i < model.pageCount(); ++i)
        pages << pageTexts(model, i);
    return pages.join(QStringLiteral(" / "));
}

// The first text item equal to `text`, searching all pages; page set to its page (-1: none).
inline const engine::PageItem* findText(const engine::PageModel& model, const QString& text,
                                        int* page = nullptr) {
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const engine::PageItem& item : model.pages[static_cast<std::size_t>(p)].items) {
            if (item.kind == engine::ItemKind::Text && item.text == text) {
                if (page != nullptr)
                    *page = p;
                return &item;
            }
        }
    }
    if (page != nullptr)
        *page = -1;
    return nullptr;
}

} // namespace enginetest
