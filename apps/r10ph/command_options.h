// How a command reads its options: a wrong call is refused with the user's message, before any
// work is done.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Raises std::invalid_argument: the command was called wrongly. `fault` says how; the message adds
// that nothing was done.
[[noreturn]] void wrongCall(const QString& fault);

// An option that takes a value (shown as valueName in messages) and one that takes none.
QCommandLineOption valueOption(const char* name, const char* valueName,
                               const QString& defaultValue = {});
QCommandLineOption switchOption(const char* name);

// Parses arguments (after the command's name) against options: an unknown option, an option
// without its value and a value given to a switch are wrong calls.
void parseOptions(QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                  const QStringList& arguments);

// Wrong calls unless the parser found no positional argument and every option of `names`.
void rejectPositionalArguments(const QCommandLineParser& parser);
void requireOptions(const QCommandLineParser& parser, std::initializer_list<const char*> names);
