// Lays out and writes a synthetic 6,000-reading two-column report (about 120 A4 landscape pages)
// and prints the pages per second, the PDF size and the peak memory.
#include "engine/data_source.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "generated_rows.h"
#include "process_usage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Rows of generated readings: lot, sequence, side, destination, ear tag, pH, verdict, codes.
class Readings : public benchsupport::GeneratedRows {
public:
    using GeneratedRows::GeneratedRows;

protected:
    // Each field is derived from the row index. For row 85: LOTE is 100+85/40=102, SEQUENCIAL is
    // 85/2+1=43, BANDA is B (odd row), PROCEDENCIA is SIF1 (85%7), VALOR_PH is 5.4+25/100=5.65,
    // and STATUS is the conforming text because 85%11 is 8. The lot changes every 40 rows, and
    // rows 2k and 2k+1 share a sequence number.
    QVariant value(const QString& name, int row) const override {
        if (name == QLatin1String("LOTE"))
            return 100 + row / 40;
        if (name == QLatin1String("SEQUENCIAL"))
            return row / 2 + 1;
        if (name == QLatin1String("BANDA"))
            return row % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B");
        if (name == QLatin1String("PROCEDENCIA"))
            return QStringLiteral("SIF%1").arg(row % 7);
        // The value is padded to six digits after 1050. For row 3: 3*7919=23757, which gives
        // 1050023757.
        if (name == QLatin1String("NUMERO_DIA"))
            return QStringLiteral("1050%1").arg(row * 7919 % 1000000, 6, 10, QLatin1Char('0'));
        if (name == QLatin1String("VALOR_PH"))
            return 5.4 + (row % 30) / 100.0;
        if (name == QLatin1String("STATUS"))
            return row % 11 == 0 ? QStringLiteral("Não conforme para exportação")
                                 : QStringLiteral("Conforme para todos os mercados");
        // Non-empty only on the same rows (0, 11, 22, …) that get the non-conforming STATUS.
        if (name == QLatin1String("ANOMALIAS"))
            return row % 11 == 0 ? QStringLiteral("12, 15") : QString();
        // Any other field name gives a null value.
        return {};
    }
};

// A single master record, so the chamber group, its header and the detail band holding the
// readings table appear once.
class OneRecord : public benchsupport::GeneratedRows {
public:
    OneRecord() : GeneratedRows(1) {}

protected:
    // The row index is ignored because there is only one row.
    QVariant value(const QString& name, int) const override {
        return name == QLatin1String("CAMARA") ? QVariant(QStringLiteral("Câmara 01")) : QVariant();
    }
};

// Left and width are in millimetres. heading is the column caption and field is the readings field
// shown in the column.
struct Column {
    double left;
    double width;
    const char* heading;
    const char* field;
    engine::Align align;
};

const Column kColumns[] = {
    {0.0, 6.9, "Lote", "LOTE", engine::Align::Right},
    {6.6, 8.2, "Seq.", "SEQUENCIAL", engine::Align::Center},
    {14.6, 8.7, "Banda", "BANDA", engine::Align::Center},
    {23.0, 15.9, "Habilitação", "PROCEDENCIA", engine::Align::Center},
    {38.6, 22.1, "SISBOV", "NUMERO_DIA", engine::Align::Center},
    {60.5, 8.5, "pH", "VALOR_PH", engine::Align::Right},
    {68.5, 55.8, "Conforme Para", "STATUS", engine::Align::Center},
    {124.1, 19.6, "Motivo", "ANOMALIAS", engine::Align::Center},
};

