// Where an Imprime button sends a produced report: the installed printer, or a PDF file the user
// names when no printer is installed. The preview and the report window share it.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace engine {
class PageModel;
class Report;
struct PageChoice;
} // namespace engine

namespace forms {

// Points `printer` at the installed default printer (else the first one); false when no printer
// is installed.
bool useInstalledPrinter(QPrinter& printer);

// When no printer is installed: the print dialog, in Portuguese, with its PDF file as the only
// destination; the user names the file and may choose a page range and copies, which `printer`
// keeps (engine::pageChoiceOf). `pageCount` bounds the range when the pages already exist (0:
// not yet). The file's name, ending in ".pdf"; empty when the user cancels.
QString askForPdfFile(QWidget* parent, QPrinter& printer, int pageCount = 0);

// Writes the chosen pages of those `report` produced to a PDF file, whole or not at all, with the
// report's document metadata; a failure raises engine::OutputFileError with the user's message
// (the earlier file, if any, is kept).
void writePdfFile(const engine::Report& report, const engine::PageModel& pages, const QString& path,
                  const engine::PageChoice& choice);

} // namespace forms
