// Reading the R10 report's page model in tests: texts of a page, their places, filled boxes.
#pragma once

#include "engine/page_model.h"

#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace template_test {

// The texts of page `index` (from 0) in drawing order.
QStringList pageTexts(const engine::PageModel& model, int index);
// How many text items of the page equal `text`.
int countText(const engine::PageModel& model, int index, const QString& text);
// The pages (from 0) holding a text item equal to `text`.
QList<int> pagesWith(const engine::PageModel& model, const QString& text);
// The first text item of the page equal to `text`; null when none.
const engine::PageItem* findText(const engine::PageModel& model, int index, const QString& text);
// Every item of the page of that kind.
QList<engine::PageItem> itemsOf(const engine::PageModel& model, int index, engine::ItemKind kind);

} // namespace template_test
