#!/usr/bin/env bash
# Writes the R10 of a demo day with r10ph and the same readings with peers a developer would
# script (pdfkit in Node; HTML printed by headless Chromium when `chromium` is installed) and the
# same pages drawn by plain Qt calls (when the measuring kit is there), times them in turn and
# prints the comparison.
#
# Usage: bench/peers/run.sh [HEADS]     (5000 by default)
# R10PH names the r10ph program (build/apps/r10ph/r10ph of this tree by default), OUT the folder
# for the files (build/peers), RUNS the timed runs of each program (3, after one warm-up round).
set -eu

heads=${1:-5000}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
r10ph=${R10PH:-$root/build/apps/r10ph/r10ph}
out=${OUT:-$root/build/peers}
runs=${RUNS:-3}
line_id=2

if [ ! -x "$r10ph" ]; then
    echo "r10ph não encontrado em $r10ph (construa o projeto ou defina R10PH)" >&2
    exit 1
fi
if ! command -v npm >/dev/null; then
    sudo=$([ "$(id -u)" = 0 ] || echo sudo)
    $sudo apt-get update && $sudo apt-get install -y nodejs npm
fi
if [ ! -d "$here/node_modules" ] || [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
db=$out/host$heads.db
rm -f "$db" "$db.conf" "$db-wal" "$db-shm"
"$r10ph" hostdb demo "$db" --heads "$heads" --days 1 --seed 1 >/dev/null

# The line's description and its slaughter day, as the demo summary lists them
# ("id | company | description | process | active" and "date | line | ...").
summary=$("$r10ph" demo --db "$db" 2>/dev/null)
line=$(printf '%s\n' "$summary" | awk -F' [|] ' -v id="$line_id" 'NF == 5 && $1 + 0 == id && $1 ~ /^ *[0-9]+$/ { print $3; exit }')
day=$(printf '%s\n' "$summary" | awk -F' [|] ' -v line="$line" '$1 ~ /^ *[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ && $2 == line { sub(/^ */, "", $1); print $1; exit }')
if [ -z "$line" ] || [ -z "$day" ]; then
    echo "linha $line_id ou seu dia de abate não encontrados em $db" >&2
    exit 1
fi
day_br=$(echo "$day" | awk -F- '{ print $3 "/" $2 "/" $1 }')
csv=$out/readings$heads.csv
"$r10ph" data --db "$db" --line $line_id --date "$day" --csv >"$csv"
readings=$(($(wc -l <"$csv") - 1))
echo "$heads cabeças: linha $line_id ($line), $day, $readings leituras" >&2

# A word quoted for the commands compare.py hands to /bin/sh.
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
filters="--db $(quote "$db") --line $line_id --date $day"
set -- --program "r10ph report" "$out/r10ph.pdf" "$(quote "$r10ph") report $filters --pdf $(quote "$out/r10ph.pdf")" \
    --program "r10ph data --csv" - "$(quote "$r10ph") data $filters --csv > $(quote "$out/timed.csv")" \
    --program pdfkit "$out/pdfkit.pdf" \
    "node $(quote "$here/pdfkit_report.mjs") $(quote "$csv") $(quote "$out/pdfkit.pdf") $(quote "$line") $day_br"
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$chromium" ]; then
    # Chromium refuses to start as root without its sandbox turned off; nobody else turns it off.
    # The network flags keep it from calling home on a machine without a way out.
    sandbox=$([ "$(id -u)" = 0 ] && echo --no-sandbox || true)
    set -- "$@" --tree chromium --program chromium "$out/chromium.pdf" \
        "node $(quote "$here/html_report.mjs") $(quote "$csv") $(quote "$out/chromium.html") $(quote "$line") $day_br &&
         $(quote "$chromium") --headless $sandbox --disable-gpu --disable-quic --no-first-run \
             --disable-background-networking --disable-component-update --disable-sync --no-pdf-header-footer \
             --user-data-dir=$(quote "$out/chromium-profile") --print-to-pdf=$(quote "$out/chromium.pdf") \
             $(quote "file://$out/chromium.html")"
else
    echo "chromium não está instalado: a comparação com HTML + Chromium fica de fora" >&2
fi
# The limit of Qt's own PDF engine: the same pages' primitives (text items and glyphs per font,
# rectangles, lines, the logo) drawn with plain QPainter calls on QPdfWriter, without layout or
# data, by raw_qpdf of the measuring kit (PERF: the folder with raw_qpdf.cpp, ../shared/perf by
# default), built outside the project tree. The R10 should take at most 0.7 of its time.
perf_kit=${PERF:-$root/../shared/perf}
if [ -f "$perf_kit/raw_qpdf.cpp" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    g++ -O2 -fPIC -std=c++17 "$perf_kit/raw_qpdf.cpp" -o "$scratch/raw_qpdf" \
        $(pkg-config --cflags --libs Qt6Gui)
    sh -c "$(quote "$r10ph") report $filters --pdf $(quote "$out/recipe-source.pdf")" >/dev/null
    python3 "$here/pdf_recipe.py" "$out/recipe-source.pdf" "$out/recipe.txt"
    set -- "$@" --program "raw Qt replay" "$out/raw-qt.pdf" \
        "$(quote "$scratch/raw_qpdf") $(quote "$out/recipe.txt") $(quote "$out/raw-qt.pdf") --mode rawfont" \
        --goal "raw Qt replay" 0.7
else
    echo "raw_qpdf.cpp não encontrado em $perf_kit (defina PERF): a comparação com o Qt puro fica de fora" >&2
fi
python3 "$here/compare.py" --runs "$runs" --logs "$out" "$@"

# The pdfkit file must open and hold every reading's pH ("5,84").
ph_values=$(pdftotext "$out/pdfkit.pdf" - | grep -cE '^[0-9],[0-9]{2}$' || true)
if [ "$ph_values" -ne "$readings" ]; then
    echo "pdfkit.pdf mostra $ph_values valores de pH de $readings leituras" >&2
    exit 1
fi
echo "pdfkit.pdf: $(pdfinfo "$out/pdfkit.pdf" | awk '/^Pages:/ { print $2 }') páginas, $ph_values valores de pH de $readings leituras" >&2
