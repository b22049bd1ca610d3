/*
 * Fills an existing, empty host file with a demo plant of options.days days and options.heads
 * carcasses per slaughtering line and day. generateDemo checks the options and that no company
 * exists yet. Then, in one transaction, it drops the column checks, writes the catalog, has
 * DemoWriter write each day, and makes the checks again before committing. For each slaughtering
 * line of a day, DemoWriter writes lots with their purchase orders and plans the chamber openings.
 * It then writes each opening, followed by its carcasses, their two pH items and their anomalies.
 * Every choice comes from one DemoRandom seeded with options.seed, so the values each row gets
 * depend on this order of calls.
 */
#include "hostdb/column_type_checks.h"
#include "hostdb/demo_catalog.h"
#include "hostdb/demo_logo.h"
#include "hostdb/demo_random.h"
#include "hostdb/host_database.h"
#include "hostdb/host_schema.h"
#include "hostdb/oracle_format.h"
#include "hostdb/sqlite_handle.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace hostdb {

namespace {

// The demo's last slaughter day; the days before it follow backwards, so a demo never depends
// on the day it was made.
const QDate lastDemoDay(2026, 12, 1);

// Producer and farm are drawn independently for each purchase order, and there is one order per
// lot.
const char* const producers[] = {"JOSÉ ROBERTO FERREIRA",   "AGROPECUÁRIA SANTA FÉ LTDA",
                                 "MARIA HELENA CASTRO",     "ANTÔNIO CARLOS MENDES",
                                 "PECUÁRIA BOA VISTA S.A.", "LUIZ FERNANDO RIBEIRO",
                                 "CLÁUDIO AUGUSTO NUNES",   "FAZENDAS REUNIDAS TRÊS RIOS"};
const char* const farms[] = {"FAZENDA SÃO JOÃO",    "FAZENDA SANTA FÉ",     "SÍTIO BOA ESPERANÇA",
                             "FAZENDA TRÊS IRMÃOS", "FAZENDA BOA VISTA",    "FAZENDA ÁGUA LIMPA",
                             "FAZENDA PRIMAVERA",   "FAZENDA RIO DO PEIXE", "ESTÂNCIA SÃO PEDRO"};
// User codes drawn for the releasing operator and two further operator columns of an opening.
const char* const operators[] = {"JSILVA", "MSOUZA", "APLIMA", "FSANTOS"};
// Anomaly codes found by chance at the pH point; 7 (high pH) follows from the reading instead.
const int chanceAnomalies[] = {1, 2, 3, 4, 5, 6, 8, 9};
// Written only for a side whose pH exceeds 6.2, and then on half the draws.
constexpr int highPhAnomaly = 7;
// The typification ids that the catalog marks as GRAXARIA. A carcass drawn from them is always NC.
constexpr int graxariaTypifications[] = {5, 6};

// Rounds to the nearest multiple of step. For example, 5.6849 with step 0.01 gives round(568.49) =
// 568, so 5.68, up to binary rounding of the product.
double roundedTo(double value, double step) {
    return std::round(value / step) * step;
}

// A lot's id and the destination drawn for it. A carcass side without its own pH destination falls
// back to this destination.
struct Lot {
    qint64 id;
    int destination;
};

// One closing and opening of a chamber and the carcasses [first, last) it held.
struct Opening {
    int chamber;
    int first;
    int last;
};

// Writes each day's rows. random_ is the only source of choices. The id counters keep growing over
// all days and lines, so each table's ids are consecutive and unique across the whole demo.
class DemoWriter {
public:
    DemoWriter(sqlite3* db, const DemoOptions& options);
    void writeDay(int dayIndex);

private:
    void writeLine(const DemoLine& line, int lineOfCompany, int dayIndex);
    QList<Lot> writeLots(const DemoLine& line, QList<int>& lotOfCarcass);
    QList<Opening> planOpenings(const DemoLine& line, int lineOfCompany, int dayIndex) const;
    qint64 writeOpening(const DemoLine& line, const Opening& opening, int sequence, bool matured);
    void writeCarcass(const DemoLine& line, int index, const Lot& lot, qint64 opening,
                      bool matured);
    void writeAnomalies(qint64 carcass, const char* side, double ph);

