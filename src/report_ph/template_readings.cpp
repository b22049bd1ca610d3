// The readings table ppSubReport3: two columns of eight cells per reading, with their headings.
#include "report_ph/template_blocks.h"

namespace report_ph::layout {

using engine::Align;
using engine::mm;
using engine::mmRect;

namespace {

// What a row cell does besides showing its field.
enum CellOption : unsigned {
    PlainCell = 0,
    // Long verdicts and day numbers wrap inside their cell, which grows with them.
    WrapsAndGrows = 1u << 0,
    // The pH with two decimals.
    PhFormat = 1u << 1,
    // The cell sits in the region ppRegionConformePara.
    InConformePara = 1u << 2,
    // A value wider than the cell is drawn smaller, down to kSmallestLotSize: a lot number of
    // the host's six digits fits whole.
    ShrinksToFit = 1u << 3,
};

constexpr double kSmallestLotSize = 4.5;

// One column of the table: its heading cell and its row cell.
struct TableColumn {
    const char* headerFrame;
    double headerLeft;
    double headerWidth;
    const char* heading;
    const char* headingText;
    engine::Rect headingBox;
    Align headingAlign;
    const char* rowFrame;
    double rowLeft;
    double rowWidth;
    const char* field;
    const char* fieldName;
    engine::Rect fieldBox;
    double fieldSize;
    Align fieldAlign;
    unsigned options; // CellOption bits
};

// Column 8 ("Motivo Desclassificação") has a heading of two lines and is added apart; the row
// cell of column 7 sits in the region ppRegionConformePara. Column 8 is 17.5 mm wide, not the
// designer's 19.6 mm, with its field and first heading line narrowed to fit: the second table
// column starts 142.7 mm in, and the designer's width took it 2.1 mm past the right margin and
// the header frames; now it ends on them, at 284.3 mm.
const TableColumn kColumns[] = {
    {"ppShape17", 0.0, 6.9, "ppLabel35", "Lote", mmRect(0.8, 3.7, 5.3, 2.9), Align::Right,
     "ppShape21", 0.0, 6.9, "ppDBText27", "LOTE", mmRect(0.5, 0.3, 5.6, 2.9), 6, Align::Right,
     ShrinksToFit},
    {"ppShape1", 6.6, 8.2, "ppLabel4", "Seq.", mmRect(9.0, 3.7, 5.3, 2.9), Align::Right, "ppShape4",
     6.6, 8.2, "ppDBText9", "SEQUENCIAL", mmRect(7.1, 0.3, 7.1, 2.9), 6, Align::Center, PlainCell},
    {"ppShape26", 14.6, 8.7, "ppLabel30", "Banda", mmRect(15.1, 3.7, 7.7, 2.9), Align::Center,
     "ppShape27", 14.6, 8.7, "ppDBText23", "BANDA", mmRect(15.2, 0.3, 7.4, 2.9), 6, Align::Center,
     PlainCell},
    {"ppShape24", 23.0, 15.9, "ppLabel28", "Habilitação", mmRect(24.2, 3.7, 13.5, 2.9),
     Align::Center, "ppShape25", 23.0, 15.9, "ppDBText22", "PROCEDENCIA",
     mmRect(24.5, 0.3, 13.0, 2.9), 6, Align::Center, PlainCell},
    {"ppShape16", 38.6, 22.0, "ppLabel36", "SISBOV", mmRect(44.4, 3.7, 9.3, 2.9), Align::Center,
     "ppShape20", 38.6, 22.1, "ppDBText26", "NUMERO_DIA", mmRect(39.3, 0.3, 19.6, 2.9), 5,
     Align::Center, WrapsAndGrows},
    {"ppShape15", 60.3, 8.5, "ppLabel37", "pH", mmRect(62.8, 3.7, 3.4, 2.9), Align::Right,
     "ppShape19", 60.5, 8.5, "ppDBText25", "VALOR_PH", mmRect(61.7, 0.3, 6.1, 2.9), 6, Align::Right,
     PhFormat},
    {"ppShape14", 68.5, 55.8, "ppLabel38", "Conforme Para", mmRect(86.5, 3.7, 18.0, 2.9),
     Align::Center, "ppShape18", 68.5, 55.8, "ppDBText24", "STATUS", mmRect(69.5, 0.3, 54.2, 2.9),
     6, Align::Center, WrapsAndGrows | InConformePara},
    {"ppShape2", 124.1, 17.5, nullptr, nullptr, engine::Rect(), Align::Center, "ppShape6", 124.1,
     17.5, "ppDBText11", "ANOMALIAS", mmRect(125.3, 0.3, 16.3, 2.6), 6, Align::Center, PlainCell},
};

constexpr double kHeaderHeight = 7.1;
constexpr double kRowFrameHeight = 3.2;

void declareColumnHeader(engine::ChildReport& child) {
    engine::Band& header =
        child.columnHeader(QStringLiteral("ppColumnHeaderBand2"), mm(kHeaderHeight));
    for (const TableColumn& column : kColumns) {
        header.addShape(QString::fromLatin1(column.headerFrame),
                        mmRect(column.headerLeft, 0.0, column.headerWidth, kHeaderHeight));
        if (column.heading != nullptr)
            header.addLabel(QString::fromLatin1(column.heading), column.headingBox,
                            QString::fromUtf8(column.headingText),
                            boldText(7, column.headingAlign));
    }
    // "Motivo Desclassificação", hyphenated over two lines.
    header.addLabel(QStringLiteral("ppLabel40"), mmRect(125.1, 1.1, 16.3, 3.2),
                    QStringLiteral("Motivo Descla-"), text(7, Align::Center));
    header.addLabel(QStringLiteral("ppLabel15"), mmRect(125.1, 3.7, 11.4, 3.2),
                    QStringLiteral("ssificação"), text(7, Align::Center));
}

void addRowCell(engine::ElementContainer& container, const TableColumn& column) {
    container
        .addShape(QString::fromLatin1(column.rowFrame),
                  mmRect(column.rowLeft, 0.0, column.rowWidth, kRowFrameHeight))
        .stretchWithBand = true;
    engine::TextStyle style = text(column.fieldSize, column.fieldAlign);
    if (column.options & WrapsAndGrows)
        style = style.wrapped();
    if (column.options & ShrinksToFit)
        style = style.shrinksTo(kSmallestLotSize);
    engine::DataText& value =
        container.addDataText(QString::fromLatin1(column.field), column.fieldBox,
                              QString::fromLatin1(column.fieldName), style);
    if (column.options & PhFormat)
        value.displayFormat = QStringLiteral("#,0.00;-#,0.00");
}

void declareRow(engine::ChildReport& child) {
    engine::Band& row = child.detail(QStringLiteral("ppDetailBand5"), mm(3.7));
    for (const TableColumn& column : kColumns) {
        if (column.options & InConformePara) {
            engine::Region& region =
                row.addRegion(QStringLiteral("ppRegionConformePara"), mmRect(68.7, 0.0, 55.8, 3.7));
            addRowCell(region, column);
            continue;
        }
        addRowCell(row, column);
    }
}

} // namespace

void declareReadings(engine::Report& report, engine::DataSource& readings) {
    engine::Band& detail = report.detail(QStringLiteral("ppDetailBand1"), mm(3.7));
    detail.maxPerPage = 30;
    engine::SubReport& table =
        detail.addSubReport(QStringLiteral("ppSubReport3"), mmRect(0.0, 0.0, 197.4, 3.7),
                            QStringLiteral("ppChildReport3"));
    table.keepTogether = true;
    engine::ChildReport& child = table.report();
    child.setDataSource(&readings);
    child.columns.count = 2;
    child.columns.width = mm(144.7);
    child.columns.offsets = {0, mm(142.7)};
    child.columns.order = engine::ColumnOrder::TopToBottom;
    declareColumnHeader(child);
    declareRow(child);
    child.summary(QStringLiteral("ppSummaryBand5"), 0);
}

} // namespace report_ph::layout
