/*
 * Runs the pH report for the chosen line and day and collects the datasets its printing opened. It
 * prints them as indented JSON or, with --csv, prints the item readings as CSV; --stats adds
 * counts and elapsed time on stderr. The statement counter is reset and the clock started just
 * before printedDatasets, so the figures cover the report's printing and not the session's
 * opening.
 */
#include "data_command.h"

#include "command_options.h"
#include "messages/user_messages.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "report_ph/printed_datasets.h"
#include "session/client_dataset.h"
#include "session/dbx_connection.h"
#include "session/statement_counter.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>
#include <stdexcept>

namespace {

using report_ph::PhReportData;
using session::ClientDataset;

// Numbers are written with up to 15 significant digits and everything else as its JSON string. A
// cell holding a comma, quote or line feed is quoted with its inner quotes doubled, so a"b becomes
// "a""b".
QString csvCell(const QVariant& value) {
    const QJsonValue json = report_ph::jsonOf(value);
    QString text = json.isDouble() ? QString::number(json.toDouble(), 'g', 15) : json.toString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

// The header comes from the item fields alone. For each master row, the item rows are walked again
// from the first and each one is printed as a line.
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

} // namespace

int runDataCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parseReportOptions(parser, {switchOption("stats"), switchOption("csv")}, arguments);
    const report_ph::ReportParameters parameters = reportParametersOf(parser);
    const std::unique_ptr<session::DBXConnection> session = openSessionOf(parser);
    session::DBXConnection& connection = *session;

    QTextStream out(stdout);
    QTextStream err(stderr);
    // The report itself runs, pages and all, so the figures are those its print-time logic
    // opened; the pages are left unwritten.
    report_ph::PhReportRun run(connection);
    run.setParameters(parameters);
    session::StatementCounter& statements = connection.statements();
    statements.reset();
    QElapsedTimer clock;
    clock.start();
    QJsonObject datasets;
    try {
        datasets = report_ph::printedDatasets(run);
    } catch (const report_ph::NoOpeningFound& noOpening) {
        err << noOpening.what() << '\n';
        return 1;
    }
    const qint64 elapsed = clock.elapsed();
    PhReportData& data = run.data();
    int readings = 0;
    // Readings are counted from the item arrays of every opening in the JSON, not from the items
    // dataset.
    for (const QJsonValue opening : datasets.value(QStringLiteral("openings")).toArray())
        readings += int(opening[QStringLiteral("cds_RelatorioItem")].toArray().size());
    if (parser.isSet(QStringLiteral("csv")))
        printReadingsCsv(out, data);
    else
        out << QJsonDocument(datasets).toJson(QJsonDocument::Indented);
    if (parser.isSet(QStringLiteral("stats"))) {
        err << messages::userMessage(messages::UserMessage::DataDone,
                                     {QString::number(data.cds_Relatorio().recordCount()),
                                      QString::number(readings),
                                      QString::number(statements.total()),
                                      QString::number(double(elapsed) / 1000.0, 'f', 3)})
            << '\n';
    }
    return 0;
}
