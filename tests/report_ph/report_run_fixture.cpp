/*
 * Builds the report run the template tests drive: the run is created lazily on the fixture's
 * connection and then kept, so every call to pages() reuses one report object; rows are added
 * through the fixture's own statements.
 */
#include "report_run_fixture.h"

#include "engine/report.h"

namespace template_test {

report_ph::ReportParameters defaults() {
    report_ph::ReportParameters parameters;
    parameters.productionLineId = 10;
    parameters.slaughterDate = QDate(2024, 3, 4);
    return parameters;
}

report_ph::PhReportRun& ReportRunTest::run() {
    // Created only on first use and reused afterwards, which lets one test run several parameter
    // sets on the same report object.
    if (!run_)
        run_ = std::make_unique<report_ph::PhReportRun>(fixture_.connection());
    return *run_;
}

engine::PageModel ReportRunTest::pages(const report_ph::ReportParameters& parameters) {
    run().setParameters(parameters);
    run().readEmissionDateSwitch();
    // Pins the printing time so the emission date reads 06/03/2024 on every run.
    run().ppRelatorio().fixedPrintDateTime = QDateTime(QDate(2024, 3, 6), QTime(9, 15, 0));
    return run().producePages();
}

void ReportRunTest::addCarcasses(int openingId, int firstId, int count) {
    for (int id = firstId; id < firstId + count; ++id)
        fixture_.addCarcass(id, 1000, id, QStringLiteral("1"), QStringLiteral("EX"),
                            QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                            openingId, 5.6, 5.7);
}

void ReportRunTest::addAnomaly(int id, int carcassId, const QString& side, int reason) {
    fixture_.exec(QStringLiteral("INSERT INTO HISTORICO_ANOMALIA VALUES (%1, %2, 'PH', '%3', %4)")
                      .arg(id)
                      .arg(carcassId)
                      .arg(side)
                      .arg(reason));
}

} // namespace template_test
