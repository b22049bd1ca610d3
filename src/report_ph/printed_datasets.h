// The datasets of one R10 report run as its print-time logic opened them: the report's figures,
// for people to check them (`r10ph data`).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

namespace report_ph {

class PhReportRun;

// Produces the pages of run (parameters set by the caller) and returns what they print:
// the filter switches and texts; "cds_Relatorio"; "openings", one per opening whose readings
// table printed, with its "cds_RelatorioItem" and, when a chamber header printed for it, its
// "cds_lotes"; "chambers", one per chamber footer, with the "CDS_Total" and "CDS_Legenda" it
// printed; and "CDS_TotalGeral", "CDS_LegendaGeral" and "cdsLegendaAnomalias" of the final part.
// A two-pass run gives what its second pass printed. Raises what PhReportRun::producePages raises.
QJsonObject printedDatasets(PhReportRun& run);

// A field value as JSON: dates as ISO text, numbers as numbers, bytes as Base64.
QJsonValue jsonOf(const QVariant& value);

} // namespace report_ph
