// GravaClausulaIn: writes values under a key of the staging table KELMO.CLAUSULA_IN.
#pragma once

#include <QVariant>

namespace session {

class DBXConnection;

// The column a value goes to: short, int, float, double and uchar to NUMERO; QDateTime and QDate
// to DATA; QString to CARACTER. Anything else (qlonglong, bool, an invalid or a null value...)
// raises ModuleError "Tipo de dado inválido!" before anything is sent.
enum class StagingColumn { Numero, Data, Caracter };
StagingColumn stagingColumnFor(const QVariant& value);

// The insert of one value into column, parameters CHAVE and DADOS.
QString gravaClausulaInText(StagingColumn column);

// One row holding chave and value in its column.
void GravaClausulaIn(DBXConnection& connection, int chave, const QVariant& value);

// Rows for a whole list in one statement (a batch). Every value must go to the same column; the
// list is checked whole before anything is sent. An empty list sends nothing.
void GravaClausulaInLista(DBXConnection& connection, int chave, const QVariantList& values);

} // namespace session
