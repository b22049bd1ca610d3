#include "hostdb_command.h"

#include "hostdb/host_admin.h"
#include "hostdb/host_database.h"
#include "session/module_configuration.h"
#include "session/settings_file.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace {

// The user the command line creates in the host database for itself.
constexpr const char* commandLineUser = "R10PH";

qint64 numberOption(const QCommandLineParser& parser, const QString& name, qint64 fallback,
                    qint64 maximum) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < 0 || value > maximum) {
        throw std::invalid_argument(QStringLiteral("--%1 needs a whole number, not '%2'")
                                        .arg(name, parser.value(name))
                                        .toStdString());
    }
    return value;
}

// FILE.conf, in the module's settings format, readable by its owner only.
QString writeConnectionSettings(const QString& databaseFile,
                                const hostdb::HostCredentials& credentials) {
    const QString path = databaseFile + QStringLiteral(".conf");
    try {
        session::writeModuleConfiguration(
            path, {QStringLiteral("QSQLITE"), credentials.rolePassword, credentials.userName,
                   credentials.password, QString::number(credentials.defaultCompany)});
    } catch (const session::SettingsFileError& error) {
        throw std::runtime_error(
            QStringLiteral("Cannot write the connection settings: %1; the host database %2 was "
                           "kept.")
                .arg(QString::fromStdString(error.what()), databaseFile)
                .toStdString());
    }
    return path;
}

} // namespace

int runHostdbCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("action"), QStringLiteral("init or demo"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the host database"));
    parser.addOption({QStringLiteral("seed"), QStringLiteral("demo seed"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("days"), QStringLiteral("demo days"), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("heads"), QStringLiteral("heads per line and day"), QStringLiteral("N")});
    if (!parser.parse(QStringList{QStringLiteral("r10ph-hostdb")} + arguments)) {
        throw std::invalid_argument(parser.errorText().toStdString());
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        throw std::invalid_argument("expected an action (init or demo) and a FILE");
    }
    const QString& action = positional.at(0);
    const QString& file = positional.at(1);
    const bool demo = action == QLatin1String("demo");
    if (!demo && action != QLatin1String("init")) {
        throw std::invalid_argument(
            QStringLiteral("unknown action '%1'").arg(action).toStdString());
    }
    if (!demo && (parser.isSet(QStringLiteral("seed")) || parser.isSet(QStringLiteral("days")) ||
                  parser.isSet(QStringLiteral("heads")))) {
        throw std::invalid_argument("--seed, --days and --heads belong to the demo action");
    }

    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    hostdb::createDatabase(file);
    if (demo) {
        hostdb::DemoOptions options;
        options.seed = static_cast<quint32>(
            numberOption(parser, QStringLiteral("seed"), options.seed, 0xFFFFFFFF));
        options.days = static_cast<int>(
            numberOption(parser, QStringLiteral("days"), options.days, 0x7FFFFFFF));
        options.heads = static_cast<int>(
            numberOption(parser, QStringLiteral("heads"), options.heads, 0x7FFFFFFF));
        try {
            hostdb::generateDemo(file, options);
        } catch (const hostdb::HostDatabaseError&) {
            for (const char* suffix : {"", "-wal", "-shm"}) { // leave no half-filled host behind
                QFile::remove(file + QLatin1String(suffix));
            }
            throw;
        }
        out << "Demo host database written to " << file << ": " << options.days << " days, "
            << options.heads << " heads per line and day, seed " << options.seed << " ("
            << timer.elapsed() << " ms)\n";
    } else {
        out << "Empty host database written to " << file << "\n";
    }
    const hostdb::HostCredentials credentials =
        hostdb::createCredentials(file, QString::fromLatin1(commandLineUser));
    out << "Connection settings for user " << credentials.userName << " written to "
        << writeConnectionSettings(file, credentials) << " (readable by its owner only)\n";
    return 0;
}
