#include "report_ph/ph_report_run.h"

#include "engine/report_output.h"
#include "messages/user_messages.h"
#include "report_ph/emission_date_switch.h"
#include "report_ph/ph_print_handlers.h"
#include "report_ph/ph_report_template.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report_ph {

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
    if (data_->run() == PhReportData::RunResult::NoOpening)
        throw NoOpeningFound();
}

engine::PageModel PhReportRun::producePages(int dotsPerInch) {
    openData();
    return ppRelatorio().run(dotsPerInch);
}

int PhReportRun::writePdf(const QString& path) {
    const engine::PageModel pages = producePages();
    engine::writePdf(pages, path);
    return pages.pageCount();
}

int PhReportRun::print(QPrinter& printer) {
    openData();
    return printOpenedData(printer);
}

int PhReportRun::printOpenedData(QPrinter& printer) {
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
