// Reads the readings exported by `r10ph data --csv` and groups them by chamber opening, in the
// order the export lists them.
import { readFileSync } from 'node:fs';

// RFC 4180 fields: quoted ones may hold commas, doubled quotes and line breaks.
function parseCsv(text) {
    const rows = [];
    let row = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < text.length; i++) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') {
                field += '"';
                i++;
            } else if (c === '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c === '"') {
            quoted = true;
        } else if (c === ',') {
            row.push(field);
            field = '';
        } else if (c === '\n') {
            row.push(field.replace(/\r$/, ''));
            rows.push(row);
            row = [];
            field = '';
        } else {
            field += c;
        }
    }
    if (field !== '' || row.length > 0) {
        row.push(field);
        rows.push(row);
    }
    return rows;
}

// One object per reading, keyed by the export's column names.
export function readReadings(path) {
    const [header, ...rows] = parseCsv(readFileSync(path, 'utf8'));
    return rows.map((cells) => Object.fromEntries(header.map((name, i) => [name, cells[i] ?? ''])));
}

// [{ title, readings }] per chamber opening; a chamber opened twice on the day gets two sections.
export function chamberSections(readings) {
    const sections = [];
    for (const reading of readings) {
        const last = sections[sections.length - 1];
        if (last && last.opening === reading.ID_HISTORICO_ABERTURA_CAMARA) {
            last.readings.push(reading);
        } else {
            sections.push({
                opening: reading.ID_HISTORICO_ABERTURA_CAMARA,
                title: `Câmara: ${reading.DESCRICAO_CAMARA}`,
                readings: [reading],
            });
        }
    }
    return sections;
}

// The readings table's columns as the R10 prints them: heading, width in points, cell text.
export const readingColumns = [
    { heading: 'Lote', width: 30, text: (r) => r.LOTE },
    { heading: 'Seq.', width: 28, text: (r) => r.SEQUENCIAL },
    { heading: 'Banda', width: 26, text: (r) => r.BANDA },
    { heading: 'Habilitação', width: 44, text: (r) => r.PROCEDENCIA },
    { heading: 'SISBOV', width: 58, text: (r) => r.NUMERO_DIA },
    { heading: 'pH', width: 28, text: (r) => Number(r.VALOR_PH).toFixed(2).replace('.', ',') },
    { heading: 'Conforme Para', width: 122, text: (r) => r.STATUS },
    { heading: 'Motivo\nDesclassificação', width: 60, text: (r) => r.ANOMALIAS },
];

// The R10 marks a reading with an anomaly by filling its "Conforme Para" cell.
export const hasAnomaly = (reading) => reading.ANOMALIAS !== '';
