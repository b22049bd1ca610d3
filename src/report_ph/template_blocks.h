// The blocks of the ppRelatorio template, one declaration function per block, and their styles.
#pragma once

#include "engine/report.h"

namespace report_ph::layout {

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kLightGrey = qRgb(238, 238, 238);

// A text style of the layout tables: Arial of `size` points.
engine::TextStyle text(double size, engine::Align align = engine::Align::Left, bool bold = false);
engine::TextStyle boldText(double size, engine::Align align = engine::Align::Left);
// A filled box: the fill, with a thin outline of `pen` (black unless the table says otherwise).
engine::ShapeStyle filledBox(QRgb fill, QRgb pen = engine::kBlack);
// A frame without fill.
engine::ShapeStyle openFrame();
// A vertical line along the left edge of its box.
engine::Line& verticalLine(engine::ElementContainer& band, const QString& name, engine::Rect box);

// Page header ppHeaderBand1.
void declarePageHeader(engine::Report& report);
// Group ppGroup1 on ID_CAMARA with its header ppGroupHeaderBand1 and the lot list ppSubReport2.
void declareChamberGroup(engine::Report& report, engine::DataSource& lots);
// Lays out the lot list ppChildReport2 for lot numbers of up to `digits` digits: the designed
// seven columns up to three digits, fewer and wider columns for longer numbers.
void fitLotColumns(engine::ChildReport& lotList, int digits);
// Detail ppDetailBand1 holding the readings table ppSubReport3.
void declareReadings(engine::Report& report, engine::DataSource& readings);
// Group footer ppGroupFooterBand1: chamber totals ppSubReport1 and chamber legend ppSubReport4.
void declareChamberTotals(engine::Report& report, engine::DataSource& totals,
                          engine::DataSource& legend);
// Summary ppSummaryBand1: grand total ppSubReport6, general legend ppSubReport7, the
// disqualification reasons ppSubReport5 and the whole filter lists ppSubReportFiltros (hidden
// unless the print-time logic shows it; its child report reads `noRecords`).
void declareFinalPart(engine::Report& report, engine::DataSource& grandTotal,
                      engine::DataSource& generalLegend, engine::DataSource& reasons,
                      engine::DataSource& noRecords);
// Page footer ppFooterBand1 with the signature block ppRegion1.
void declarePageFooter(engine::Report& report);

} // namespace report_ph::layout
