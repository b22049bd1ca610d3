// The fixed part of the demo plant: companies, lines, chambers, destinations and other catalogs.
#pragma once

#include "hostdb/ph_destination_rule.h"

#include <QByteArray>
#include <QList>
#include <sqlite3.h>

namespace hostdb {

struct DemoDestination {
    int id;
    const char* sigla;
    const char* descricao;
    const char* classificacao; // traceability class; nullptr for none
    PhBounds bounds;
    const char* tipo; // "P": a pH destination
    int ativo;
    int prioridade;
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
