// Staging a list field of the report window under a key of KELMO.CLAUSULA_IN.
#pragma once

#include <QString>
#include <QVariantList>

namespace session {
class DBXConnection;
}

namespace report_ph {

enum class ListValueKind { Integer, Text };

// Clears the key, then stages every value of the field (integers to NUMERO, texts to CARACTER,
// as typed) and returns them. A line that is not an integer stops the staging: the values before
// it stay staged and the conversion error is raised.
QVariantList stageListField(session::DBXConnection& connection, int key, const QString& field,
                            ListValueKind kind);

} // namespace report_ph
