// The options that choose a pH report on the command line, and the session they open.
#pragma once

#include "report_ph/report_parameters.h"
#include "session/dbx_connection.h"

#include <QCommandLineParser>
#include <QString>
#include <memory>

// Raises std::invalid_argument: the command was called wrongly.
[[noreturn]] void wrongCall(const QString& message);

// --db, --config, --line, --date, --destinations, --lots, --chambers and --situation.
void addReportOptions(QCommandLineParser& parser);

// Parses arguments (after the command's name) with parser; rejects positional arguments and
// missing --db, --line or --date.
void parseReportOptions(QCommandLineParser& parser, const QString& command,
                        const QStringList& arguments);

// The report parameters the options choose. A list option becomes the text of a list field:
// each comma- or newline-separated value a line, those separated by commas trimmed.
report_ph::ReportParameters reportParametersOf(const QCommandLineParser& parser);

// The module's session on --db with the settings of --config (else FILE.conf beside it), open.
std::unique_ptr<session::DBXConnection> openSessionOf(const QCommandLineParser& parser);
