// One run of the R10 report apart from any window: data, pages, then a PDF file or a printer.
#pragma once

#include "engine/page_model.h"
#include "engine/pdf_painter.h"
#include "report_ph/ph_report_data.h"
#include "session/database_error.h"

#include <functional>
#include <memory>

class QPrinter;

namespace engine {
class OutputFile;
class Report;
} // namespace engine

namespace session {
class ReadSnapshot;
}

namespace report_ph {

// The resolution the report is laid out at for a PDF file.
inline constexpr int kPdfDotsPerInch = 1200;

class PhPrintHandlers;
class PhReportTemplate;

// The run found no chamber opening: what() is "Nenhum Mapeamento Encontrado Nesta Data! ".
class NoOpeningFound : public session::ModuleError {
public:
    NoOpeningFound();
};

// Keeps the data, the template and its handlers for as long as it lives, so state meant to last
// as long as the report object (the logo) lasts across runs.
class PhReportRun {
public:
    explicit PhReportRun(session::DBXConnection& connection);
    ~PhReportRun();
    PhReportRun(const PhReportRun&) = delete;
    PhReportRun& operator=(const PhReportRun&) = delete;

    void setParameters(const ReportParameters& parameters);
    const ReportParameters& parameters() const { return data_->parameters(); }

    // ImprimiDataEmissao, as the window keeps it; readEmissionDateSwitch() sets it from the
    // company of the chosen production line.
    void setImprimiDataEmissao(bool print);
    bool imprimiDataEmissao() const;
    void readEmissionDateSwitch();

    // Called after each page is produced (pass 1 or 2, page number from 1).
    std::function<void(int pass, int page)> pageProduced;

    // The run's data: clears keys 8 and 2, stages the filters and opens the chamber openings and
    // their readings, so that ppRelatorio can produce its pages (the preview does so itself).
    // Raises NoOpeningFound when nothing matches, the conversion error of a bad lot or chamber
    // line, or the database's error; then no report may be produced from the data.
    // From here every dataset of the run, also those the print-time handlers open, reads the host
    // data as of one moment (session::ReadSnapshot), until the pages are produced, closeData() or
    // the next openData().
    void openData();
    // Ends the moment openData() fixed: the preview calls it when it closes.
    void closeData();
    // The whole run up to the pages: openData(), then the pages with texts measured at
    // dotsPerInch.
    engine::PageModel producePages(int dotsPerInch = 1200);
    // The run to a PDF file, written whole or not at all, PDF/A-2u with the run's identity in its
    // metadata (ppRelatorio().documentMetadata) unless Plain; returns the page count.
    int writePdf(const QString& path, engine::PdfFlavour flavour = engine::PdfFlavour::Archival);
    // The same to a target checked before the run; a disk obviously too small for the report
    // fails once the data is open, before the pages are laid out.
    int writePdf(engine::OutputFile& target,
                 engine::PdfFlavour flavour = engine::PdfFlavour::Archival);
    // The pages of the data openData() opened, to a PDF file as writePdf writes it: those
    // `chosen` in a print dialog, every page by default.
    int writeOpenedDataPdf(engine::OutputFile& target,
                           engine::PdfFlavour flavour = engine::PdfFlavour::Archival,
                           const engine::PageChoice& chosen = {});
    // The run to a printer set up by the caller; returns the page count.
    int print(QPrinter& printer);
    // The pages of the data openData() opened, to a printer set up by the caller; returns the
    // page count.
    int printOpenedData(QPrinter& printer);

    // The default printer's name; raises session::ModuleError when no printer is installed.
    static QString installedPrinterName();

    PhReportData& data() { return *data_; }
    engine::Report& ppRelatorio();

private:
    session::DBXConnection& connection_;
    std::unique_ptr<PhReportData> data_;
    std::unique_ptr<PhReportTemplate> template_;
    std::unique_ptr<PhPrintHandlers> handlers_;
    std::unique_ptr<session::ReadSnapshot> snapshot_;
};

} // namespace report_ph
