/*
 * Holds the two module-wide search dialogs in file-level pointers. createSearchDialogs builds both
 * on one connection once a QApplication exists, and the accessors return them. freeSearchDialogs
 * deletes them, after which the accessors return null.
 */
#include "forms/search_dialogs.h"

#include "forms/pesquisa_global7.h"
#include "forms/pesquisa_global7_report.h"
#include "session/database_error.h"

#include <QApplication>
#include <utility>

namespace forms {

namespace {

// Plain pointers: the instances are freed by LibExit, never by destructors at process exit.
TF_PesquisaGlobal7* searchDialog = nullptr;
TF_PesquisaGlobal7Report* multiSearchDialog = nullptr;

} // namespace

TF_PesquisaGlobal7* F_PesquisaGlobal7() {
    return searchDialog;
}

TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report() {
    return multiSearchDialog;
}

void createSearchDialogs(session::DBXConnection& connection) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw session::ProgramError("The search dialogs need a widget application (QApplication); "
                                    "none was created.");
    // A second creation is refused, so an earlier pair is neither replaced nor lost.
    if (searchDialog != nullptr || multiSearchDialog != nullptr)
        throw session::ProgramError("The search dialogs exist already; none was created.");
    searchDialog = new TF_PesquisaGlobal7(connection);
    multiSearchDialog = new TF_PesquisaGlobal7Report(connection);
}

void freeSearchDialogs() {
    // std::exchange nulls the pointer before the delete runs, so a second call deletes null and
    // does nothing.
    delete std::exchange(searchDialog, nullptr);
    delete std::exchange(multiSearchDialog, nullptr);
}

} // namespace forms
