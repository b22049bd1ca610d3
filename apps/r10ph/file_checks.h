// What the command line's file arguments really are, checked before any work is done.
#pragma once

#include <QString>
#include <QStringList>

// What is at path, for messages: "a folder", "a character device", "a symbolic link to nothing",
// "missing", ...
QString pathKind(const QString& path);

// Raises std::runtime_error unless path is an existing regular file, naming what it is instead.
// what names the file in the message ("The host database").
void requireRegularFile(const QString& path, const QString& what);

// Raises std::runtime_error unless a PDF can be written at path: a new file in an existing
// folder, or over an existing regular file, that is not one of protectedFiles (compared as files,
// so another name or a link to one of them is refused too) and that can actually be created there.
void requirePdfTarget(const QString& path, const QStringList& protectedFiles);
