/*
 * Runs the report once while recording the datasets its print-time handlers open, and returns them
 * as one JSON object. printedDatasets installs a callback on PhReportData that forwards each
 * PrintStep to a PrintedDatasetCollector. The collector copies the step's dataset records into
 * opening and chamber entries, keyed by the master's current opening. Entries are cleared when the
 * report's pass changes, so only the last pass survives. After the pages are produced, the master
 * and final-part datasets are read in full, and jsonOf converts every field value.
 */
#include "report_ph/printed_datasets.h"

#include "engine/report.h"
#include "report_ph/ph_report_run.h"

#include <QDateTime>
#include <QJsonArray>

namespace report_ph {

namespace {

using session::ClientDataset;
using PrintStep = PhReportData::PrintStep;

// The identity of every opening and chamber entry is the JSON value of this master field.
const QString kOpening = QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA");
const QString kChamber = QStringLiteral("ID_CAMARA");

// One record at the dataset's current position, keyed by field name; if two fields share a name,
// the later one's value wins.
QJsonObject recordOf(const ClientDataset& dataset) {
    QJsonObject record;
    for (int column = 0; column < dataset.fields().size(); ++column)
        record.insert(dataset.fields()[column].name, jsonOf(dataset.value(column)));
    return record;
}

// Every visible record of dataset, from the first; leaves it at its end.
QJsonArray recordsOf(ClientDataset& dataset) {
    QJsonArray records;
    // Moves the dataset's cursor, so anything reading the dataset after this call finds it at its
    // end, not where it was.
    for (dataset.first(); !dataset.atEnd(); dataset.next())
        records.append(recordOf(dataset));
    return records;
}

// Takes each dataset when the print-time step that opened it tells, at the master record the
// step used. A block laid out again (kept together on a new page) tells again for the same
// opening: its entry is replaced, not repeated.
class PrintedDatasetCollector {
public:
    PrintedDatasetCollector(PhReportData& data, const engine::Report& report)
        : data_(data), report_(report) {}

    void take(PrintStep step) {
        // Any change of pass starts the collection over, including the first call when currentPass
        // differs from the initial 0.
        if (report_.currentPass() != pass_) {
            pass_ = report_.currentPass();
            openings_.clear();
            chambers_.clear();
        }
        ClientDataset& master = data_.cds_Relatorio();
        switch (step) {
        // Assigning to the key replaces what an earlier layout of the same opening stored, so one
        // entry ends up holding the latest records.
        case PrintStep::LotsOpened:
            entryOfCurrentOpening(openings_)[QStringLiteral("cds_lotes")] =
                recordsOf(data_.cds_lotes());
            break;
        case PrintStep::ReadingsStarted:
            entryOfCurrentOpening(openings_)[QStringLiteral("cds_RelatorioItem")] =
                recordsOf(data_.cds_RelatorioItem());
            break;
        // Keyed by the current opening, like openings_, and adds the chamber's description and the
        // two datasets of its footer.
        case PrintStep::LegendOpened: {
            // The chamber footer prints with the chamber's last opening current.
            QJsonObject& chamber = entryOfCurrentOpening(chambers_);
            chamber[QStringLiteral("DESCRICAO_CAMARA")] =
                jsonOf(master.field(QStringLiteral("DESCRICAO_CAMARA")));
            chamber[QStringLiteral("CDS_Total")] = recordsOf(data_.CDS_Total());
            chamber[QStringLiteral("CDS_Legenda")] = recordsOf(data_.CDS_Legenda());
            break;
        }
        }
    }

    static QJsonArray arrayOf(const QList<QJsonObject>& entries) {
        QJsonArray array;
        for (const QJsonObject& entry : entries)
            array.append(entry);
        return array;
    }

    QJsonArray openings() const { return arrayOf(openings_); }
    QJsonArray chambers() const { return arrayOf(chambers_); }

private:
    // Searches linearly by opening value, and on a first sight appends an entry holding the
    // opening and chamber ids. The returned reference points into entries and stays valid only
    // until the next append, so callers use it at once.
    QJsonObject& entryOfCurrentOpening(QList<QJsonObject>& entries) {
        const ClientDataset& master = data_.cds_Relatorio();
        const QJsonValue opening = jsonOf(master.field(kOpening));
        for (QJsonObject& entry : entries) {
            if (entry.value(kOpening) == opening)
                return entry;
        }
        entries.append(
            QJsonObject{{kOpening, opening}, {kChamber, jsonOf(master.field(kChamber))}});
        return entries.last();
    }

    // Both must outlive the collector; printedDatasets keeps the collector on its own stack frame.
    PhReportData& data_;
    const engine::Report& report_;
    // The pass the current entries belong to.
    int pass_ = 0;
    QList<QJsonObject> openings_;
    QList<QJsonObject> chambers_;
};

} // namespace

// A null variant becomes JSON null before its type is looked at. Date-times are written to the
// second with no zone. Types not listed, such as bool or unsigned integers, fall through to
// toString and come out as text.
QJsonValue jsonOf(const QVariant& value) {
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QByteArray:
        // Latin-1 is enough because Base64 output is ASCII.
        return QString::fromLatin1(value.toByteArray().toBase64());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::LongLong:
        return value.toLongLong();
    default:
        return value.toString();
    }
}

QJsonObject printedDatasets(PhReportRun& run) {
    PhReportData& data = run.data();
    PrintedDatasetCollector collector(data, run.ppRelatorio());
    // The lambda captures collector by reference. Detach clears the callback when this function
    // leaves, by return or by an exception from producePages, so PhReportData never calls into a
    // destroyed collector.
    data.printStepTaken = [&collector](PrintStep step) { collector.take(step); };
    struct Detach {
        PhReportData& data;
        ~Detach() { data.printStepTaken = nullptr; }
    } detach{data};
    run.producePages();

    // Built after the run, so the filter values and master records are those the run ended with.
    QJsonObject result;
    result.insert(QStringLiteral("filtrarCamara"), data.filtrarCamara());
    result.insert(QStringLiteral("filtrarLote"), data.filtrarLote());
    result.insert(QStringLiteral("filtrarProcedencia"), data.filtrarProcedencia());
    result.insert(QStringLiteral("listaCamaraFiltro"), data.listaCamaraFiltro());
    result.insert(QStringLiteral("listaLoteFiltro"), data.listaLoteFiltro());
    result.insert(QStringLiteral("listaProcedenciaFiltro"), data.listaProcedenciaFiltro());
    // Read in full after printing; recordsOf rewinds each dataset to its first record before
    // reading.
    result.insert(QStringLiteral("cds_Relatorio"), recordsOf(data.cds_Relatorio()));
    result.insert(QStringLiteral("openings"), collector.openings());
    result.insert(QStringLiteral("chambers"), collector.chambers());
    result.insert(QStringLiteral("CDS_TotalGeral"), recordsOf(data.CDS_TotalGeral()));
    result.insert(QStringLiteral("CDS_LegendaGeral"), recordsOf(data.CDS_LegendaGeral()));
    result.insert(QStringLiteral("cdsLegendaAnomalias"), recordsOf(data.cdsLegendaAnomalias()));
    return result;
}

} // namespace report_ph
