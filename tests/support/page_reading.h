// Reading a page model in tests: the texts of a page, where they are, the items of one kind.
#pragma once

#include "engine/page_model.h"
#include "qstring_printer.h"

#include <QList>
#include <QStringList>

namespace testing_support {

// Every item of that kind on page `index` (from 0), in drawing order.
QList<engine::PageItem> itemsOf(const engine::PageModel& model, int index, engine::ItemKind kind);
// The texts of page `index` in drawing order.
QStringList pageTexts(const engine::PageModel& model, int index);
// The texts of page `index` in drawing order joined by "|", to compare a page as one line.
QString joinedTexts(const engine::PageModel& model, int index);
// Every page's joined texts, pages separated by " / ".
QString allTexts(const engine::PageModel& model);
// How many text items of the page equal `text`.
int countText(const engine::PageModel& model, int index, const QString& text);
// The pages (from 0) holding a text item equal to `text`.
QList<int> pagesWith(const engine::PageModel& model, const QString& text);
// The first text item of page `index` equal to `text`; null when none.
const engine::PageItem* findText(const engine::PageModel& model, int index, const QString& text);
// The first text item equal to `text` on any page; page set to its page (-1: none).
const engine::PageItem* findText(const engine::PageModel& model, const QString& text,
                                 int* page = nullptr);

} // namespace testing_support
