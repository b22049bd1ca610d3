#include "demo_command.h"

#include "file_checks.h"
#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <memory>
#include <stdexcept>

namespace {

const QString connectionName = QStringLiteral("r10ph-demo");

// The settings of path, which must exist and name the stand-in host's driver.
session::ModuleConfiguration readConnectionSettings(const QString& path) {
    session::ModuleConfiguration settings = readCommandSettings(path);
    if (settings.driver != QLatin1String("QSQLITE")) {
        throw std::runtime_error(QStringLiteral("%1 names the driver '%2'; this command opens "
                                                "QSQLITE host databases only")
                                     .arg(path, settings.driver)
                                     .toStdString());
    }
    return settings;
}

// Runs one statement with positional values; the database's message on failure.
QSqlQuery run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        throw std::runtime_error(query.lastError().databaseText().toStdString());
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw std::runtime_error(query.lastError().databaseText().toStdString());
    }
    return query;
}

// The module's session set-up: role, language settings, default company.
void setUpSession(QSqlDatabase& db, const session::ModuleConfiguration& settings) {
    run(db, QStringLiteral("SELECT SET_ROLE(?, ?)"),
        {QString::fromLatin1(hostdb::ModuleRole), settings.rolePassword});
    run(db, QStringLiteral("SELECT KELMO_SET_NLS_PARAMETERS()"));
    bool ok = false;
    const double company = settings.defaultCompany.toDouble(&ok);
    run(db, QStringLiteral("SELECT KELMO_PKG_KELMO_SET_EMPRESA(?)"), {ok ? company : 0.0});
}

// Prints every row of sql as columns separated by " | ", under a title.
void printTable(QTextStream& out, QSqlDatabase& db, const QString& title, const QString& sql) {
    QSqlQuery query = run(db, sql);
    out << "\n" << title << "\n";
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < query.record().count(); ++column) {
            cells << (query.isNull(column) ? QStringLiteral("-") : query.value(column).toString());
        }
        out << "  " << cells.join(QStringLiteral(" | ")) << "\n";
    }
}

void printSummary(QTextStream& out, QSqlDatabase& db) {
    QSqlQuery session = run(db, QStringLiteral("SELECT TRIM(USER()), SYSDATE(),"
                                               " KELMO_PKG_KELMO_GET_EMPRESA()"));
    session.next();
    out << "Session: user " << session.value(0).toString() << ", server time "
        << session.value(1).toString() << ", company " << session.value(2).toString() << "\n";
    printTable(out, db,
               QStringLiteral("Companies (code | name | SIF | city | logo bytes | allowed):"),
               QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, SIF, CIDADE || '-' || UF,"
                              " NVL(LENGTH(LOGOTIPO), 0), KELMO_PERMISSAO_EMPRESA(CODIGO_EMPRESA)"
                              " FROM KELMO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    printTable(out, db,
               QStringLiteral("Production lines (id | company | description | process | active):"),
               QStringLiteral("SELECT ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, TIPO_PROCESSO,"
                              " ATIVA FROM KELMO_PCP.LINHA_PRODUCAO ORDER BY ID_LINHA_PRODUCAO"));
    printTable(
        out, db,
        QStringLiteral("Slaughter days (date | line | chamber openings | matured |"
                       " carcasses | readings):"),
        QStringLiteral(
            "SELECT SUBSTR(H.DATA_ABATE, 1, 10), L.DESCRICAO,"
            " COUNT(DISTINCT H.ID_HISTORICO_ABERTURA_CAMARA),"
            " COUNT(DISTINCT CASE WHEN H.MATURACAO = '1'"
            "  THEN H.ID_HISTORICO_ABERTURA_CAMARA END),"
            " COUNT(DISTINCT I.ID_REGISTRO_ABATE), COUNT(I.ID_REGISTRO_ABATE)"
            " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
            " JOIN KELMO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
            " LEFT JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
            "  ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
            " GROUP BY 1, L.ID_LINHA_PRODUCAO, L.DESCRICAO ORDER BY 1, L.ID_LINHA_PRODUCAO"));
    printTable(
        out, db,
        QStringLiteral("Chamber openings of the last day (line | chamber | maturation |"
                       " closed | opened | hours | readings):"),
        QStringLiteral(
            "SELECT H.ID_LINHA_PRODUCAO, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO,"
            " DECODE(H.MATURACAO, 1, 'MATURAÇÃO', 'SEM MATURAÇÃO'),"
            " H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,"
            " REPLACE(TO_CHAR(KELMO_HORAS(KELMO_DIFERENCA_DATA_HORA("
            "  H.DATA_ABERTURA_CAMARA, H.DATA_FECHAMENTO_CAMARA)), 'FM999900D00'), ',', ':'),"
            " (SELECT COUNT(*) FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
            "  WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA)"
            " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
            " JOIN KELMO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA"
            " WHERE H.DATA_ABATE = (SELECT MAX(DATA_ABATE)"
            "  FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA)"
            " ORDER BY H.ID_LINHA_PRODUCAO, H.ID_HISTORICO_ABERTURA_CAMARA"));
    QSqlQuery totals =
        run(db, QStringLiteral("SELECT COUNT(*), NVL(SUM(RESULTADO_CLASSIFICACAO = 'EX'), 0),"
                               " (SELECT COUNT(*) FROM KELMO_PEC.HISTORICO_ANOMALIA"
                               "  WHERE PONTO_CONTROLE = 'PH')"
                               " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM"));
    totals.next();
    out << "\nReadings: " << totals.value(0).toString() << " half carcasses, "
        << totals.value(1).toString() << " conforming; " << totals.value(2).toString()
        << " anomalies recorded at the pH point\n";
}

