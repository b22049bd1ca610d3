// The options that choose a pH report on the command line, and the session they open.
#pragma once

#include "report_ph/report_parameters.h"
#include "session/dbx_connection.h"
#include "session/module_configuration.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// --db, --config, --line, --date, --destinations, --lots, --chambers and --situation.
QList<QCommandLineOption> reportOptions();

// Parses arguments (after the command's name) against the report's options and the command's
// own; rejects positional arguments and missing --db, --line or --date.
void parseReportOptions(QCommandLineParser& parser, const QList<QCommandLineOption>& ownOptions,
                        const QStringList& arguments);

// The report parameters the options choose. A list option becomes the text of a list field:
// each comma- or newline-separated value a line, those separated by commas trimmed.
report_ph::ReportParameters reportParametersOf(const QCommandLineParser& parser);

// The settings file of the command: --config, else FILE.conf beside --db.
QString configurationPathOf(const QCommandLineParser& parser);

// The files a session on database reads and writes: the database with its journals and the
// settings file; an output must never replace one of them.
QStringList sessionFiles(const QString& database, const QString& configurationFile);

// The settings of configurationFile; raises std::runtime_error when they are missing or unusable.
session::ModuleConfiguration readCommandSettings(const QString& configurationFile);

// The module's session on the host database file with the settings of configurationFile, open.
// Raises std::runtime_error naming what the database or settings path really is when unusable.
std::unique_ptr<session::DBXConnection> openSession(const QString& database,
                                                    const QString& configurationFile);

// openSession on --db and configurationPathOf(parser), which then accepts --line only when it is
// one of the lines the report window offers (raises session::ModuleError saying why not).
std::unique_ptr<session::DBXConnection> openSessionOf(const QCommandLineParser& parser);
