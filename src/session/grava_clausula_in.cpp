/*
 * Writes values into the staging table under a key. Each value's Qt type picks the NUMERO, DATA or
 * CARACTER column, and gravaClausulaInText builds the insert for that column. A single value is
 * sent in one execution. A list is first checked for one common column and then sent as a batch,
 * with the key bound once.
 */
#include "session/grava_clausula_in.h"

#include "session/database_error.h"
#include "session/sql_query.h"

namespace session {
QString gravaClausulaInText(StagingColumn column) {
    QString text = QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN ( CHAVE , \n");
    switch (column) {
    case StagingColumn::Numero:
        text += QStringLiteral("NUMERO ) \n");
        break;
    case StagingColumn::Data:
        text += QStringLiteral("DATA )\n");
        break;
    case StagingColumn::Caracter:
        text += QStringLiteral("CARACTER ) \n");
        break;
    }
    return text + QStringLiteral("VALUES ( :CHAVE , :DADOS )");
}

StagingColumn stagingColumnFor(const QVariant& value) {
    if (!value.isNull()) {
        switch (value.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
            return StagingColumn::Numero;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return StagingColumn::Data;
        case QMetaType::QString:
            return StagingColumn::Caracter;
        default:
            break;
        }
    }
    throw ModuleError("Tipo de dado inválido!");
}

void GravaClausulaIn(DBXConnection& connection, int chave, const QVariant& value) {
    SqlQuery query(connection, gravaClausulaInText(stagingColumnFor(value)));
    query.bind(QStringLiteral("CHAVE"), chave);
    query.bind(QStringLiteral("DADOS"), value);
    query.exec();
}

void GravaClausulaInLista(DBXConnection& connection, int chave, const QVariantList& values) {
    // Returning early keeps values.first() from being called on an empty list.
    if (values.isEmpty())
        return;
    // The first value fixes the column, and every value is checked before the query is built. So a
    // mixed list, e.g. an int followed by a QString, raises ProgramError with no row written.
    const StagingColumn column = stagingColumnFor(values.first());
    for (const QVariant& value : values) {
        if (stagingColumnFor(value) != column)
            throw ProgramError("All values of a staged list must go to the same column of "
                               "KELMO.CLAUSULA_IN (NUMERO, DATA or CARACTER).");
    }
    SqlQuery query(connection, gravaClausulaInText(column));
    query.bind(QStringLiteral("CHAVE"), chave);
    query.bindList(QStringLiteral("DADOS"), values);
    query.execBatch();
}

} // namespace session
