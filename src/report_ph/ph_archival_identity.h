// The identity of one R10 in its PDF file: title, author, subject and the module's own XMP schema
// (line, slaughter date, filters, situation, signatures, user, emission time, version).
#pragma once

#include "engine/pdf_archival_metadata.h"

#include <QDateTime>

namespace session {
class DBXConnection;
}

namespace report_ph {

class PhReportData;

// The module's XMP schema, prefix "r10ph".
inline constexpr char kXmpSchemaNamespace[] = "http://ns.r10ph.invalid/registro-ph/1.0/";

// The metadata of the report `data` was opened for, printed at `printed`. Reads the company of the
// chosen line (one statement); the rest comes from the parameters, the filters as the page header
// prints them and the first chamber opening. Database errors pass through.
engine::DocumentMetadata phReportMetadata(PhReportData& data, session::DBXConnection& connection,
                                          const QDateTime& printed);

} // namespace report_ph
