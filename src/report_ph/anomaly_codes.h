// Splitting the anomaly text of a reading ("3,7") into its anomaly codes for the legend.
#pragma once

#include <QString>
#include <QStringList>

namespace report_ph {

// Codes separated by commas; blanks and control characters around a code are dropped and a
// blank inside the text also ends a code; a piece in double quotes is taken whole (a doubled
// quote inside stands for one). A leading comma, two adjacent commas and a comma that ends the
// text each give an empty code.
QStringList splitAnomalyCodes(const QString& text);

} // namespace report_ph
