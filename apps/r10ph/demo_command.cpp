/*
 * Prints a summary of a host database: the session's user, time and company, then tables of
 * companies, production lines, slaughter days and the latest day's openings, then reading totals.
 * With --pdf it also renders the busiest report to that file. Each table comes from rowsOf, which
 * turns every value into text through cellText; onlyRowOf serves statements that must give exactly
 * one row.
 */
#include "demo_command.h"

#include "busiest_report.h"
#include "command_options.h"
#include "file_checks.h"
#include "messages/user_messages.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "session/dbx_connection.h"
#include "session/sql_query.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <memory>
#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;
using session::DBXConnection;
using session::SqlQuery;

// A value as the summary prints it: "-" for a null, a date and time to the second, a blob as its
// size in bytes.
QString cellText(const QVariant& value) {
    // Blobs are tested before nulls, so a null blob prints as its size, 0, rather than "-".
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return QString::number(value.toByteArray().size());
    if (value.isNull())
        return QStringLiteral("-");
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

// Every row of statement (Oracle text, run on the session), each value as the summary prints it.
QList<QStringList> rowsOf(DBXConnection& session, const QString& statement) {
    SqlQuery query(session, statement);
    query.exec();
    QList<QStringList> rows;
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < query.columns().size(); ++column)
            cells << cellText(query.value(column));
        rows << cells;
    }
    return rows;
}

// The one row of a statement that always gives one.
QStringList onlyRowOf(DBXConnection& session, const QString& statement) {
    const QList<QStringList> rows = rowsOf(session, statement);
    // Zero or several rows is a logic_error, because each statement passed here aggregates or
    // selects from DUAL.
    if (rows.size() != 1)
        throw std::logic_error("A summary statement gave no row or several");
    return rows.first();
}

// Prints every row of statement as columns separated by " | ", under a title.
void printTable(QTextStream& out, DBXConnection& session, const QString& title,
                const QString& statement) {
    out << "\n" << title << "\n";
    // A statement with no rows prints only its title.
    for (const QStringList& cells : rowsOf(session, statement))
        out << "  " << cells.join(QStringLiteral(" | ")) << "\n";
}

