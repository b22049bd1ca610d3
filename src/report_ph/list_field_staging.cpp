/*
 * Stages a list field in three steps: clear the key, convert the lines, write them in one batch; a
 * conversion error is held back until the batch is written.
 */
#include "report_ph/list_field_staging.h"

#include "report_ph/list_field.h"
#include "session/grava_clausula_in.h"
#include "session/limpa_clausula_in.h"

namespace report_ph {

StagedListField stageListFieldValues(session::DBXConnection& connection, int key,
                                     const QString& field, ListValueKind kind) {
    // Clearing first keeps an earlier staging under the same key from mixing in.
    session::LimpaClausulaIn(connection, key);
    StagedListField staged;
    if (kind == ListValueKind::Text) {
        for (const QString& value : listFieldValues(field))
            staged.values.append(value);
    } else {
        QList<int> numbers;
        try {
            listFieldIntegers(field, &numbers);
        } catch (const session::ModuleError& error) {
            staged.conversionError = error;
        }
        // numbers holds the values converted before a bad line, so those are staged even when the
        // catch ran.
        for (int number : numbers)
            staged.values.append(number);
    }
    session::GravaClausulaInLista(connection, key, staged.values);
    return staged;
}

void stageListField(session::DBXConnection& connection, int key, const QString& field,
                    ListValueKind kind) {
    const StagedListField staged = stageListFieldValues(connection, key, field, kind);
    if (staged.conversionError)
        throw *staged.conversionError;
}

} // namespace report_ph
