#include "report_ph/ph_report_run.h"

#include "engine/report_output.h"
#include "messages/user_messages.h"
#include "report_ph/emission_date_switch.h"
#include "report_ph/ph_archival_identity.h"
#include "report_ph/ph_print_handlers.h"
#include "report_ph/ph_report_template.h"
#include "session/read_snapshot.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report_ph {

namespace {

// The least a report's PDF takes (embedded fonts, logo, one page) and what each reading adds at
// the least; a quick check for an obviously full disk, the writes themselves are all checked.
constexpr qint64 kSmallestPdfBytes = 64 * 1024;
constexpr qint64 kPdfBytesPerReading = 100;

} // namespace

NoOpeningFound::NoOpeningFound()
    : session::ModuleError(PhReportData::noOpeningMessage().toStdString()) {}

PhReportRun::PhReportRun(session::DBXConnection& connection)
    : connection_(connection), data_(std::make_unique<PhReportData>(connection)),
      template_(std::make_unique<PhReportTemplate>(*data_)),
      handlers_(std::make_unique<PhPrintHandlers>(template_->ppRelatorio(), *data_, connection)) {
    ppRelatorio().pageFinished = [this] {
        if (pageProduced)
            pageProduced(ppRelatorio().currentPass(), ppRelatorio().pageNumber());
    };
    // Whatever writes the pages to a PDF file (this run, the preview) gives the file the run's
    // identity; the data it reads is open for as long as the pages can be written.
    ppRelatorio().documentMetadata = [this](const engine::PageModel& pages) {
        return phReportMetadata(*data_, connection_, pages.printed);
    };
}

PhReportRun::~PhReportRun() = default;

engine::Report& PhReportRun::ppRelatorio() {
    return template_->ppRelatorio();
}

void PhReportRun::setParameters(const ReportParameters& parameters) {
    data_->setParameters(parameters);
}

void PhReportRun::setImprimiDataEmissao(bool print) {
    handlers_->ImprimiDataEmissao = print;
}

bool PhReportRun::imprimiDataEmissao() const {
    return handlers_->ImprimiDataEmissao;
}

void PhReportRun::readEmissionDateSwitch() {
    handlers_->ImprimiDataEmissao = readImprimiDataEmissao(
        connection_, productionLineCompany(connection_, data_->parameters().productionLineId));
}

void PhReportRun::openData() {
    snapshot_.reset();
    auto snapshot = std::make_unique<session::ReadSnapshot>(connection_);
    if (data_->run() == PhReportData::RunResult::NoOpening)
        throw NoOpeningFound();
    snapshot_ = std::move(snapshot);
}

void PhReportRun::closeData() {
    snapshot_.reset();
}

engine::PageModel PhReportRun::producePages(int dotsPerInch) {
    openData();
    const std::unique_ptr<session::ReadSnapshot> snapshot = std::move(snapshot_);
    return ppRelatorio().run(dotsPerInch);
}

int PhReportRun::writePdf(const QString& path, engine::PdfFlavour flavour) {
    engine::OutputFile target(path);
    return writePdf(target, flavour);
}

int PhReportRun::writePdf(engine::OutputFile& target, engine::PdfFlavour flavour) {
    openData();
    return writeOpenedDataPdf(target, flavour);
}

int PhReportRun::writeOpenedDataPdf(engine::OutputFile& target, engine::PdfFlavour flavour,
                                    const engine::PageChoice& chosen) {
    const std::unique_ptr<session::ReadSnapshot> snapshot = std::move(snapshot_);
    target.requireRoomFor(kSmallestPdfBytes +
                          kPdfBytesPerReading * data_->cds_RelatorioItem().recordCount());
    if (!chosen.everyPageOnce()) {
        // Copies and ranges go back to earlier pages, so they are written from the whole model.
        const engine::PageModel pages = ppRelatorio().run(kPdfDotsPerInch);
        engine::writePdf(pages, target, {flavour, ppRelatorio().documentMetadata(pages), chosen});
        return pages.pageCount();
    }
    // Each page goes to the file as soon as it is laid out, so no run holds all its pages.
    engine::PdfFile file(target, flavour);
    const engine::PageModel pages = ppRelatorio().run(kPdfDotsPerInch, file);
    file.finish(pages, ppRelatorio().documentMetadata(pages));
    return pages.pageCount();
}

int PhReportRun::print(QPrinter& printer) {
    openData();
    return printOpenedData(printer);
}

int PhReportRun::printOpenedData(QPrinter& printer) {
    const std::unique_ptr<session::ReadSnapshot> snapshot = std::move(snapshot_);
    const engine::PageModel pages = ppRelatorio().run(printer.resolution());
    engine::printPages(pages, printer);
    return pages.pageCount();
}

QString PhReportRun::installedPrinterName() {
    if (QPrinterInfo::availablePrinters().isEmpty())
        throw session::ModuleError(
            messages::userMessage(messages::UserMessage::NoPrinterInstalled).toStdString());
    const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
    return chosen.isNull() ? QPrinterInfo::availablePrinters().first().printerName()
                           : chosen.printerName();
}

} // namespace report_ph
