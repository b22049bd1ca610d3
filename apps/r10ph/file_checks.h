// What the command line's file arguments really are, checked before any work is done.
#pragma once

#include "engine/output_file.h"

#include <QString>
#include <QStringList>
#include <memory>

// Raises std::runtime_error unless path is an existing, readable regular file, the host database,
// naming what it is instead.
void requireDatabaseFile(const QString& path);

// Raises std::runtime_error unless a PDF can be written at path: a new file in an existing
// folder, or over an existing regular file (not a link), that is not one of protectedFiles
// (compared as files, so another name of one of them is refused too) and that can actually be
// created there (else engine::OutputFileError). The target returned is what the run writes to:
// its folder stays open from here, and a change of folder or file before the write is refused
// then.
std::unique_ptr<engine::OutputFile> requirePdfTarget(const QString& path,
                                                     const QStringList& protectedFiles);
