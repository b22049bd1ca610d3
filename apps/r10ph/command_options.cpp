/*
 * Checks a command's arguments before QCommandLineParser sees them, so any argument the parser
 * would refuse reaches the user as a user message through wrongCall's std::invalid_argument, not
 * as the parser's own text. faultOf walks the arguments the way the parser does. parseOptions then
 * parses, and a parser failure after a clean check is a logic_error. rejectPositionalArguments and
 * requireOptions work on the parser once parseOptions has filled it.
 */
#include "command_options.h"

#include "messages/user_messages.h"

#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;

// Returns the option that lists name among its names, or null. The pointer points into options, so
// it stays valid only as long as that list does.
const QCommandLineOption* optionNamed(const QList<QCommandLineOption>& options,
                                      const QString& name) {
    for (const QCommandLineOption& option : options) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

// The first thing QCommandLineParser refuses in arguments, read as it reads them (a lone "-" is an
// argument, "--" ends the options, an option's value is the argument after it unless given with
// '='), said for the user; empty when it refuses nothing.
QString faultOf(const QList<QCommandLineOption>& options, const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // Plain arguments and a lone dash are skipped, and checking resumes at the next argument.
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        // For "--pdf=out.pdf", typed is "--pdf" and name is "pdf". For "-x", name is "x".
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        const bool longName = typed.startsWith(QLatin1String("--"));
        const QString name = typed.mid(longName ? 2 : 1);
        // A single dash gives one-letter options, which no command has.
        const QCommandLineOption* option =
            longName || name.size() == 1 ? optionNamed(options, name) : nullptr;
        if (option == nullptr)
            return userMessage(UserMessage::UnknownOption, {typed});
        // An option takes a value exactly when it was built with a value name, as valueOption
        // does.
        const bool takesValue = !option->valueName().isEmpty();
        if (argument.contains(QLatin1Char('='))) {
            if (!takesValue)
                return userMessage(UserMessage::OptionTakesNoValue, {typed});
        } else if (takesValue) {
            if (i + 1 == arguments.size())
                return userMessage(UserMessage::OptionNeedsValue, {typed});
            // The next argument is this option's value even when it starts with a dash, so it is
            // skipped rather than checked as an option.
            ++i;
        }
    }
    return {};
}

} // namespace

void wrongCall(const QString& fault) {
    throw std::invalid_argument(userMessage(UserMessage::WrongCall, {fault}).toStdString());
}

QCommandLineOption valueOption(const char* name, const char* valueName,
                               const QString& defaultValue) {
    return QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName),
                              defaultValue);
}

QCommandLineOption switchOption(const char* name) {
    return QCommandLineOption(QString::fromLatin1(name));
}

void parseOptions(QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                  const QStringList& arguments) {
    const QString fault = faultOf(options, arguments);
    if (!fault.isEmpty())
        wrongCall(fault);
    // The options are added only after the check, so a parser left behind by a wrong call stays
    // empty.
    parser.addOptions(options);
    // The program's name comes first, as QCoreApplication::arguments() gives it.
    if (!parser.parse(QStringList{QStringLiteral("r10ph")} + arguments))
        throw std::logic_error("options read apart from QCommandLineParser: " +
                               parser.errorText().toStdString());
}

void rejectPositionalArguments(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        wrongCall(
            userMessage(UserMessage::UnexpectedArgument, {parser.positionalArguments().first()}));
}

// Names are checked in the order given, and the first missing one is reported with its "--"
// prefix.
void requireOptions(const QCommandLineParser& parser, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!parser.isSet(QLatin1String(name)))
            wrongCall(userMessage(UserMessage::MissingOption,
                                  {QStringLiteral("--") + QLatin1String(name)}));
    }
}
