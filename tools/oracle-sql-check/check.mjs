// Parses each statement of `r10ph sql --json` (read from the file given, or standard input) with
// the ANTLR PL/SQL grammar; prints each syntax error with the statement's name, exits 1 on any.
// Before that it makes sure the parser refuses statements known to be malformed, so that a parser
// that accepts everything cannot pass.
import * as antlr from 'antlr4ng';
import { readFileSync } from 'node:fs';
import { PlSqlLexer } from 'dt-sql-parser/dist/lib/plsql/PlSqlLexer.js';
import { PlSqlParser } from 'dt-sql-parser/dist/lib/plsql/PlSqlParser.js';

// This grammar lexes the storage-size letters E, G, H, K, M, P and T as keywords, so it refuses
// them as table aliases, which Oracle allows (they are not reserved). Outside literals and
// comments such a standalone letter is renamed before parsing; nothing else is touched.
function renameSizeLetters(text) {
    let out = '';
    let i = 0;
    while (i < text.length) {
        const rest = text.slice(i);
        const skipped = /^('([^']|'')*'|"[^"]*"|\/\*[\s\S]*?\*\/|--[^\n]*)/.exec(rest);
        if (skipped) {
            out += skipped[0];
            i += skipped[0].length;
            continue;
        }
        const word = /^[A-Za-z0-9_$#]+/.exec(rest);
        if (word) {
            out += /^[EGHKMPT]$/i.test(word[0]) ? word[0] + '_ALIAS' : word[0];
            i += word[0].length;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

function syntaxErrors(original) {
    const text = renameSizeLetters(original);
    const found = [];
    const listener = {
        syntaxError(_recognizer, _symbol, line, column, message) {
            found.push(`${line}:${column + 1} ${message}`);
        },
        reportAmbiguity() {},
        reportAttemptingFullContext() {},
        reportContextSensitivity() {},
    };
    const lexer = new PlSqlLexer(antlr.CharStreams.fromString(text));
    lexer.removeErrorListeners();
    lexer.addErrorListener(listener);
    const parser = new PlSqlParser(new antlr.CommonTokenStream(lexer));
    parser.removeErrorListeners();
    parser.addErrorListener(listener);
    parser.program();
    return found;
}

const malformed = [
    'SELEC * FROM DUAL',
    'SELECT * FROM',
    'SELECT A FROM T WHERE A = = 1',
    'SELECT A FROM T WHERE X IN (1,2,)',
    'SELECT A B C FROM T',
    'SELECT (A FROM T',
    'SELECT A FROM T ORDER BY',
    'BEGIN KELMO.SET_NLS_PARAMETERS END;',
    'DELETE KELMO.CLAUSULA_IN WHERE',
    "SELECT 'open FROM DUAL",
    'SELECT T.X FROM Y T WHERE',
    'SELECT DISTINCT T.* FROM (SELECT 1 X FROM DUAL T',
];
const accepted = malformed.filter((text) => syntaxErrors(text).length === 0);
if (accepted.length > 0) {
    console.error('The parser accepts malformed statements:\n  ' + accepted.join('\n  '));
    process.exit(2);
}

const input = readFileSync(process.argv[2] ?? 0, 'utf8');
const statements = JSON.parse(input);
let failed = 0;
for (const statement of statements) {
    const errors = syntaxErrors(statement.text);
    if (errors.length === 0)
        continue;
    ++failed;
    console.error(`${statement.name}: ${errors.join('; ')}\n${statement.text}\n`);
}
console.log(`oracle-sql-check: ${statements.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
