// The r10ph command line: one subcommand per job, dispatched from a table.
#include "data_command.h"
#include "demo_command.h"
#include "hostdb_command.h"
#include "report_command.h"
#include "sql_command.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <exception>
#include <stdexcept>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& arguments);
};

const Command commands[] = {
    {"hostdb", hostdbCommandUsage, runHostdbCommand},
    {"demo", demoCommandUsage, runDemoCommand},
    {"data", dataCommandUsage, runDataCommand},
    {"report", reportCommandUsage, runReportCommand},
    {"sql", sqlCommandUsage, runSqlCommand},
};

void printUsage(QTextStream& out) {
    out << "Usage: r10ph <command> [arguments]\n\nCommands:\n";
    for (const Command& command : commands) {
        out << command.usage;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line never shows a window; it paints off screen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h")) {
        printUsage(arguments.isEmpty() ? err : out);
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString name = arguments.takeFirst();
    for (const Command& command : commands) {
        if (name != QLatin1String(command.name)) {
            continue;
        }
        if (arguments.contains(QLatin1String("--help")) ||
            arguments.contains(QLatin1String("-h"))) {
            out << "Usage:\n" << command.usage;
            return 0;
        }
        try {
            return command.run(arguments);
        } catch (const std::invalid_argument& error) { // the command was called wrongly
            err << "r10ph " << name << ": " << error.what() << "\n\nUsage:\n" << command.usage;
            return 2;
        } catch (const std::exception& error) {
            err << "r10ph " << name << ": " << error.what() << "\n";
            return 1;
        }
    }
    err << "r10ph: unknown command '" << name << "'\n\n";
    printUsage(err);
    return 2;
}
