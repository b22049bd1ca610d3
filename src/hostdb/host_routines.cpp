#include "hostdb/host_routines.h"

#include "hostdb/oracle_format.h"
#include "hostdb/password_hash.h"
#include "hostdb/ph_destination_rule.h"
#include "hostdb/sqlite_handle.h"

#include <QDateTime>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace hostdb {

namespace {

sqlite3* connectionOf(sqlite3_context* context) {
    return sqlite3_context_db_handle(context);
}

// A query of the host tables on the caller's connection, read at the caller's moment.
HostReader::Query hostQuery(sqlite3_context* context, std::string_view sql) {
    return sessionOf(context).reader.query(connectionOf(context), sql);
}

// What the session keeps for the moment the caller's statement reads, which starts here when the
// statement reads no host table itself.
SnapshotCache& snapshotOf(sqlite3_context* context) {
    HostSession& session = sessionOf(context);
    session.reader.holdRead(connectionOf(context));
    return session.snapshot;
}

// The texts of the first column of every row of a bound query; NULLs are left out.
QStringList columnTexts(Statement& query) {
    QStringList texts;
    while (query.step()) {
        if (!query.isNull(0)) {
            texts.append(query.text(0));
        }
    }
    return texts;
}

Statement& bindNumber(Statement& query, int position, sqlite3_value* value) {
    return isNull(value) ? query.bindNull(position)
                         : query.bind(position, sqlite3_value_double(value));
}

void resultJoined(sqlite3_context* context, const QStringList& texts, const QString& separator) {
    resultText(context, texts.isEmpty() ? QString() : texts.join(separator));
}

// 'A' is BANDA 1, 'B' is BANDA 2 and 'AB' both sides.
const char* checkedSide(sqlite3_value* value) {
    static constexpr const char* sides[] = {"A", "B", "AB"};
    // The statements pass the side as it stands, which spares reading it as a QString per row.
    if (const auto ascii = asciiTextOf(value)) {
        for (const char* side : sides) {
            if (*ascii == side) {
                return side;
            }
        }
    }
    const QString side = textOf(value).trimmed().toUpper();
    for (const char* known : sides) {
        if (side == QLatin1String(known)) {
            return known;
        }
    }
    throw std::runtime_error("ORA-20001: side must be 'A', 'B' or 'AB'");
}

// A host date argument as seconds from 1970; read for every row, so without a QDateTime.
qint64 secondsOf(sqlite3_value* value) {
    const auto text = asciiTextOf(value);
    const auto seconds = text ? hostDateSeconds(*text) : std::nullopt;
    if (!seconds) {
        throw std::runtime_error("ORA-01861: literal does not match format string");
    }
    return *seconds;
}

void setNlsParameters(sqlite3_context* context, int, sqlite3_value**) {
    HostSession& session = sessionOf(context);
    session.decimalSeparator = QLatin1Char(',');
    session.groupSeparator = QLatin1Char('.');
    sqlite3_result_null(context);
}

void setEmpresa(sqlite3_context* context, int, sqlite3_value** arguments) {
    HostSession& session = sessionOf(context);
    if (isNull(arguments[0])) {
        session.company.clear();
    } else {
        bool ok = sqlite3_value_type(arguments[0]) != SQLITE_TEXT;
        const double company =
            ok ? sqlite3_value_double(arguments[0]) : textOf(arguments[0]).trimmed().toDouble(&ok);
        if (!ok) {
            throw std::runtime_error("ORA-06502: PL/SQL: numeric or value error");
        }
        session.company = company;
    }
    sqlite3_result_null(context);
}

void getEmpresa(sqlite3_context* context, int, sqlite3_value**) {
    const QVariant& company = sessionOf(context).company;
    if (company.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    const double value = company.toDouble();
    if (value == std::trunc(value) && std::abs(value) < 9e15) {
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(value));
    } else {
        sqlite3_result_double(context, value);
    }
}

void permissaoEmpresa(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto query = hostQuery(context, "SELECT 1 FROM main.HOST_PERMISSAO_EMPRESA"
                                          " WHERE CODIGO_EMPRESA = ? AND NOME_USUARIO = ?");
    bindNumber(*query, 1, arguments[0]).bind(2, sessionOf(context).userName);
    sqlite3_result_int(context, query->step() ? 1 : 0);
}

void diferencaDataHora(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (isNull(arguments[0]) || isNull(arguments[1])) {
        sqlite3_result_null(context);
        return;
    }
    const qint64 seconds = secondsOf(arguments[0]) - secondsOf(arguments[1]);
    sqlite3_result_double(context, static_cast<double>(seconds) / 86400.0);
}

// Hours and minutes of a number of days, written as hours + minutes / 100 (26h30 gives 26.30).
void horas(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (isNull(arguments[0])) {
        sqlite3_result_null(context);
        return;
    }
    const double days = sqlite3_value_double(arguments[0]);
    const qint64 minutes = std::llround(std::abs(days) * 24.0 * 60.0);
    const double hours =
        static_cast<double>(minutes / 60) + static_cast<double>(minutes % 60) / 100.0;
    sqlite3_result_double(context, days < 0 ? -hours : hours);
}

std::optional<double> optionalReal(const Statement& query, int column) {
    return query.isNull(column) ? std::nullopt : std::optional<double>(query.real(column));
}

// The active pH destinations in order of PRIORIDADE, then SIGLA, read once per moment.
const std::vector<PhDestination>& activePhDestinations(sqlite3_context* context) {
    std::optional<std::vector<PhDestination>>& known = snapshotOf(context).destinations;
    if (!known) {
        const auto query = hostQuery(context, R"sql(
            SELECT SIGLA, MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO, LIMITE_PH_MATURADO
              FROM KELMO_PEC.DESTINO_ABATE WHERE ATIVO = 1 AND TIPO_DESTINO = 'P'
             ORDER BY PRIORIDADE, SIGLA)sql");
        std::vector<PhDestination> destinations;
        while (query->step()) {
            destinations.push_back({query->text(0).toUtf8(),
                                    {optionalReal(*query, 1), optionalReal(*query, 2),
                                     optionalReal(*query, 3), optionalReal(*query, 4)}});
        }
        known = std::move(destinations);
    }
    return *known;
}

// A pH reading of a carcass as the verdict weighs it, with the side it was taken on.
struct CarcassReading {
    std::optional<double> ph;
    bool matured; // taken in an opening with maturation
    bool sideA;   // BANDA 1
    bool sideB;   // BANDA 2
};

// The codes of the destinations every reading fits, joined by ", "; null when none fits or
// there is no reading.
QByteArray fittingCodes(const std::vector<PhDestination>& destinations,
                        const QVarLengthArray<const CarcassReading*, 4>& readings) {
    if (readings.isEmpty()) {
        return {};
    }
    QByteArray codes;
    bool anyCode = false;
    for (const PhDestination& destination : destinations) {
        if (std::all_of(readings.begin(), readings.end(), [&](const CarcassReading* reading) {
                return fitsPhBounds(destination.bounds, reading->ph, reading->matured);
            })) {
            codes.append(anyCode ? ", " : "").append(destination.sigla);
            anyCode = true;
        }
    }
    // Not null even when the only code is empty.
    return anyCode && codes.isNull() ? QByteArray("", 0) : codes;
}

// The verdicts of a carcass for each way of weighing it, from its pH readings (both sides).
CarcassVerdicts judgeCarcass(sqlite3_context* context, double carcass) {
    const auto query = hostQuery(context, R"sql(
        SELECT I.VALOR_PH, H.MATURACAO = '1', I.BANDA = 1, I.BANDA = 2
          FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I
          LEFT JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA H
            ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA
         WHERE I.ID_REGISTRO_ABATE = ?1)sql");
    query->bind(1, carcass);
    std::vector<CarcassReading> readings;
    while (query->step()) {
        readings.push_back({optionalReal(*query, 0), query->integer(1) == 1, query->integer(2) == 1,
                            query->integer(3) == 1});
    }
    const std::vector<PhDestination>& destinations = activePhDestinations(context);
    CarcassVerdicts verdicts;
    QVarLengthArray<const CarcassReading*, 4> sideA, sideB, both;
    for (const CarcassReading& reading : readings) {
        both.append(&reading);
        if (reading.sideA) {
            sideA.append(&reading);
        }
        if (reading.sideB) {
            sideB.append(&reading);
        }
    }
    QSet<QByteArray>& texts = sessionOf(context).snapshot.verdictTexts;
    const auto shared = [&](const QByteArray& codes) {
        return codes.isNull() ? codes : *texts.insert(codes);
    };
    verdicts.codes[0] = shared(fittingCodes(destinations, sideA));
    verdicts.codes[1] = shared(fittingCodes(destinations, sideB));
    verdicts.codes[2] = shared(fittingCodes(destinations, both));
    return verdicts;
}

void concatenaDestino(sqlite3_context* context, int, sqlite3_value** arguments) {
    const std::string_view side = checkedSide(arguments[1]);
    if (isNull(arguments[0])) {
        sqlite3_result_null(context); // no carcass matches NULL
        return;
    }
    SnapshotCache& snapshot = snapshotOf(context);
    const double carcass = sqlite3_value_double(arguments[0]);
    auto known = snapshot.verdicts.find(carcass);
    if (known == snapshot.verdicts.end()) {
        known = snapshot.verdicts.emplace(carcass, judgeCarcass(context, carcass)).first;
    }
    const QByteArray& codes = known->second.codes[side == "A" ? 0 : side == "B" ? 1 : 2];
    if (codes.isNull()) {
        sqlite3_result_null(context);
    } else {
        sqlite3_result_text64(context, codes.constData(), sqlite3_uint64(codes.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

// A text column as SQLite holds it; nullopt for NULL or a value that is not text, which no text
// equals.
std::optional<QByteArray> storedText(const Statement& query, int column) {
    sqlite3_stmt* statement = query.handle();
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement, column));
}

// The anomalies of a carcass with a reason code (all control points and sides), read once per
// moment: the readings' statements and the anomaly legend each ask for every carcass.
const std::vector<CarcassAnomaly>& carcassAnomalies(sqlite3_context* context, double carcass) {
    SnapshotCache& snapshot = snapshotOf(context);
    auto known = snapshot.anomalies.find(carcass);
    if (known == snapshot.anomalies.end()) {
        const auto query = hostQuery(context, R"sql(
            SELECT PONTO_CONTROLE, BANDA, CAST(CODIGO_MOTIVO AS INTEGER)
              FROM KELMO_PEC.HISTORICO_ANOMALIA
             WHERE ID_REGISTRO_ABATE = ?1 AND CODIGO_MOTIVO IS NOT NULL)sql");
        query->bind(1, carcass);
        std::vector<CarcassAnomaly> anomalies;
        while (query->step()) {
            anomalies.push_back({storedText(*query, 0), storedText(*query, 1), query->integer(2)});
        }
        known = snapshot.anomalies.emplace(carcass, std::move(anomalies)).first;
    }
    return known->second;
}

// The control point's anomaly codes of the side ('AB': both), ascending, each once. The two
// numeric arguments of the host's signature select nothing here. A NULL carcass or control point
// matches no anomaly.
void concatenaAnomaliasPontoCtrl(sqlite3_context* context, int, sqlite3_value** arguments) {
    const std::string_view side = checkedSide(arguments[4]);
    QVarLengthArray<qint64, 8> codes;
    if (!isNull(arguments[0]) && !isNull(arguments[1])) {
        const auto* pointBytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
        const QByteArray point =
            QByteArray::fromRawData(pointBytes, sqlite3_value_bytes(arguments[1]));
        for (const CarcassAnomaly& anomaly :
             carcassAnomalies(context, sqlite3_value_double(arguments[0]))) {
            const bool onSide =
                side == "AB" || (anomaly.side && *anomaly.side == QByteArrayView(side));
            if (anomaly.point == point && onSide) {
                codes.append(anomaly.code);
            }
        }
    }
    if (codes.isEmpty()) {
        sqlite3_result_null(context);
        return;
    }
    std::sort(codes.begin(), codes.end());
    QVarLengthArray<char, 64> text;
    for (auto code = codes.begin(); code != codes.end();
         code = std::upper_bound(code, codes.end(), *code)) {
        if (!text.isEmpty()) {
            text.append(',');
        }
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, *code).ptr;
        text.append(digits, end - digits);
    }
    sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

constexpr char producerOfLot[] =
    "SELECT O.NOME_PECUARISTA FROM KELMO_PEC.LOTE_ABATE L JOIN KELMO_PEC.ORDEM_COMPRA_GADO O"
    " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = ?";
constexpr char farmOfLot[] =
    "SELECT O.PROPRIEDADE_RURAL FROM KELMO_PEC.LOTE_ABATE L JOIN KELMO_PEC.ORDEM_COMPRA_GADO O"
    " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = ?";

// A text of the cattle purchase order of a lot; NULL for an unknown lot.
template <const char* sql>
void lotOrderText(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto query = hostQuery(context, sql);
    bindNumber(*query, 1, arguments[0]);
    resultJoined(context, columnTexts(*query), QString());
}

// SET ROLE role IDENTIFIED BY password. The password never appears in an error.
void setRole(sqlite3_context* context, int, sqlite3_value** arguments) {
    const QString role = textOf(arguments[0]).trimmed().toUpper();
    Statement query(connectionOf(context),
                    "SELECT SAL, HASH_SENHA FROM main.HOST_ROLE WHERE NOME_ROLE = ?");
    query.bind(1, role);
    if (!query.step()) {
        throw std::runtime_error(
            QStringLiteral("ORA-01919: role '%1' does not exist").arg(role).toStdString());
    }
    if (isNull(arguments[1]) ||
        !passwordMatches(textOf(arguments[1]), query.text(0), query.text(1))) {
        throw std::runtime_error(
            QStringLiteral("ORA-01979: missing or invalid password for role '%1'")
                .arg(role)
                .toStdString());
    }
    sqlite3_result_null(context);
}

} // namespace

void registerHostRoutines(sqlite3* db, const std::shared_ptr<HostSession>& session) {
    registerFunction(db, "SET_ROLE", 2, guarded<setRole>, session, false);
    registerFunction(db, "KELMO_SET_NLS_PARAMETERS", 0, guarded<setNlsParameters>, session, false);
    registerFunction(db, "KELMO_PKG_KELMO_SET_EMPRESA", 1, guarded<setEmpresa>, session, false);
    registerFunction(db, "KELMO_PKG_KELMO_GET_EMPRESA", 0, guarded<getEmpresa>, session, false);
    registerFunction(db, "KELMO_PERMISSAO_EMPRESA", 1, guarded<permissaoEmpresa>, session, false);
    registerFunction(db, "KELMO_DIFERENCA_DATA_HORA", 2, guarded<diferencaDataHora>, session, true);
    registerFunction(db, "KELMO_HORAS", 1, guarded<horas>, session, true);
    registerFunction(db, "KELMO_PEC_PKG_DESTINO_ABATE_CONCATENA_DESTINO", 2,
                     guarded<concatenaDestino>, session, false);
    registerFunction(db, "KELMO_PEC_PKG_HISTORICO_ANOMALIA_CONCATENA_ANOMALIAS_PONTO_CTRL", 5,
                     guarded<concatenaAnomaliasPontoCtrl>, session, false);
    registerFunction(db, "KELMO_PEC_PKG_LOTE_ABATE_NOME_PECUARISTA_LOTE", 1,
                     guarded<lotOrderText<producerOfLot>>, session, false);
    registerFunction(db, "KELMO_PEC_PKG_LOTE_ABATE_PROPRIEDADE_RURAL_LOTE", 1,
                     guarded<lotOrderText<farmOfLot>>, session, false);
}

} // namespace hostdb
