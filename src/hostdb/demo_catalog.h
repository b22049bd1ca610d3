// The fixed part of the demo plant: companies, lines, chambers, destinations and other catalogs.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <sqlite3.h>

namespace hostdb {

struct DemoDestination {
    int id;
    const char* sigla;
    const char* descricao;
    const char* classificacao; // traceability class; nullptr for none
    std::optional<double> minimo, limite, minimoMaturado, limiteMaturado;
    const char* tipo; // "P": a pH destination
    int ativo;
    int prioridade;

    // Whether a side with this pH reading, in an opening with or without maturation, may go to
    // this destination: the same rule as the host's CONCATENA_DESTINO.
    bool fits(double ph, bool matured) const;
};

struct DemoLine {
    int id;
    int company;
    const char* descricao;
    int ativa;
    const char* tipoProcesso;
    const char* sif;
    const char* localProducao;

    bool slaughters() const; // active lines of process type "M" get carcasses
};

struct DemoChamber {
    int id;
    int codigo;
    int company;
    int ativo;
    const char* tipo; // "C": cooling chamber
};

const QList<DemoDestination>& demoDestinations();
const QList<DemoLine>& demoLines();
const QList<DemoChamber>& demoChambers();
inline constexpr int demoEmployeeCount = 6;

// Writes every catalog table; logo is the first company's LOGOTIPO.
void writeDemoCatalog(sqlite3* db, const QByteArray& logo);

} // namespace hostdb
