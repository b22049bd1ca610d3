// The multi-selection search the report window's list fields open. The window is given one: the
// module's dialog F_PesquisaGlobal7Report, or a stand-in of a test.
#pragma once

#include "forms/pesquisa_global7_report.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace report_ph {

class MultiSelectionSearch {
public:
    virtual ~MultiSelectionSearch() = default;
    // Offers the rows of search.Sql, its parameters bound from search.Parametros; the values the
    // user chose, or nothing when the user cancelled.
    virtual std::optional<QStringList> Open(const forms::TParametrosPesquisa& search) = 0;
};

// The module's dialog, looked up at every search: a window may outlive it, and its searches then
// fail with a message.
std::unique_ptr<MultiSelectionSearch> moduleMultiSelectionSearch();

} // namespace report_ph
