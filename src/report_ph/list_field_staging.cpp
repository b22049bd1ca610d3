#include "report_ph/list_field_staging.h"

#include "report_ph/list_field.h"
#include "session/database_error.h"
#include "session/grava_clausula_in.h"
#include "session/limpa_clausula_in.h"

#include <optional>

namespace report_ph {

QVariantList stageListField(session::DBXConnection& connection, int key, const QString& field,
                            ListValueKind kind) {
    session::LimpaClausulaIn(connection, key);
    QVariantList values;
    std::optional<session::ModuleError> conversionError;
    if (kind == ListValueKind::Text) {
        for (const QString& value : listFieldValues(field))
            values.append(value);
    } else {
        QList<int> numbers;
        try {
            listFieldIntegers(field, &numbers);
        } catch (const session::ModuleError& error) {
            conversionError = error;
        }
        for (int number : numbers)
            values.append(number);
    }
    session::GravaClausulaInLista(connection, key, values);
    if (conversionError)
        throw *conversionError;
    return values;
}

} // namespace report_ph
