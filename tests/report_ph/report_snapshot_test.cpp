// Reports printed while the plant keeps adding readings: every report agrees with itself.
#include "hostdb/sqlite_handle.h"
#include "ph_test_fixture.h"
#include "report_ph/ph_report_run.h"
#include "report_run_fixture.h"
#include "session/client_dataset.h"

#include <QMap>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Adds carcasses with both sides read to opening 500 on a connection of its own, one transaction
// each, as the plant's terminals do, until told to stop. It never waits for a lock: a busy host
// file counts as a failure.
class PlantWriter {
public:
    explicit PlantWriter(const QString& file) : thread_([this, file] { write(file); }) {}
    ~PlantWriter() { stop(); }
    void stop() {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int carcassesAdded() const { return added_; }
    int busy() const { return busy_; }
    const std::string& failure() const { return failure_; }

private:
    void write(const QString& file) {
        try {
            hostdb::SqliteFile host(file, SQLITE_OPEN_READWRITE);
            sqlite3_busy_timeout(host.handle(), 0);
            for (int id = 1000; !stopping_; ++id) {
                const std::string sql =
                    "BEGIN; INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                    " SEQUENCIA_ABATE, RESULTADO_CLASSIFICACAO, ID_TIPIFICACAO, CODIGO_EMPRESA,"
                    " ID_LINHA_PRODUCAO) VALUES (" +
                    std::to_string(id) + ", 1000, 1, " + std::to_string(id) +
                    ", 'EX', 1, 1, 10);"
                    " INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM VALUES (" +
                    std::to_string(id * 10 + 1) + ", 500, " + std::to_string(id) +
                    ", 1, 5.6, 'EX', 1), (" + std::to_string(id * 10 + 2) + ", 500, " +
                    std::to_string(id) + ", 2, 5.7, 'EX', 1); COMMIT;";
                char* error = nullptr;
                if (sqlite3_exec(host.handle(), sql.c_str(), nullptr, nullptr, &error) ==
                    SQLITE_OK) {
                    ++added_;
                } else {
                    ++busy_;
                    sqlite3_free(error);
                    sqlite3_exec(host.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } catch (const std::exception& error) {
            failure_ = error.what();
        }
    }

    std::atomic<bool> stopping_{false};
    std::atomic<int> added_{0};
    std::atomic<int> busy_{0};
    std::string failure_;
    std::thread thread_;
};

// What one produced report says of itself.
struct ReportFigures {
    QMap<QString, int> headsByChamber;    // TOTAL_CABECAS_CAMARA of each chamber's header
    QMap<QString, int> readingsByChamber; // rows of the chamber's readings tables
    int readings = 0;
    int grandTotal = 0; // QTDE_TOTAL of the grand total
};

ReportFigures figuresOf(report_ph::PhReportData& data) {
    ReportFigures figures;
    session::ClientDataset& masters = data.cds_Relatorio();
    session::ClientDataset& readings = data.cds_RelatorioItem();
    for (masters.first(); !masters.atEnd(); masters.next()) {
        const QString chamber = masters.field(QStringLiteral("DESCRICAO_CAMARA")).toString();
        figures.headsByChamber[chamber] =
            masters.field(QStringLiteral("TOTAL_CABECAS_CAMARA")).toInt();
        figures.readingsByChamber[chamber] += readings.recordCount();
        figures.readings += readings.recordCount();
    }
    session::ClientDataset& grandTotal = data.CDS_TotalGeral();
    grandTotal.first();
    figures.grandTotal = grandTotal.field(QStringLiteral("QTDE_TOTAL")).toInt();
    return figures;
}

TEST(ReportSnapshot, EveryReportAgreesWithItselfWhileThePlantWrites) {
    ph_test::PhTestFixture fixture;
    report_ph::PhReportRun run(fixture.connection());
    run.setParameters(template_test::defaults());

    PlantWriter writer(fixture.databaseFile());
    QList<int> readingsSeen;
    for (int report = 0; report < 8; ++report) {
        run.producePages();
        const ReportFigures figures = figuresOf(run.data());
        readingsSeen << figures.readings;
        for (auto chamber = figures.headsByChamber.cbegin();
             chamber != figures.headsByChamber.cend(); ++chamber) {
            EXPECT_EQ(chamber.value() * 2, figures.readingsByChamber.value(chamber.key()))
                << "report " << report << ", chamber " << chamber.key().toStdString();
        }
        EXPECT_EQ(figures.grandTotal, figures.readings) << "report " << report;
    }
    writer.stop();
    EXPECT_EQ(writer.failure(), "");
    EXPECT_EQ(writer.busy(), 0) << "the plant waited for a report";
    EXPECT_GT(writer.carcassesAdded(), 0);
    EXPECT_LT(readingsSeen.first(), readingsSeen.last()) << "the reports all saw one moment";
}

// The status of every reading printed, counted, against the grand total's count of each status.
void expectTotalsAgreeWithReadings(report_ph::PhReportData& data) {
    QMap<QString, int> readingsByStatus;
    session::ClientDataset& masters = data.cds_Relatorio();
    session::ClientDataset& readings = data.cds_RelatorioItem();
    for (masters.first(); !masters.atEnd(); masters.next()) {
        for (readings.first(); !readings.atEnd(); readings.next()) {
            ++readingsByStatus[readings.field(QStringLiteral("STATUS")).toString()];
        }
    }
    QMap<QString, int> totalsByStatus;
    session::ClientDataset& grandTotal = data.CDS_TotalGeral();
    for (grandTotal.first(); !grandTotal.atEnd(); grandTotal.next()) {
        totalsByStatus[grandTotal.field(QStringLiteral("STATUS")).toString()] +=
            grandTotal.field(QStringLiteral("QUANTIDADE")).toInt();
    }
    EXPECT_EQ(totalsByStatus, readingsByStatus);
}

// A change the plant makes to what a verdict weighs while a run is between its statements: after
// the readings were read, before the print-time handlers read the grand total.
struct PlantChange {
    const char* what;
    const char* sql;
};

TEST(ReportSnapshot, VerdictsOfReadingsAndTotalsAgreeWhenThePlantWritesBetweenStatements) {
    const PlantChange changes[] = {
        {"a reading's pH", "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 6.3"
                           " WHERE ID_REGISTRO_ABATE = 3 AND BANDA = 1"},
        {"a destination ended", "UPDATE DESTINO_ABATE SET ATIVO = 0 WHERE SIGLA = 'CHI'"},
        {"an opening's maturation", "UPDATE HISTORICO_ABERTURA_CAMARA SET MATURACAO = '0'"
                                    " WHERE ID_HISTORICO_ABERTURA_CAMARA = 501"},
    };
    for (const PlantChange& change : changes) {
        SCOPED_TRACE(change.what);
        ph_test::PhTestFixture fixture;
        report_ph::PhReportRun run(fixture.connection());
        run.setParameters(template_test::defaults());

        run.openData();
        fixture.exec(QString::fromLatin1(change.sql));
        run.ppRelatorio().run(300);
        expectTotalsAgreeWithReadings(run.data());
        // The run kept the moment it began with: carcass 3's side A was fit for CHI then.
        EXPECT_GT(run.data().CDS_TotalGeral().recordCount(), 0);
        bool chiCounted = false;
        session::ClientDataset& grandTotal = run.data().CDS_TotalGeral();
        for (grandTotal.first(); !grandTotal.atEnd(); grandTotal.next()) {
            chiCounted |= grandTotal.field(QStringLiteral("STATUS")).toString().contains("CHI");
        }
        EXPECT_TRUE(chiCounted);
        run.closeData();
    }
}

} // namespace
