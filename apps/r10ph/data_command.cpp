#include "data_command.h"

#include "report_options.h"
#include "report_ph/ph_report_data.h"
#include "session/client_dataset.h"
#include "session/dbx_connection.h"
#include "session/statement_counter.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <stdexcept>

namespace {

using report_ph::PhReportData;
using session::ClientDataset;

QJsonValue jsonOf(const QVariant& value) {
    if (value.isNull())
        return QJsonValue::Null;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QByteArray:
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

QJsonObject recordOf(const ClientDataset& dataset) {
    QJsonObject record;
    for (int column = 0; column < dataset.fields().size(); ++column)
        record.insert(dataset.fields()[column].name, jsonOf(dataset.value(column)));
    return record;
}

// Every visible record of dataset, from the first; leaves it at its end.
QJsonArray recordsOf(ClientDataset& dataset) {
    QJsonArray records;
    for (dataset.first(); !dataset.atEnd(); dataset.next())
        records.append(recordOf(dataset));
    return records;
}

QString csvCell(const QVariant& value) {
    const QJsonValue json = jsonOf(value);
    QString text = json.isDouble() ? QString::number(json.toDouble(), 'g', 15) : json.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

void printReadingsCsv(QTextStream& out, PhReportData& data) {
    ClientDataset& master = data.cds_Relatorio();
    ClientDataset& items = data.cds_RelatorioItem();
    QStringList header;
    for (const auto& field : items.fields())
        header.append(field.name);
    out << header.join(QLatin1Char(',')) << '\n';
    for (master.first(); !master.atEnd(); master.next()) {
        for (items.first(); !items.atEnd(); items.next()) {
            QStringList cells;
            for (int column = 0; column < items.fields().size(); ++column)
                cells.append(csvCell(items.value(column)));
            out << cells.join(QLatin1Char(',')) << '\n';
        }
    }
}

// The datasets in the order the report opens them: per opening (as its chamber header, readings
// summary and totals summary do) its lots, its staging under key 8, its readings, totals and
// legend; then the grand total over key 8, the general legend and the anomaly legend.
QJsonObject reportDatasets(PhReportData& data, int& readings) {
    QJsonObject result;
    result.insert(QStringLiteral("filtrarCamara"), data.filtrarCamara());
    result.insert(QStringLiteral("filtrarLote"), data.filtrarLote());
    result.insert(QStringLiteral("filtrarProcedencia"), data.filtrarProcedencia());
    result.insert(QStringLiteral("listaCamaraFiltro"), data.listaCamaraFiltro());
    result.insert(QStringLiteral("listaLoteFiltro"), data.listaLoteFiltro());
    result.insert(QStringLiteral("listaProcedenciaFiltro"), data.listaProcedenciaFiltro());

    ClientDataset& master = data.cds_Relatorio();
    result.insert(QStringLiteral("cds_Relatorio"), recordsOf(master));
    data.resetGeneralLegend();
    QJsonArray openings;
    readings = 0;
    for (master.first(); !master.atEnd(); master.next()) {
        QJsonObject opening;
        opening.insert(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"),
                       jsonOf(master.field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"))));
        data.openLots();
        data.stageCurrentOpening();
        opening.insert(QStringLiteral("cds_lotes"), recordsOf(data.cds_lotes()));
        readings += data.cds_RelatorioItem().recordCount();
        opening.insert(QStringLiteral("cds_RelatorioItem"), recordsOf(data.cds_RelatorioItem()));
        data.openTotals();
        opening.insert(QStringLiteral("CDS_Total"), recordsOf(data.CDS_Total()));
        data.openLegend();
        ClientDataset& legend = data.CDS_Legenda();
        for (legend.first(); !legend.atEnd(); legend.next())
            data.collectGeneralLegend();
        opening.insert(QStringLiteral("CDS_Legenda"), recordsOf(legend));
        openings.append(opening);
    }
    result.insert(QStringLiteral("openings"), openings);
    data.openGrandTotal();
    result.insert(QStringLiteral("CDS_TotalGeral"), recordsOf(data.CDS_TotalGeral()));
    data.orderGeneralLegend();
    result.insert(QStringLiteral("CDS_LegendaGeral"), recordsOf(data.CDS_LegendaGeral()));
    data.openAnomalyLegend();
    result.insert(QStringLiteral("cdsLegendaAnomalias"), recordsOf(data.cdsLegendaAnomalias()));
    return result;
}

} // namespace

int runDataCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    addReportOptions(parser);
    parser.addOptions({
        {QStringLiteral("stats"), QStringLiteral("statements and time on standard error")},
        {QStringLiteral("csv"), QStringLiteral("the readings as CSV")},
    });
    parseReportOptions(parser, QStringLiteral("r10ph data"), arguments);
    const report_ph::ReportParameters parameters = reportParametersOf(parser);
    const std::unique_ptr<session::DBXConnection> session = openSessionOf(parser);
    session::DBXConnection& connection = *session;

    QTextStream out(stdout);
    QTextStream err(stderr);
    PhReportData data(connection);
    data.setParameters(parameters);
    session::StatementCounter& statements = connection.statements();
    statements.reset();
    QElapsedTimer clock;
    clock.start();
    if (data.run() == PhReportData::RunResult::NoOpening) {
        err << PhReportData::noOpeningMessage() << '\n';
        return 1;
    }
    int readings = 0;
    QJsonObject datasets = reportDatasets(data, readings);
    const qint64 elapsed = clock.elapsed();
    if (parser.isSet(QStringLiteral("csv")))
        printReadingsCsv(out, data);
    else
        out << QJsonDocument(datasets).toJson(QJsonDocument::Indented);
    if (parser.isSet(QStringLiteral("stats"))) {
        err << "openings: " << data.cds_Relatorio().recordCount() << ", readings: " << readings
            << ", statements: " << statements.total()
            << ", seconds: " << QString::number(double(elapsed) / 1000.0, 'f', 3) << '\n';
    }
    return 0;
}
