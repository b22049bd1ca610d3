// The report window's searches: destinations, lots and chambers picked in the multi-selection
// search dialog and appended to the window's list fields.
#pragma once

#include "forms/search_dialog_frame.h"
#include "report_ph/list_field_staging.h"

#include <QString>

class QPlainTextEdit;

namespace report_ph {

class MultiSelectionSearch;

// Staging keys of KELMO.CLAUSULA_IN that leave out the values a field already lists.
enum SearchStagingKey { ChamberSearchKey = 1, DestinationSearchKey = 3, LotSearchKey = 4 };

// Shown when the lot search runs without a slaughter date.
QString lotWithoutDateWarning();

// The searches' query texts (Oracle); their values travel as parameters.
QString destinationSearchText();
QString lotSearchText();     // :codigo_empresa, :data_abate
QString chamberSearchText(); // :codigo_empresa, :data_abate

// One search of a list field: stages the field's current values under key (so the query leaves
// them out), opens the search in multi-selection mode on sql with these parameters and appends
// the chosen values as new last lines of the field. False when the user cancelled. A line that
// is not an integer raises the conversion error before the search opens.
bool searchListField(session::DBXConnection& connection, MultiSelectionSearch& search,
                     QPlainTextEdit* field, int key, ListValueKind kind, const QString& sql,
                     const forms::NamedValues& parameters);

} // namespace report_ph