// The master source drives the page header, the group on CAMARA and the detail band. The detail's
// subreport has its own source, readings, laid out in two columns filled top to bottom, then a
// page footer with a rule, print time and page description.
void declare(engine::Report& report, engine::DataSource& master, engine::DataSource& readings) {
    report.setDataSource(&master);
    engine::Band& header = report.pageHeader("pageHeader", engine::mm(47.6));
    header.addLabel("title", engine::mmRect(186.3, 11.1, 97.4, 5.8), "Registro de pH",
                    engine::textStyle(engine::boldFont(14)).right());
    header.addShape("filters", engine::mmRect(0, 17.7, 284.3, 29.9));
    engine::Group& group = report.addGroup("chamber", "CAMARA");
    engine::Band& groupHeader = group.header("groupHeader", engine::mm(21.7));
    groupHeader.addShape("groupFrame", engine::mmRect(0, 0, 284.3, 21.7)).stretchWithBand = true;
    groupHeader.addDataText("chamberName", engine::mmRect(17.5, 0.8, 79.4, 3.7), "CAMARA",
                            engine::textStyle(engine::boldFont(9)));
    engine::Band& detail = report.detail("detail", engine::mm(3.7));
    engine::SubReport& table =
        detail.addSubReport("readings", engine::mmRect(0, 0, 197.4, 3.7), "readingsReport");
    table.keepTogether = true;
    engine::ChildReport& child = table.report();
    child.setDataSource(&readings);
    child.columns = {
        2, engine::mm(144.7), {0, engine::mm(142.7)}, engine::ColumnOrder::TopToBottom};
    engine::Band& columnHeader = child.columnHeader("columnHeader", engine::mm(7.1));
    engine::Band& row = child.detail("row", engine::mm(3.7));
    int number = 0;
    // Each column adds a header frame, a heading, a row frame and a data text, named with suffixes
    // 1 to 8 so names stay unique within each band. The texts sit 0.5 mm inside their frames on
    // both sides, hence width minus 1.
    for (const Column& column : kColumns) {
        const QString suffix = QString::number(++number);
        columnHeader.addShape("headerFrame" + suffix,
                              engine::mmRect(column.left, 0, column.width, 7.1));
        columnHeader.addLabel("heading" + suffix,
                              engine::mmRect(column.left + 0.5, 3.7, column.width - 1, 2.9),
                              column.heading, engine::textStyle(engine::boldFont(7)).centred());
        row.addShape("rowFrame" + suffix, engine::mmRect(column.left, 0, column.width, 3.2));
        engine::TextStyle style = engine::textStyle(engine::plainFont(6));
        style.align = column.align;
        auto& text = row.addDataText("field" + suffix,
                                     engine::mmRect(column.left + 0.5, 0.3, column.width - 1, 2.9),
                                     column.field, style);
        // Only pH gets a format: two decimals.
        if (QLatin1String(column.field) == QLatin1String("VALOR_PH"))
            text.displayFormat = QStringLiteral("#,0.00;-#,0.00");
    }
    engine::Band& footer = report.pageFooter("pageFooter", engine::mm(22.5));
    footer.addLine("rule", engine::mmRect(0, 19.1, 284.3, 0.8));
    footer.addSystemValue("printed", engine::mmRect(234.4, 19.3, 14.3, 3.7),
                          engine::SystemValueKind::PrintDateTime);
    footer.addSystemValue("pages", engine::mmRect(258.6, 19.3, 25, 3.2),
                          engine::SystemValueKind::PageNumberDescription);
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is set, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The first argument gives the row count; a non-numeric value becomes 0.
    const int rows = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 6000;
    OneRecord master;
    Readings readings(rows);
    engine::Report report("benchmark");
    declare(report, master, readings);
    report.locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    // Peak memory before the run, printed next to the final peak.
    const double before = bench_support::peakMebibytes();

    const double cpuBefore = bench_support::processorSeconds();
    QElapsedTimer timer;
    timer.start();
    const engine::PageModel model = report.run();
    // restart returns the layout time and restarts the timer, so pdfMs covers writePdf alone.
    const qint64 layoutMs = timer.restart();
    // Usage: engine_bench [rows] [pdf file to keep]
    QTemporaryDir folder;
    // Without a second argument the PDF goes into the temporary folder, which is removed when main
    // returns.
    const QString path =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : folder.filePath(QStringLiteral("bench.pdf"));
    engine::writePdf(model, path);
    const qint64 pdfMs = timer.elapsed();
    // Processor time covers layout and PDF together.
    const double cpuMs = (bench_support::processorSeconds() - cpuBefore) * 1000.0;

    // Pages per second use the wall-clock sum of the two phases.
    const double seconds = static_cast<double>(layoutMs + pdfMs) / 1000.0;
    std::printf("rows %d, pages %d\n", rows, model.pageCount());
    std::printf("layout %lld ms, pdf %lld ms, %.0f pages per second\n",
                static_cast<long long>(layoutMs), static_cast<long long>(pdfMs),
                model.pageCount() / seconds);
    std::printf("processor time %.0f ms, %.0f pages per processor second\n", cpuMs,
                model.pageCount() / (cpuMs / 1000.0));
    // Divides by 1,048,576 bytes, so the size is in MiB.
    std::printf("pdf size %.2f MB\n", static_cast<double>(QFileInfo(path).size()) / 1048576.0);
    // The final peak includes the layout and the PDF writing.
    std::printf("peak memory %.1f MB (%.1f MB before the run)\n", bench_support::peakMebibytes(),
                before);
    return 0;
}
