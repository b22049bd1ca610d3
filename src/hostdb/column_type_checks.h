// Triggers that make the host file refuse, as Oracle does, a number its column cannot hold.
#pragma once

#include <string>

namespace hostdb {

// For every table of schemaScript with NUMBER columns, triggers after INSERT and after UPDATE that
// abort the statement with "ORA-01722: invalid number" when such a column holds anything but a
// number (SQLite keeps text that is no number, such as 'abc', as text) and with "ORA-01438: value
// larger than specified precision allowed for this column" when a NUMBER(p,s) column holds a
// number with more than p - s digits before the point (1e308 in a pH, 9876543210 in a NUMBER(6)).
std::string columnTypeCheckScript(const char* schemaScript);

// The statements that drop those triggers, for a trusted bulk load: each checked insert opens a
// statement journal, which makes a demo of a few thousand heads take a minute instead of a second.
std::string columnTypeCheckDropScript(const char* schemaScript);

} // namespace hostdb
