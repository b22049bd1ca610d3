// The searches of the report window's list fields: the glyph buttons and F3.
#include "report_ph/report_window.h"

namespace report_ph {

void TF_RMapaRegistroPHV6::b_pesquisaDestinoClick(QObject*) {}

void TF_RMapaRegistroPHV6::btnLoteClick(QObject*) {}

void TF_RMapaRegistroPHV6::btnCamaraClick(QObject*) {}

void TF_RMapaRegistroPHV6::edtDestinosKeyDown(QObject*, int, Qt::KeyboardModifiers) {}

void TF_RMapaRegistroPHV6::edtLoteKeyDown(QObject*, int, Qt::KeyboardModifiers) {}

} // namespace report_ph