    DemoRandom random_;
    const DemoOptions options_;
    QDate day_;
    QString dayText_; // the slaughter date as the host writes it
    // Points into the static list returned by demoDestinations, which lives as long as the
    // program.
    QHash<int, const DemoDestination*> destinations_;
    // Holds each destination id repeated by its weight, so a uniform pick is a weighted one. The
    // list has 20 entries, and UE appears six times, which gives 30%.
    QList<int> lotDestinations_;  // weighted choice of a lot's destination
    QList<int> phDestinations_;   // active pH destinations
    QHash<int, int> lotSequence_; // per company, restarted every day
    QHash<int, int> dayNumber_;   // per company, restarted every day
    qint64 nextOrder_ = 0, nextLot_ = 0, nextOpening_ = 0, nextDia_ = 0, nextCarcass_ = 0,
           nextItem_ = 0, nextAnomaly_ = 0;
    // Created once in the constructor and rebound for every row.
    Statement order_, lot_, opening_, dia_, carcass_, item_, anomaly_;
};

DemoWriter::DemoWriter(sqlite3* db, const DemoOptions& options)
    : random_(options.seed), options_(options),
      order_(db, "INSERT INTO ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA,"
                 " NOME_PECUARISTA, PROPRIEDADE_RURAL) VALUES (?,?,?,?)"),
      lot_(db, "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE, DATA,"
               " ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (?,?,?,?,?,?)"),
      opening_(db, "INSERT INTO HISTORICO_ABERTURA_CAMARA VALUES"
                   " (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
      dia_(db, "INSERT INTO DIA (ID_DIA, NUMERO_DIA) VALUES (?,?)"),
      carcass_(db, "INSERT INTO REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_DIA,"
                   " SEQUENCIA_ABATE, NUMERO_BRINCO, RESULTADO_CLASSIFICACAO, PROCEDENCIA_PH,"
                   " PROCEDENCIA_PH_B, ID_TIPIFICACAO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO,"
                   " DATA_ABATE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
      item_(db, "INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM,"
                " ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA, VALOR_PH,"
                " RESULTADO_CLASSIFICACAO, ID_DESTINO_ABATE) VALUES (?,?,?,?,?,?,?)"),
      anomaly_(db, "INSERT INTO HISTORICO_ANOMALIA (ID_HISTORICO_ANOMALIA, ID_REGISTRO_ABATE,"
                   " PONTO_CONTROLE, BANDA, CODIGO_MOTIVO) VALUES (?,?,?,?,?)") {
    // With the demo catalog, phDestinations_ becomes 1, 2, 3, 4, 5 and 7.
    for (const DemoDestination& destination : demoDestinations()) {
        destinations_.insert(destination.id, &destination);
        if (destination.ativo == 1 && QByteArray(destination.tipo) == "P") {
            phDestinations_.append(destination.id);
        }
    }
    // UE 30%, CHI 15%, CHN 20%, LG 10%, HL 5%, MI 20%
    const QList<QPair<int, int>> weights = {{1, 6}, {2, 3}, {3, 4}, {4, 2}, {5, 1}, {7, 4}};
    for (const auto& [destination, weight] : weights) {
        lotDestinations_.append(QList<int>(weight, destination));
    }
}

void DemoWriter::writeDay(int dayIndex) {
    // Day indexes count up to the fixed last day. With 30 days, index 0 is 29 days before it and
    // index 29 is that day itself.
    day_ = lastDemoDay.addDays(dayIndex - (options_.days - 1));
    dayText_ = hostDateText(day_.startOfDay(Qt::UTC));
    // Lot sequences and day numbers restart per company each day, while the row ids keep growing.
    lotSequence_.clear();
    dayNumber_.clear();
    QHash<int, int> linesOfCompany;
    for (const DemoLine& line : demoLines()) {
        if (line.slaughters()) {
            writeLine(line, linesOfCompany[line.company]++, dayIndex);
        }
    }
}

void DemoWriter::writeLine(const DemoLine& line, int lineOfCompany, int dayIndex) {
    // Lots are written first, so lotOfCarcass maps each carcass index from 0 to heads - 1 to a
    // lot. Each opening then draws its matured flag once, and all its carcasses share it.
    QList<int> lotOfCarcass;
    const QList<Lot> lots = writeLots(line, lotOfCarcass);
    int sequence = 0;
    for (const Opening& opening : planOpenings(line, lineOfCompany, dayIndex)) {
        const bool matured = random_.chance(1.0 / 3.0);
        const qint64 id = writeOpening(line, opening, ++sequence, matured);
        for (int carcass = opening.first; carcass < opening.last; ++carcass) {
            writeCarcass(line, carcass, lots.at(lotOfCarcass.at(carcass)), id, matured);
        }
    }
}

QList<Lot> DemoWriter::writeLots(const DemoLine& line, QList<int>& lotOfCarcass) {
    QList<Lot> lots;
    // Lot sizes are drawn between 8 and 40, and the last one is cut so the sizes add up to heads
    // exactly. With 50 heads and a first draw of 30, the second lot holds at most 20.
    while (lotOfCarcass.size() < options_.heads) {
        const int size = std::min(random_.between(8, 40),
                                  options_.heads - static_cast<int>(lotOfCarcass.size()));
        // Each lot gets its own purchase order, and the lot row stores that order's id,
        // nextOrder_.
        const Lot lot{++nextLot_, random_.pick(lotDestinations_)};
        order_.bind(1, ++nextOrder_).bind(2, line.company).bind(3, random_.pick(producers));
        order_.bind(4, random_.pick(farms)).run();
        // SEQUENCIA counts the company's lots of the day across all its lines, not per line.
        lot_.bind(1, lot.id).bind(2, ++lotSequence_[line.company]).bind(3, lot.destination);
        lot_.bind(4, dayText_).bind(5, nextOrder_).bind(6, line.company);
        lot_.run();
        // Appends size copies of the new lot's index, which is its position in lots.
        lotOfCarcass.append(QList<int>(size, static_cast<int>(lots.size())));
        lots.append(lot);
    }
    return lots;
}

// Two to four chambers per line and day, about 150 carcasses each, rotating through the
// company's active cooling chambers. The first line of a company sends its first chamber's
// carcasses in two openings of the same chamber; on the first day its last chamber is a
// freezing tunnel, which the pH report leaves out.
QList<Opening> DemoWriter::planOpenings(const DemoLine& line, int lineOfCompany,
                                        int dayIndex) const {
    // The pool holds the company's active cooling chambers in list order: ids 1 to 8 for company 1
    // and 12 to 15 for company 2. Only company 1 has an active tunnel, so tunnel stays 0 for
    // company 2.
    QList<int> pool;
    int tunnel = 0;
    for (const DemoChamber& chamber : demoChambers()) {
        if (chamber.company == line.company && chamber.ativo == 1) {
            if (QByteArray(chamber.tipo) == "C") {
                pool.append(chamber.id);
            } else if (QByteArray(chamber.tipo) == "T") {
                tunnel = chamber.id;
            }
        }
    }
    const int heads = options_.heads;
    // One opening per started 150 heads, clamped to 2 to 4 and never more than heads. So 1 head
    // gives 1 opening, 300 give 2, and both 451 and 1000 give 4.
    const int count = std::min(heads, std::clamp((heads + 149) / 150, 2, 4));
    QList<Opening> openings;
    for (int block = 0; block < count; ++block) {
        // Rotates by line, day and block. For company 1's second line on day 3, block 0 takes pool
        // index (4 + 3 + 0) % 8 = 7, which is chamber 8.
        const int chamber =
            pool.at((lineOfCompany * 4 + dayIndex + block) % static_cast<int>(pool.size()));
        // Integer division splits [0, heads) into nearly equal ranges with no gaps. For example,
        // 450 heads in 3 blocks give [0,150), [150,300) and [300,450).
        const int first = block * heads / count;
        const int last = (block + 1) * heads / count;
        // The split into two openings needs at least two carcasses, so neither half is empty. For
        // example, [0,150) becomes [0,75) and [75,150).
        if (lineOfCompany == 0 && block == 0 && last - first >= 2) {
            openings.append({chamber, first, (first + last) / 2});
            openings.append({chamber, (first + last) / 2, last});
        } else if (lineOfCompany == 0 && dayIndex == 0 && block > 0 && block == count - 1 &&
                   tunnel != 0) {
            openings.append({tunnel, first, last});
        } else {
            openings.append({chamber, first, last});
        }
    }
    return openings;
}

qint64 DemoWriter::writeOpening(const DemoLine& line, const Opening& opening, int sequence,
                                bool matured) {
    // Slaughter runs from 06:00 to 16:00; a chamber closes 20 minutes after its last carcass.
    const QDateTime slaughterDay = day_.startOfDay(Qt::UTC);
    // Carcasses are spread evenly over the 36000 seconds from 06:00. With 300 heads and last =
    // 150, the last carcass comes at 21600 + 149 * 36000 / 300 = 39480 s, which is 10:58. The
    // closing is that time truncated to the minute plus 20 minutes, so 11:18.
    const qint64 lastCarcassAt =
        6 * 3600 + static_cast<qint64>(opening.last - 1) * 36000 / options_.heads;
    const QDateTime closing = slaughterDay.addSecs((lastCarcassAt / 60 + 20) * 60);
    // A matured chamber opens 48 to 60 hours after closing, and any other chamber 24 to 30 hours
    // after.
    const QDateTime opened = closing.addSecs(
        60 * (matured ? random_.between(48 * 60, 60 * 60) : random_.between(24 * 60, 30 * 60)));
    const QDateTime collectionStart = opened.addSecs(60 * random_.between(5, 20));
    // Collection takes one minute per three carcasses, with a minimum of 15 minutes, so 150
    // carcasses take 50 minutes.
    const QDateTime collectionEnd =
        collectionStart.addSecs(60 * std::max(15, (opening.last - opening.first) / 3));
    const bool released = random_.chance(0.9);
    const qint64 id = ++nextOpening_;

    // HISTORICO_ABERTURA_CAMARA is inserted without a column list, so positions 1 to 21 must
    // follow the table's column order in the schema.
    opening_.bind(1, id).bind(2, line.id).bind(3, opening.chamber);
    // On 85% of openings, position 4 gets an employee id from 1 to demoEmployeeCount. Otherwise it
    // is bound as an empty optional.
    opening_.bind(4, random_.chance(0.85)
                         ? std::optional<qint64>(random_.between(1, demoEmployeeCount))
                         : std::nullopt);
    opening_.bind(5, dayText_).bind(6, hostDateText(closing)).bind(7, hostDateText(opened));
    opening_.bind(8, sequence).bind(9, sequence).bind(10, matured ? "1" : "0");
    opening_.bind(11, hostDateText(collectionStart)).bind(12, hostDateText(collectionEnd));
    // A released opening (90%) gets S, a release time 30 minutes after collection ends, and a
    // releasing operator. The others get N and no operator.
    opening_.bind(13, released ? "S" : "N");
    opening_.bind(14, released ? hostDateText(collectionEnd.addSecs(1800)) : QString());
    opening_.bind(15, released ? random_.pick(operators) : nullptr);
    opening_.bind(16, roundedTo(0.5 + 4.0 * random_.uniform(), 0.1));
    opening_.bind(17, random_.pick(operators)).bind(18, random_.pick(operators));
    opening_.bind(19, matured ? std::optional<qint64>(2) : std::nullopt);
    opening_.bind(20, roundedTo(8.0 + 6.0 * random_.uniform(), 0.1));
    // The remark goes only to non-matured openings, and only to a quarter of them.
    opening_.bind(21, !matured && random_.chance(0.25)
                          ? "Câmara liberada antes do prazo de maturação"
                          : nullptr);
    opening_.run();
    return id;
}

void DemoWriter::writeCarcass(const DemoLine& line, int index, const Lot& lot, qint64 opening,
                              bool matured) {
    const qint64 id = ++nextCarcass_;
    std::optional<qint64> dia;
    if (random_.chance(0.9)) { // the others show their ear tag instead of a day number
        dia = ++nextDia_;
        // DIA numbers count per company within the day and are stored as text.
        dia_.bind(1, *dia).bind(2, QString::number(++dayNumber_[line.company])).run();
    }
    // The ear tag is 105 followed by two zero-padded six-digit draws, 15 characters in all. For
    // example, draws of 42 and 7 give 105000042000007.
    const QString earTag = QStringLiteral("105%1%2")
                               .arg(random_.between(0, 999999), 6, 10, QLatin1Char('0'))
                               .arg(random_.between(0, 999999), 6, 10, QLatin1Char('0'));
    // Most carcasses acidify normally; about one in eight is dark, firm and dry (high pH).
    const double phA = roundedTo(
        std::clamp(random_.chance(0.12) ? 6.0 + random_.uniform() : random_.normal(5.68, 0.14), 5.3,
                   7.1),
        0.01);
    // Side B is side A's reading plus noise with deviation 0.05, clamped to the same range of 5.3
    // to 7.1 and rounded to 0.01 again, so the two sides of a carcass stay close.
    const double phB = roundedTo(std::clamp(phA + random_.normal(0.0, 0.05), 5.3, 7.1), 0.01);
    // One draw decides the typification. Below 0.01 it is condemned id 5 or 6, from 0.01 up to
    // 0.013 there is none, and from there up it is an ordinary id from 1 to 4.
    const double typification = random_.uniform();
    std::optional<qint64> typificationId;
    bool graxaria = false;
    if (typification < 0.01) {
        typificationId = random_.pick(graxariaTypifications);
        graxaria = true;
    } else if (typification >= 0.013) {
        typificationId = random_.between(1, 4);
    }
    // pH destinations of the sides; 0 leaves the side to side A's or the lot's destination.
    const int destinationA = random_.chance(0.35) ? random_.pick(phDestinations_) : 0;
    const int destinationB = random_.chance(0.2) ? random_.pick(phDestinations_) : 0;
    // Side B falls back to side A's effective destination, not to the lot's directly. Every id
    // used here comes from demoDestinations, so the lookups below always find a destination.
    const int sideA = destinationA != 0 ? destinationA : lot.destination;
    const int sideB = destinationB != 0 ? destinationB : sideA;
    // Each side is judged against its own destination's bounds, together with the opening's
    // matured flag.
    const bool fitA = fitsPhBounds(destinations_.value(sideA)->bounds, phA, matured);
    const bool fitB = fitsPhBounds(destinations_.value(sideB)->bounds, phB, matured);
    // 1% of carcasses get no result. Otherwise EX needs both sides to fit and a typification that
    // is not condemned.
    const char* result = random_.chance(0.01) ? nullptr : fitA && fitB && !graxaria ? "EX" : "NC";

    carcass_.bind(1, id).bind(2, lot.id).bind(3, dia).bind(4, index + 1).bind(5, earTag);
    carcass_.bind(6, result).bind(9, typificationId);
    // Each PROCEDENCIA_PH column is bound only for a side that drew its own destination.
    if (destinationA != 0) {
        carcass_.bind(7, destinationA);
    }
    if (destinationB != 0) {
        carcass_.bind(8, destinationB);
    }
    carcass_.bind(10, line.company).bind(11, line.id).bind(12, dayText_);
    carcass_.run();
    // BANDA 1 and 2 carry sides A and B. Each item's result reflects only that side's pH fit and
    // ignores the condemned typification.
    item_.bind(1, ++nextItem_).bind(2, opening).bind(3, id).bind(4, 1).bind(5, phA);
    item_.bind(6, fitA ? "EX" : "NC").bind(7, sideA).run();
    item_.bind(1, ++nextItem_).bind(2, opening).bind(3, id).bind(4, 2).bind(5, phB);
    item_.bind(6, fitB ? "EX" : "NC").bind(7, sideB).run();
    writeAnomalies(id, "A", phA);
    writeAnomalies(id, "B", phB);
}

// For each side: a reading above 6.2 gets the high-pH code on half the draws. 6% of sides get a
// chance code at the pH point, and a quarter of those get a second one, which may repeat the
// first. 3% get one at trimming.
void DemoWriter::writeAnomalies(qint64 carcass, const char* side, double ph) {
    const auto write = [&](const char* point, int code) {
        anomaly_.bind(1, ++nextAnomaly_).bind(2, carcass).bind(3, point).bind(4, side);
        anomaly_.bind(5, code).run();
    };
    if (ph > 6.2 && random_.chance(0.5)) {
        write("PH", highPhAnomaly);
    }
    if (random_.chance(0.06)) {
        write("PH", random_.pick(chanceAnomalies));
        if (random_.chance(0.25)) {
            write("PH", random_.pick(chanceAnomalies));
        }
    }
    if (random_.chance(0.03)) { // found at trimming, not at the pH point
        write("TOALETE", random_.pick(chanceAnomalies));
    }
}

} // namespace

void generateDemo(const QString& file, const DemoOptions& options) {
    // The options are checked before the file is opened, so a refused request writes nothing.
    if (options.days < 1 || options.days > 366 || options.heads < 1 || options.heads > 20000) {
        throw HostDatabaseError(
            QStringLiteral("A demo needs 1 to 366 days and 1 to 20000 heads per line and day "
                           "(asked for %1 days and %2 heads); nothing was written.")
                .arg(options.days)
                .arg(options.heads)
                .toStdString());
    }
    // The logo is encoded before the file is opened, so an encoding failure also leaves the file
    // untouched.
    const QByteArray logo = demoLogoBitmap();
    // Opened without SQLITE_OPEN_CREATE, so SQLite refuses a missing file. The EMPRESA query also
    // needs the schema to be in place already.
    SqliteFile database(file, SQLITE_OPEN_READWRITE);
    {
        // The block ends the count statement before the write transaction begins.
        Statement companies(database.handle(), "SELECT COUNT(*) FROM EMPRESA");
        companies.step();
        if (companies.integer(0) != 0) {
            throw HostDatabaseError(QStringLiteral("%1 already holds host data; the demo was not "
                                                   "written.")
                                        .arg(file)
                                        .toStdString());
        }
    }
    // All catalog and day rows, the drop of the checks and their re-creation lie in this one
    // transaction.
    database.exec("BEGIN;");
    // The demo's rows hold numbers their columns take by construction: the checks are set aside
    // for the load and made again before it commits.
    database.exec(columnTypeCheckDropScript(hostSchemaScript()).c_str());
    // The catalog comes before the days because DemoWriter's rows point at its lines, chambers,
    // destinations, typifications and employees.
    writeDemoCatalog(database.handle(), logo);
    {
        // The writer's scope ends its prepared statements before the checks are made again and the
        // transaction commits.
        DemoWriter writer(database.handle(), options);
        for (int day = 0; day < options.days; ++day) {
            writer.writeDay(day);
        }
    }
    database.exec(columnTypeCheckScript(hostSchemaScript()).c_str());
    // The journal mode changes only after COMMIT, because SQLite cannot switch into WAL inside a
    // transaction.
    database.exec("COMMIT;");
    // Loaded; from now on the plant's writers must not wait for a report's read transaction.
    database.exec("PRAGMA journal_mode = WAL;");
}

} // namespace hostdb
