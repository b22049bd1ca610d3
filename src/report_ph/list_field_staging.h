// Staging a list field of the report window under a key of KELMO.CLAUSULA_IN.
#pragma once

#include "session/database_error.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace session {
class DBXConnection;
}

namespace report_ph {

enum class ListValueKind { Integer, Text };

// What a list field left staged under its key: the values (integers or texts as typed) and, when
// a line that is not an integer stopped the staging, its conversion error.
struct StagedListField {
    QVariantList values;
    std::optional<session::ModuleError> conversionError;
};

// Clears the key, then stages every value of the field (integers to NUMERO, texts to CARACTER)
// with one statement. A line that is not an integer stops the staging: the values before it stay
// staged and its error is returned with them, for the caller to raise once it has kept what it
// needs. Database errors are raised.
StagedListField stageListFieldValues(session::DBXConnection& connection, int key,
                                     const QString& field, ListValueKind kind);

// The same, raising the conversion error of a bad line once the values before it are staged.
void stageListField(session::DBXConnection& connection, int key, const QString& field,
                    ListValueKind kind);

} // namespace report_ph