struct LineAndDay {
    qint64 line = 0;
    QDate day;
};

// The line and slaughter day with the most readings (the latest day and lowest line on a tie).
LineAndDay busiestLineAndDay(QSqlDatabase& db) {
    QSqlQuery query = run(
        db, QStringLiteral("SELECT H.ID_LINHA_PRODUCAO, SUBSTR(H.DATA_ABATE, 1, 10)"
                           " FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
                           " JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I"
                           "  ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA"
                           " GROUP BY 1, 2 ORDER BY COUNT(*) DESC, 2 DESC, 1 LIMIT 1"));
    if (!query.next()) {
        throw std::runtime_error("The host database holds no pH readings to report");
    }
    return {query.value(0).toLongLong(), QDate::fromString(query.value(1).toString(), Qt::ISODate)};
}

// The R10 report of that line and day, as the report window opens, written to --pdf; its path.
QString renderBusiestReport(const QCommandLineParser& parser, const LineAndDay& busiest) {
    const std::unique_ptr<session::DBXConnection> session =
        openSession(parser.value(QStringLiteral("db")), configurationPathOf(parser));
    report_ph::PhReportRun report(*session);
    report_ph::ReportParameters parameters;
    parameters.productionLineId = busiest.line;
    parameters.slaughterDate = busiest.day;
    report.setParameters(parameters);
    report.readEmissionDateSwitch();
    const QString path = QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath();
    const int pages = report.writePdf(path);
    QTextStream(stderr) << "R10 of line " << busiest.line << " on "
                        << busiest.day.toString(Qt::ISODate) << ": " << pages << " pages\n";
    return path;
}

} // namespace

int runDemoCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("db"), QStringLiteral("host database"), QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("config"), QStringLiteral("connection settings"), QStringLiteral("F")});
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("report file"), QStringLiteral("P")});
    if (!parser.parse(QStringList{QStringLiteral("r10ph-demo")} + arguments)) {
        throw std::invalid_argument(parser.errorText().toStdString());
    }
    if (!parser.isSet(QStringLiteral("db")) || !parser.positionalArguments().isEmpty()) {
        throw std::invalid_argument("expected --db FILE and nothing else but options");
    }
    const QString file = parser.value(QStringLiteral("db"));
    requireRegularFile(file, QStringLiteral("The host database"));
    const session::ModuleConfiguration settings =
        readConnectionSettings(configurationPathOf(parser));
    if (parser.isSet(QStringLiteral("pdf"))) {
        requirePdfTarget(QFileInfo(parser.value(QStringLiteral("pdf"))).absoluteFilePath(),
                         sessionFiles(file, configurationPathOf(parser)));
    }
    QTextStream out(stdout);
    LineAndDay busiest;
    // Removes (and so closes) the connection however the summary ends.
    const std::unique_ptr<const QString, void (*)(const QString*)> connection(
        &connectionName, [](const QString* name) { QSqlDatabase::removeDatabase(*name); });
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        if (!db.open()) {
            throw std::runtime_error(db.lastError().text().toStdString());
        }
        hostdb::prepareConnection(db);
        setUpSession(db, settings);
        out << "Host database " << file << "\n";
        printSummary(out, db);
        if (parser.isSet(QStringLiteral("pdf"))) {
            busiest = busiestLineAndDay(db);
        }
    }
    if (parser.isSet(QStringLiteral("pdf"))) {
        out << "\n" << renderBusiestReport(parser, busiest) << "\n";
    }
    return 0;
}
