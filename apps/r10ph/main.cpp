// The r10ph command line: one subcommand per job, dispatched from a table.
#include "data_command.h"
#include "demo_command.h"
#include "display.h"
#include "forms/qt_translations.h"
#include "hostdb/host_db_dialect.h"
#include "hostdb_command.h"
#include "messages/user_messages.h"
#include "report_command.h"
#include "screenshot_command.h"
#include "sql_command.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

using messages::UserMessage;
using messages::userMessage;

struct Command {
    const char* name;
    UserMessage usage;
    int (*run)(const QStringList& arguments);
};

const Command commands[] = {
    {"hostdb", UserMessage::UsageHostdb, runHostdbCommand},
    {"demo", UserMessage::UsageDemo, runDemoCommand},
    {"data", UserMessage::UsageData, runDataCommand},
    {"report", UserMessage::UsageReport, runReportCommand},
    {"screenshot", UserMessage::UsageScreenshot, runScreenshotCommand},
    {"sql", UserMessage::UsageSql, runSqlCommand},
};

// Only `report --preview` shows a window, and only where the session has a display.
bool opensWindow(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--preview") == 0)
            return displayAvailable();
    }
    return false;
}

void printUsage(QTextStream& out) {
    out << userMessage(UserMessage::Usage);
    for (const Command& command : commands)
        out << userMessage(command.usage);
}

} // namespace

int main(int argc, char* argv[]) {
    // Other commands paint off screen unless told otherwise. The platform is chosen by argument,
    // leaving the environment as the user set it for the commands that look for a display.
    std::vector<char*> qtArguments(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !opensWindow(argc, argv)) {
        qtArguments.push_back(platformOption);
        qtArguments.push_back(offscreen);
    }
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    QApplication application(qtArgumentCount, qtArguments.data());
    // The preview and the print dialog of --preview show Qt's own texts in Portuguese, as in a
    // host.
    const auto qtTexts = forms::installQtPortugueseTranslations();
    hostdb::registerHostDbDialect();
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
            out << userMessage(UserMessage::UsageOfCommand) << userMessage(command.usage);
            return 0;
        }
        try {
            return command.run(arguments);
        } catch (const std::invalid_argument& error) { // the command was called wrongly
            err << "r10ph " << name << ": " << error.what() << "\n\n"
                << userMessage(UserMessage::UsageOfCommand) << userMessage(command.usage);
            return 2;
        } catch (const std::exception& error) {
            err << "r10ph " << name << ": " << error.what() << "\n";
            return 1;
        }
    }
    err << "r10ph: " << userMessage(UserMessage::UnknownCommand, {name}) << "\n\n";
    printUsage(err);
    return 2;
}
