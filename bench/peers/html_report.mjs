// Writes a day's pH readings as one HTML page for headless Chromium to print, as a team picking
// HTML would: the title and filter lines and "Página N de M" in the CSS page margins, a section
// per chamber opening starting on a new page, the readings table flowing through two columns
// (its heading row repeated in each).
// Usage: node html_report.mjs READINGS.csv OUT.html LINE DD/MM/YYYY
import { writeFileSync } from 'node:fs';
import { chamberSections, hasAnomaly, readingColumns, readReadings } from './readings_csv.mjs';

const [csvPath, htmlPath, line, date] = process.argv.slice(2);
if (!date) {
    console.error('uso: node html_report.mjs LEITURAS.csv SAIDA.html LINHA DD/MM/AAAA');
    process.exit(2);
}

const escapeHtml = (text) =>
    text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
// A CSS string; "<" escaped too, so that no value can close the style element.
const cssString = (text) =>
    `"${text.replace(/[\\"]/g, '\\$&').replace(/</g, '\\3C ').replace(/\n/g, '\\A ')}"`;

const filters = [
    `Linha Produção: ${line}`,
    `Data do Abate: ${date}`,
    'Habilitação: <Todas>',
    'Lote: <Todas>',
    'Câmara: <Todas>',
    'Situação: Todas',
].join('\n');

const style = `
@page {
    size: A4 landscape;
    margin: 30mm 6.35mm 10mm;
    @top-left { content: ${cssString(filters)}; white-space: pre; font: 7pt/1.3 'Liberation Sans', sans-serif; vertical-align: bottom; }
    @top-right { content: "Registro de pH em Meias Carcaças"; font: bold 14pt 'Liberation Sans', sans-serif; vertical-align: top; padding-top: 6.35mm; }
    @bottom-right { content: "Página " counter(page) " de " counter(pages); font: 7pt 'Liberation Sans', sans-serif; }
}
body { margin: 0; font: 6pt 'Liberation Sans', sans-serif; }
section + section { break-before: page; }
h2 { margin: 0 0 2mm; padding: 1mm; font-size: 9pt; background: #d9d9d9; display: flex; justify-content: space-between; }
.pairs { column-count: 2; column-gap: 10pt; }
table { border-collapse: collapse; table-layout: fixed; }
thead { display: table-header-group; }
th { background: #eee; height: 16pt; }
th, td { border: 0.4pt solid #000; padding: 0 1pt; text-align: center; white-space: pre; overflow: hidden; text-overflow: ellipsis; }
td { height: 10pt; }
td.anomaly { background: #e00000; color: #fff; }
`;

const widths = readingColumns.map((column) => `<col style="width: ${column.width}pt">`).join('');
const headings = readingColumns.map((column) => `<th>${escapeHtml(column.heading)}</th>`).join('');
const anomalyColumn = readingColumns.findIndex((column) => column.heading === 'Conforme Para');

function readingRow(reading) {
    const cells = readingColumns.map((column, i) => {
        const marked = i === anomalyColumn && hasAnomaly(reading);
        return `<td${marked ? ' class="anomaly"' : ''}>${escapeHtml(column.text(reading))}</td>`;
    });
    return `<tr>${cells.join('')}</tr>`;
}

const parts = [
    '<!doctype html><html lang="pt-BR"><head><meta charset="utf-8">',
    `<title>${escapeHtml(`Registro de pH em Meias Carcaças – ${line} – ${date}`)}</title>`,
    `<style>${style}</style></head><body>`,
];
for (const section of chamberSections(readReadings(csvPath))) {
    parts.push(
        `<section><h2><span>${escapeHtml(section.title)}</span><span>${section.readings.length} leituras</span></h2>`,
        `<div class="pairs"><table><colgroup>${widths}</colgroup><thead><tr>${headings}</tr></thead><tbody>`,
        ...section.readings.map(readingRow),
        '</tbody></table></div></section>',
    );
}
parts.push('</body></html>');
writeFileSync(htmlPath, parts.join('\n'));