void printSummary(QTextStream& out, DBXConnection& session) {
    // Three values, passed in order to the DemoSession message: the user with spaces trimmed, the
    // database's date and time, and the current company.
    const QStringList current =
        onlyRowOf(session, QStringLiteral("SELECT TRIM(USER), SYSDATE, KELMO.PKG_KELMO.GET_EMPRESA"
                                          " FROM DUAL"));
    out << userMessage(UserMessage::DemoSession, current) << "\n";
    printTable(out, session, userMessage(UserMessage::DemoCompanies),
               QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE || '-' || UF,"
                              " LOGOTIPO, KELMO.PERMISSAO_EMPRESA(CODIGO_EMPRESA)"
                              " FROM KELMO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    printTable(out, session, userMessage(UserMessage::DemoProductionLines),
               QStringLiteral("SELECT ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO,"
                              " ATIVA FROM KELMO_PCP.LINHA_PRODUCAO ORDER BY ID_LINHA_PRODUCAO"));
    // Gives one row per day and line: distinct openings, openings whose MATURACAO is '1', distinct
    // slaughter records and all readings. The left join keeps openings without readings, for which
    // the item counts are 0.
    printTable(out, session, userMessage(UserMessage::DemoSlaughterDays),
               QStringLiteral(
                   "SELECT TO_CHAR(H.DATA_ABATE, 'YYYY-MM-DD'), L.DESCRICAO,"
                   " COUNT(DISTINCT H.ID_HISTORICO_ABERTURA_CAMARA),"
                   " COUNT(DISTINCT CASE WHEN H.MATURACAO = '1'"
                   "  THEN H.ID_HISTORICO_ABERTURA_CAMARA END),"
                   " COUNT(DISTINCT I.ID_REGISTRO_ABATE), COUNT(I.ID_REGISTRO_ABATE)"
                   " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
                   " JOIN KELMO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
                   " LEFT JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
                   "  ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
                   " GROUP BY TO_CHAR(H.DATA_ABATE, 'YYYY-MM-DD'), L.ID_LINHA_PRODUCAO, L.DESCRICAO"
                   " ORDER BY 1, L.ID_LINHA_PRODUCAO"));
    // Lists only openings on the latest slaughter day in the whole table. It gives each opening's
    // hours between closing and opening as text, with any comma turned into a colon, and each
    // opening's reading count.
    printTable(
        out, session, userMessage(UserMessage::DemoLastDayOpenings),
        QStringLiteral(
            "SELECT H.ID_LINHA_PRODUCAO, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO,"
            " DECODE(H.MATURACAO, 1, 'MATURAÇÃO', 'SEM MATURAÇÃO'),"
            " H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,"
            " REPLACE(TO_CHAR(KELMO.HORAS(KELMO.DIFERENCA_DATA_HORA("
            "  H.DATA_ABERTURA_CAMARA, H.DATA_FECHAMENTO_CAMARA)), 'FM999900D00'), ',', ':'),"
            " (SELECT COUNT(*) FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
            "  WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA)"
            " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
            " JOIN KELMO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
            " WHERE H.DATA_ABATE = (SELECT MAX(DATA_ABATE)"
            "  FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA)"
            " ORDER BY H.ID_LINHA_PRODUCAO, H.ID_HISTORICO_ABERTURA_CAMARA"));
    // Gives total readings, readings classified 'EX', and pH anomalies. NVL turns an empty table's
    // null sum into 0, and the aggregate without GROUP BY always gives one row.
    const QStringList totals = onlyRowOf(
        session,
        QStringLiteral("SELECT COUNT(*),"
                       " NVL(SUM(CASE WHEN RESULTADO_CLASSIFICACAO = 'EX' THEN 1 ELSE 0 END), 0),"
                       " (SELECT COUNT(*) FROM KELMO_PEC.HISTORICO_ANOMALIA"
                       "  WHERE PONTO_CONTROLE = 'PH')"
                       " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM"));
    out << "\n" << userMessage(UserMessage::DemoReadings, totals) << "\n";
}

// The busiest R10, as the report window opens it, written to pdf.
void renderBusiestReport(DBXConnection& session, engine::OutputFile& pdf) {
    // Raises busiestReport's runtime_error when the database holds no readings, after the summary
    // has already been printed.
    const report_ph::ReportParameters busiest = busiestReport(session);
    report_ph::PhReportRun report(session);
    report.setParameters(busiest);
    report.readEmissionDateSwitch();
    const int pages = report.writePdf(pdf);
    // The page count goes to stderr, so stdout holds only the summary and the PDF's path.
    QTextStream(stderr) << userMessage(UserMessage::DemoReport,
                                       {QString::number(busiest.productionLineId),
                                        busiest.slaughterDate.toString(Qt::ISODate),
                                        QString::number(pages)})
                        << "\n";
}

} // namespace

int runDemoCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parseOptions(
        parser,
        {valueOption("db", "ARQUIVO"), valueOption("config", "CONF"), valueOption("pdf", "PDF")},
        arguments);
    rejectPositionalArguments(parser);
    // --db is required; --config is optional and reaches both the target check and the session
    // through configurationPathOf.
    requireOptions(parser, {"db"});
    const QString file = parser.value(QStringLiteral("db"));
    const bool writesPdf = parser.isSet(QStringLiteral("pdf"));
    // The path is made absolute before anything runs, so the line printed at the end names the
    // file that was written.
    const QString pdf = QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath();
    std::unique_ptr<engine::OutputFile> pdfTarget;
    // The PDF target is obtained before the session opens, so a refused target ends the command
    // before any database work.
    if (writesPdf)
        pdfTarget = requirePdfTarget(pdf, sessionFiles(file, configurationPathOf(parser)));
    const std::unique_ptr<DBXConnection> session = openSession(file, configurationPathOf(parser));
    QTextStream out(stdout);
    out << userMessage(UserMessage::DemoDatabase, {file}) << "\n";
    printSummary(out, *session);
    if (writesPdf) {
        renderBusiestReport(*session, *pdfTarget);
        out << "\n" << pdf << "\n";
    }
    return 0;
}
