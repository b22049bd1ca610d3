// What the command line's file arguments really are, checked before any work is done.
#pragma once

#include "engine/output_file.h"

#include <QString>
#include <QStringList>
#include <memory>

// What is at path, for messages: "a folder", "a character device", "a symbolic link to nothing",
// "missing", ...
QString pathKind(const QString& path);

// Raises std::runtime_error unless path is an existing regular file, naming what it is instead.
// what names the file in the message ("The host database").
void requireRegularFile(const QString& path, const QString& what);

// Raises std::runtime_error unless a PDF can be written at path: a new file in an existing
// folder, or over an existing regular file (not a link), that is not one of protectedFiles
// (compared as files, so another name of one of them is refused too) and that can actually be
// created there. The target returned is what the run writes to: its folder stays open from here,
// and a change of folder or file before the write is refused then.
std::unique_ptr<engine::OutputFile> requirePdfTarget(const QString& path,
                                                     const QStringList& protectedFiles);
