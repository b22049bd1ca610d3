// A report run on the hand-built host database, with the rows the template tests add to it.
#pragma once

#include "engine/page_model.h"
#include "page_reading.h"
#include "ph_test_fixture.h"
#include "report_ph/ph_report_run.h"

#include <gtest/gtest.h>
#include <memory>

namespace template_test {

// The tests on this fixture read its pages with the shared readers.
using namespace testing_support;

// Where the printable area starts on the page, in millimetres from each edge.
constexpr double kMargin = 6.35;

// Line 10 on 2024-03-04, everything else as the window opens.
report_ph::ReportParameters defaults();

class ReportRunTest : public ::testing::Test {
protected:
    report_ph::PhReportRun& run();
    // A run with these parameters on the report object of this test; the printing time is fixed.
    engine::PageModel pages(const report_ph::ReportParameters& parameters);
    engine::PageModel pages() { return pages(defaults()); }

    // count carcasses of lot 1000 (sequence 5) in an opening, both sides read, from sequence first.
    void addCarcasses(int openingId, int firstId, int count);
    // An anomaly of the pH control point on one side of a carcass.
    void addAnomaly(int id, int carcassId, const QString& side, int reason);

    ph_test::PhTestFixture fixture_;

private:
    std::unique_ptr<report_ph::PhReportRun> run_;
};

} // namespace template_test
