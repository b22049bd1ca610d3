// A small hand-built host database for the pH report's tests: one company, one line, four
// chambers, five destinations, three lots and two chamber openings on 2024-03-04.
#pragma once

#include "host_file.h"
#include "session/dbx_connection.h"

#include <QString>
#include <memory>

namespace ph_test {

// The base plant (ids as the tests use them):
// - company 1 (SIF "SIF 1234", Lins-SP), parameters with UTILIZA_DESCLASSIFICACAO_BANDA 1;
// - line 10 "Abate Bovinos" of company 1, LOCAL_PRODUCAO "Unidade Lins", no SIF of its own;
// - chambers 100 (code 1, "01 - Resfriamento A"), 101 (code 2, "02 - Resfriamento B"),
//   102 (code 3, inactive), 103 (code 4, type "T");
// - destinations 1 UE (class E, 5.5-5.8, matured 5.6-6.1), 2 CHI (class C, limit 6.0, matured
//   limit 6.2), 3 MI (no class), 4 RU (class R, minimum 5.4), 5 NA (class N, no range);
// - typifications 1 (normal) and 2 (graxaria, "DESCLASSIFICADA GRAXARIA");
// - anomaly reasons 3 Hematoma, 7 Contusao, 9 Abscesso;
// - lots 1000 (sequence 5, destination UE), 1001 (9, CHI), 1002 (12, MI); day 1 "0101";
// - opening 500: chamber 100, closed 2024-03-04 20:00, opened 2024-03-05 08:30, no maturation,
//   employee entity 55 "Joao Operador"; readings of carcasses 1 and 2, both sides;
// - opening 501: chamber 101, with maturation; readings of carcass 3, both sides;
// - carcass 1: lot 5, sequence 1, day "0101", EX, typification 2, no pH destinations (lot's UE);
// - carcass 2: lot 9, sequence 2, no day (ear tag "BR002"), EX, typification 2, side A
//   destination RU and none for side B (side B falls back to RU);
// - carcass 3: lot 5, sequence 3, day "0101", result "RJ", typification 1, side A UE, side B CHI.
class PhTestFixture {
public:
    PhTestFixture();
    ~PhTestFixture();
    PhTestFixture(const PhTestFixture&) = delete;
    PhTestFixture& operator=(const PhTestFixture&) = delete;

    // Runs statements directly on the host file (tables unqualified); for the tests' own rows.
    void exec(const QString& sql);

    // A carcass and its readings of both sides in one opening (item results = carcass result,
    // item destinations = the sides' destinations). NULL-able values are given as SQL text.
    void addCarcass(int id, int lotId, int sequence, const QString& dayId, const QString& result,
                    const QString& typificationId, const QString& phDestinationA,
                    const QString& phDestinationB, int openingId, double phA, double phB);
    void addOpening(int id, int chamberId, const QString& slaughterDate, int maturation);

    // Rows on which each filter of the totals, lots and legend queries changes a figure:
    // - company 2, whose parameters have UTILIZA_DESCLASSIFICACAO_BANDA 0 (the host functions get
    //   the side "AB");
    // - carcass 4 of company 2 in opening 500: lot 12, sequence 4, result "RJ", typification 1,
    //   side A destination NA (side B falls back to it), pH 5.6 and 6.3, anomaly 9 on side A.
    //   Judged on both sides, its verdict is "MI, RU, NA" on each side (6.3 is above UE's and
    //   CHI's limits), and the readings of both sides show anomaly 9 (the anomaly legend judges
    //   sides by the parameters of the line's company 1, so it counts side A's only);
    // - carcass 5 in opening 501: lot 9, sequence 5, no classification result, typification 1,
    //   destination RU on both sides, pH 5.5 and 5.5, anomaly 3 on side B. Opening 501 is
    //   matured: the verdict is "CHI, MI, RU, NA" on each side.
    // The base carcass 3 (opening 501, company 1) is judged side by side: "CHI, MI, RU, NA" for
    // side A (6.2) and "MI, RU, NA" for side B (6.3).
    void addFilterCases();

    // The module's session on the host file, opened on first use with a user created for it.
    session::DBXConnection& connection();
    // Writes the connection settings of connection()'s user beside the host file, as
    // `r10ph hostdb` does, and returns the file's path.
    QString writeConnectionSettings();
    const QString& databaseFile() const { return host_.path(); }
    const QString& userName() const { return userName_; }

private:
    testing_support::HostFile host_;
    QString userName_;
    QString password_;
    QString rolePassword_;
    std::unique_ptr<session::DBXConnection> connection_;
};

} // namespace ph_test
