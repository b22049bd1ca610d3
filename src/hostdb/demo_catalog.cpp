/*
 * Writes the fixed catalog rows of the demo plant into an open SQLite handle, and publishes the
 * lines, chambers and destinations that the day generator builds on. demoDestinations, demoLines
 * and demoChambers return function-local statics built on first call, so the catalog writer and
 * the generator read the same lists and agree on every id. writeDemoCatalog calls the four writers
 * in turn. Each writer prepares one Statement per table and reuses it for every row, binding the
 * parameters again and calling run.
 */
#include "hostdb/demo_catalog.h"

#include "hostdb/sqlite_handle.h"

#include <QString>

namespace hostdb {

namespace {

// Short name for std::nullopt, so the destination table below reads as a grid of present and
// absent pH bounds.
constexpr std::nullopt_t none = std::nullopt;

struct Warehouse {
    int codigo;
    int company;
    const char* descricao;
};

// Two warehouses belong to company 1 and one to company 2. warehouseOf returns these codes, so a
// code changed here must also change there.
const QList<Warehouse> warehouses = {
    {10, 1, "CÂMARAS DE RESFRIAMENTO"}, {11, 1, "TÚNEIS E ESTOCAGEM"}, {20, 2, "CÂMARAS FRIAS"}};

// Maps a chamber to the warehouse of its storage address. Every company 2 chamber goes to 20, a
// company 1 cooling chamber (tipo "C") goes to 10, and any other company 1 chamber goes to 11,
// such as tunnel 110 and storage chamber 111.
int warehouseOf(const DemoChamber& chamber) {
    if (chamber.company == 2) {
        return 20;
    }
    return QByteArray(chamber.tipo) == "C" ? 10 : 11;
}

// The number is the last two digits of codigo, zero-padded: 109 gives 09 and 205 gives 05. Only
// the cooling-chamber text can get the repair suffix, so chamber 109, which is inactive, becomes
// CÂMARA DE RESFRIAMENTO 09 (EM REFORMA).
QString chamberDescription(const DemoChamber& chamber) {
    const QByteArray tipo(chamber.tipo);
    const int number = chamber.codigo % 100;
    if (tipo == "T") {
        return QStringLiteral("TÚNEL DE CONGELAMENTO %1").arg(number, 2, 10, QLatin1Char('0'));
    }
    if (tipo == "E") {
        return QStringLiteral("ESTOCAGEM DE CARCAÇAS %1").arg(number, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("CÂMARA DE RESFRIAMENTO %1%2")
        .arg(number, 2, 10, QLatin1Char('0'))
        .arg(chamber.ativo ? QString() : QStringLiteral(" (EM REFORMA)"));
}

// Only the first company's row binds the logo. The second binds parameters 1, 2 and 4 to 6 and
// leaves 3 unbound.
void writeCompanies(sqlite3* db, const QByteArray& logo) {
    Statement company(db,
                      "INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, SIF, CIDADE,"
                      " UF) VALUES (?,?,?,?,?,?)");
    company.bind(1, 1).bind(2, "FRIGORÍFICO KELMO S.A.").bind(3, logo).bind(4, "1234");
    company.bind(5, "Barretos").bind(6, "SP").run();
    company.bind(1, 2).bind(2, "KELMO CARNES DO CERRADO LTDA").bind(4, "4321");
    company.bind(5, "Rio Verde").bind(6, "GO").run();

    // Company 1 turns both switches on and carries the pH remark. Company 2 binds only its code
    // and a zero band switch.
    Statement parameters(db,
                         "INSERT INTO PARAMETROS (CODIGO_EMPRESA, UTILIZA_DESCLASSIFICACAO_BANDA,"
                         " OBSERVACAO_CHECAGEM_PH, DATA_EMISSAO_RELATORIO) VALUES (?,?,?,?)");
    parameters.bind(1, 1).bind(2, 1).bind(4, 1);
    parameters
        .bind(3, "Checagem de pH conforme o programa de autocontrole: pH medido no "
                 "contrafilé de cada meia carcaça após o resfriamento.")
        .run();
    parameters.bind(1, 2).bind(2, 0).run(); // no remark and no emission-date switch
}

// Writes lines, then warehouses, then chambers with their storage addresses. CAMARA has no company
// column, so a chamber reaches its company only through the warehouse of its address.
void writeLinesAndChambers(sqlite3* db) {
    Statement line(db, "INSERT INTO LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO,"
                       " ATIVA, TIPO_PROCESSO, SIF, LOCAL_PRODUCAO) VALUES (?,?,?,?,?,?,?)");
    for (const DemoLine& l : demoLines()) {
        line.bind(1, l.id).bind(2, l.company).bind(3, l.descricao).bind(4, l.ativa);
        line.bind(5, l.tipoProcesso).bind(6, l.sif).bind(7, l.localProducao).run();
    }
    Statement warehouse(db, "INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA,"
                            " DESCRICAO) VALUES (?,?,?)");
    for (const Warehouse& w : warehouses) {
        warehouse.bind(1, w.codigo).bind(2, w.company).bind(3, w.descricao).run();
    }
    Statement chamber(db, "INSERT INTO CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO,"
                          " ATIVO, TIPO_CAMARA) VALUES (?,?,?,?,?,?)");
    Statement address(db, "INSERT INTO ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO,"
                          " CODIGO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (?,?,?,?)");
    // Address ids run from 1 in chamber order. Chamber 1 takes ids 1 and 2, chamber 2 takes 3, and
    // the sixteen chambers end at 17.
    int addressId = 0;
    for (const DemoChamber& c : demoChambers()) {
        chamber.bind(1, c.id).bind(2, c.codigo);
        chamber.bind(3, QStringLiteral("%1").arg(c.codigo % 100, 2, 10, QLatin1Char('0')));
        chamber.bind(4, chamberDescription(c)).bind(5, c.ativo).bind(6, c.tipo).run();
        // The first chamber has two storage addresses (two rails), the others one.
        for (int rail = 1; rail <= (c.id == 1 ? 2 : 1); ++rail) {
            address.bind(1, ++addressId).bind(2, warehouseOf(c)).bind(3, c.id);
            address.bind(4, QStringLiteral("TRILHO %1").arg(rail)).run();
        }
    }
}

// Bounds go to columns 5 to 8 in the PhBounds order minimo, limite, minimoMaturado,
// limiteMaturado. Absent bounds are bound as empty optionals.
void writeDestinations(sqlite3* db) {
    Statement destination(db, "INSERT INTO DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO,"
                              " CLASSIFICACAO_RASTREABILIDADE, MINIMO_PH, LIMITE_PH,"
                              " MINIMO_PH_MATURADO, LIMITE_PH_MATURADO, TIPO_DESTINO, ATIVO,"
                              " PRIORIDADE) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    for (const DemoDestination& d : demoDestinations()) {
        destination.bind(1, d.id).bind(2, d.sigla).bind(3, d.descricao).bind(4, d.classificacao);
        destination.bind(5, d.bounds.minimo).bind(6, d.bounds.limite);
        destination.bind(7, d.bounds.minimoMaturado).bind(8, d.bounds.limiteMaturado);
        destination.bind(9, d.tipo).bind(10, d.ativo);
        destination.bind(11, d.prioridade).run();
    }
}

// Typifications 5 and 6 are the only ones with GRAXARIA set and a disqualification reason. The
// generator draws its condemned carcasses from exactly these two ids.
void writeOtherCatalogs(sqlite3* db) {
    struct Typification {
        int id;
        const char* descricao;
        int graxaria;
        const char* motivo;
    };
    const Typification typifications[] = {{1, "BOI - MACHO INTEIRO", 0, nullptr},
                                          {2, "NOVILHO - MACHO CASTRADO", 0, nullptr},
                                          {3, "VACA", 0, nullptr},
                                          {4, "NOVILHA", 0, nullptr},
                                          {5, "CONDENADO", 1, "GRAXARIA - CONTUSÃO GENERALIZADA"},
                                          {6, "CONDENADO", 1, "GRAXARIA - ABSCESSOS MÚLTIPLOS"}};
    Statement typification(db, "INSERT INTO TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO,"
                               " GRAXARIA, MOTIVO_DESCLASSIFICACAO) VALUES (?,?,?,?)");
    for (const Typification& t : typifications) {
        typification.bind(1, t.id).bind(2, t.descricao).bind(3, t.graxaria).bind(4, t.motivo);
        typification.run();
    }
    const char* const reasons[] = {
        "CONTUSÃO",         "ABSCESSO",           "HEMATOMA",
        "FRATURA",          "CONTAMINAÇÃO FECAL", "CONTAMINAÇÃO BILIAR",
        "PH ELEVADO (DFD)", "FALHA NA SANGRIA",   "CONTAMINAÇÃO POR PELOS"};
    // Reason codes follow list order from 1, so code 7 is the high-pH entry. The generator writes
    // that code from the pH reading, not by chance.
    Statement reason(db, "INSERT INTO MOTIVO_DESCLASSIFICACAO (CODIGO, DESCRICAO) VALUES (?,?)");
    int code = 0;
    for (const char* descricao : reasons) {
        reason.bind(1, ++code).bind(2, descricao).run();
    }
    // The array is sized by demoEmployeeCount. More names than that fail to compile, and fewer
    // leave trailing null pointers in the array.
    const char* const employees[demoEmployeeCount] = {
        "JOÃO CARLOS DA SILVA",      "MARIA APARECIDA SOUZA", "ANTÔNIO PEREIRA LIMA",
        "FRANCISCA OLIVEIRA SANTOS", "PEDRO HENRIQUE ALVES",  "LUCIANA MARTINS COSTA"};
    Statement employee(db,
                       "INSERT INTO ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (?,?,?)");
    for (int id = 1; id <= demoEmployeeCount; ++id) {
        // Entity ids run from 1 to demoEmployeeCount, the range the generator draws an opening's
        // employee from.
        employee.bind(1, id).bind(2, 1000 + id).bind(3, employees[id - 1]).run();
    }
}

} // namespace

bool DemoLine::slaughters() const {
    return ativa == 1 && QByteArray(tipoProcesso) == "M";
}

// The list is built once, and the generator keeps pointers into it. Ids 1 to 5 and 7 are active pH
// destinations. Id 6 is inactive and id 8 has tipo I, so neither is ever drawn for a carcass side.
const QList<DemoDestination>& demoDestinations() {
    static const QList<DemoDestination> destinations = {
        {1, "UE", "UNIÃO EUROPEIA", "E", {5.5, 5.8, 5.5, 6.0}, "P", 1, 1},
        {2, "CHI", "CHILE", "C", {none, 5.9, 5.5, 6.2}, "P", 1, 2},
        {3, "CHN", "CHINA", "H", {5.4, 6.0, 5.4, 6.2}, "P", 1, 3},
        {4, "LG", "LISTA GERAL DE EXPORTAÇÃO", "L", {none, 6.2, none, none}, "P", 1, 4},
        {5, "HL", "HALAL - ORIENTE MÉDIO", "A", {none, none, none, none}, "P", 1, 5},
        {6, "RU", "RÚSSIA", "R", {5.4, 5.9, none, none}, "P", 0, 6},
        {7, "MI", "MERCADO INTERNO", nullptr, {none, none, none, none}, "P", 1, 9},
        {8, "CONS", "CONSERVA", nullptr, {none, none, none, none}, "I", 1, 20}};
    return destinations;
}

const QList<DemoLine>& demoLines() {
    static const QList<DemoLine> lines = {
        {1, 1, "ABATE BOVINOS - LINHA 1", 1, "M", "1234", "Unidade Barretos"},
        {2, 1, "ABATE BOVINOS - LINHA 2", 1, "M", nullptr, "Unidade Barretos - Anexo"},
        {3, 1, "DESOSSA", 1, "D", "1234", "Unidade Barretos"},
        {4, 1, "ABATE BOVINOS - ANTIGA", 0, "M", "1234", nullptr},
        {5, 2, "ABATE BOVINOS", 1, "M", nullptr, nullptr},
        {6, 2, "ABATE SUÍNOS", 0, "S", nullptr, nullptr}};
    return lines;
}

// Built once by the lambda. Ids 1 to 9 are company 1 cooling chambers 101 to 109, with 109
// inactive. Id 10 is tunnel 110 and id 11 is storage chamber 111. Ids 12 to 16 are company 2
// cooling chambers 201 to 205, with 205 inactive. The generator's chamber rotation follows this
// order.
const QList<DemoChamber>& demoChambers() {
    static const QList<DemoChamber> chambers = [] {
        QList<DemoChamber> list;
        int id = 0;
        for (int number = 1; number <= 9; ++number) { // the ninth is under repair
            list.append({++id, 100 + number, 1, number == 9 ? 0 : 1, "C"});
        }
        list.append({++id, 110, 1, 1, "T"});
        list.append({++id, 111, 1, 1, "E"});
        for (int number = 1; number <= 5; ++number) { // the fifth is under repair
            list.append({++id, 200 + number, 2, number == 5 ? 0 : 1, "C"});
        }
        return list;
    }();
    return chambers;
}

// Companies go first because lines and warehouses carry a company code. Warehouses and chambers
// come before the addresses that name them.
void writeDemoCatalog(sqlite3* db, const QByteArray& logo) {
    writeCompanies(db, logo);
    writeLinesAndChambers(db);
    writeDestinations(db);
    writeOtherCatalogs(db);
}

} // namespace hostdb
