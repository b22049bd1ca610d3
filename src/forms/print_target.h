// Where an Imprime button sends a produced report: the installed printer, or a PDF file the user
// names when no printer is installed. The preview and the report window share it.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace engine {
class PageModel;
class Report;
} // namespace engine

namespace forms {

// Points `printer` at the installed default printer (else the first one); false when no printer
// is installed.
bool useInstalledPrinter(QPrinter& printer);

// The file dialog, in Portuguese, naming the PDF file that takes the report when no printer is
// installed; empty when the user cancels.
QString askForPdfFile(QWidget* parent);

// Writes the pages `report` produced to a PDF file, whole or not at all, with the report's document
// metadata; a failure raises engine::OutputFileError with the user's message (the earlier file,
// if any, is kept).
void writePdfFile(const engine::Report& report, const engine::PageModel& pages,
                  const QString& path);

} // namespace forms
