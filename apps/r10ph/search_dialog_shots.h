// The pictures of the two search dialogs for `r10ph screenshot`, on the host database's data.
#pragma once

#include <QString>

namespace session {
class DBXConnection;
}

// F_PesquisaGlobal7 on the chambers, with the search panel.
void shootSearchDialog(session::DBXConnection& connection, const QString& path);
// F_PesquisaGlobal7Report on the destination search, inactive rows shown and two rows ticked.
void shootMultiSearchDialog(session::DBXConnection& connection, const QString& path);
