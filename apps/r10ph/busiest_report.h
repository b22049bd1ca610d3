// The R10 the demo and the screenshots show: the one with the most readings in the host file.
#pragma once

#include "report_ph/report_parameters.h"

namespace session {
class DBXConnection;
}

// The parameters of the R10 with the most readings: its line and slaughter day (the latest day
// and the lowest line on a tie), all situations. Raises std::runtime_error when the host
// database holds no readings.
report_ph::ReportParameters busiestReport(session::DBXConnection& connection);
