// Lays out a day's pH readings as a PDF with pdfkit, as a team scripting the report in Node would:
// title and filter lines on every page, a section per chamber opening starting on a new page,
// readings in two column pairs (left pair filled first), "Página N de M" at the foot.
// Usage: node pdfkit_report.mjs READINGS.csv OUT.pdf LINE DD/MM/YYYY
import PDFDocument from 'pdfkit';
import { createWriteStream } from 'node:fs';
import { chamberSections, hasAnomaly, readingColumns, readReadings } from './readings_csv.mjs';

const [csvPath, pdfPath, line, date] = process.argv.slice(2);
if (!date) {
    console.error('uso: node pdfkit_report.mjs LEITURAS.csv SAIDA.pdf LINHA DD/MM/AAAA');
    process.exit(2);
}

const fonts = '/usr/share/fonts/truetype/liberation';
const margin = 18;
const pairGap = 10;
const rowHeight = 10;
const headingRowHeight = 16;
const firstRowTop = 114;
const footerTop = 595.28 - margin - 9;
const rowsPerColumn = Math.floor((footerTop - 6 - firstRowTop) / rowHeight);
const pairWidth = readingColumns.reduce((sum, column) => sum + column.width, 0);

const doc = new PDFDocument({
    size: 'A4',
    layout: 'landscape',
    margin,
    bufferPages: true,
    info: { Title: `Registro de pH em Meias Carcaças – ${line} – ${date}` },
});
doc.registerFont('regular', `${fonts}/LiberationSans-Regular.ttf`);
doc.registerFont('bold', `${fonts}/LiberationSans-Bold.ttf`);
const done = new Promise((resolve, reject) => {
    const out = createWriteStream(pdfPath);
    out.on('finish', resolve).on('error', reject);
    doc.pipe(out);
});

function pageHeader() {
    const right = doc.page.width - margin;
    doc.font('bold').fontSize(14).text('Registro de pH em Meias Carcaças', margin, margin, {
        width: right - margin,
        align: 'right',
    });
    const filters = [
        ['Linha Produção', line],
        ['Data do Abate', date],
        ['Habilitação', '<Todas>'],
        ['Lote', '<Todas>'],
        ['Câmara', '<Todas>'],
        ['Situação', 'Todas'],
    ];
    filters.forEach(([label, value], i) => {
        doc.font('bold').fontSize(7).text(`${label}: `, margin, margin + 4 + 9 * i, { continued: true });
        doc.font('regular').text(value);
    });
    doc.moveTo(margin, 76).lineTo(right, 76).lineWidth(0.5).stroke();
}

function chamberHeading(section, continued) {
    const width = doc.page.width - 2 * margin;
    doc.rect(margin, 80, width, 14).fill('#d9d9d9');
    doc.fillColor('black').font('bold').fontSize(9);
    doc.text(section.title, margin + 4, 83, { lineBreak: false });
    const note = continued ? '(continuação)' : `${section.readings.length} leituras`;
    doc.text(note, margin, 83, { width: width - 4, align: 'right' });
}

function cell(text, x, y, width, height, size) {
    const lines = text.split('\n').length;
    doc.fontSize(size).text(text, x + 1, y + (height - lines * size * 1.15) / 2, {
        width: width - 2,
        height,
        align: 'center',
        ellipsis: true,
    });
}

// One column pair: heading row, the readings, and the grid around them.
function readingsTable(readings, left) {
    const top = firstRowTop - headingRowHeight;
    const bottom = firstRowTop + readings.length * rowHeight;
    doc.rect(left, top, pairWidth, headingRowHeight).fill('#eeeeee').fillColor('black').font('bold');
    let x = left;
    for (const column of readingColumns) {
        cell(column.heading, x, top, column.width, headingRowHeight, 6);
        x += column.width;
    }
    doc.font('regular');
    readings.forEach((reading, row) => {
        const y = firstRowTop + row * rowHeight;
        let x = left;
        for (const column of readingColumns) {
            const marked = column.heading === 'Conforme Para' && hasAnomaly(reading);
            if (marked) doc.rect(x, y, column.width, rowHeight).fill('#e00000').fillColor('white');
            cell(column.text(reading), x, y, column.width, rowHeight, 6);
            if (marked) doc.fillColor('black');
            x += column.width;
        }
    });
    for (let y = top; y <= bottom; y += y === top ? headingRowHeight : rowHeight) {
        doc.moveTo(left, y).lineTo(left + pairWidth, y);
    }
    x = left;
    for (const column of [{ width: 0 }, ...readingColumns]) {
        x += column.width;
        doc.moveTo(x, top).lineTo(x, bottom);
    }
    doc.lineWidth(0.4).stroke();
}

const perPage = 2 * rowsPerColumn;
chamberSections(readReadings(csvPath)).forEach((section, index) => {
    for (let start = 0; start < section.readings.length; start += perPage) {
        if (index > 0 || start > 0) doc.addPage();
        pageHeader();
        chamberHeading(section, start > 0);
        const page = section.readings.slice(start, start + perPage);
        readingsTable(page.slice(0, rowsPerColumn), margin);
        if (page.length > rowsPerColumn) {
            readingsTable(page.slice(rowsPerColumn), margin + pairWidth + pairGap);
        }
    }
});

const { start, count } = doc.bufferedPageRange();
for (let i = start; i < start + count; i++) {
    doc.switchToPage(i);
    doc.font('regular').fontSize(7);
    doc.text(`Página ${i + 1} de ${count}`, margin, footerTop, {
        width: doc.page.width - 2 * margin,
        align: 'right',
    });
}
doc.end();
await done;
