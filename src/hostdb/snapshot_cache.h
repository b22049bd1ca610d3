// What the host's routines worked out from one moment of the host file, kept for that moment.
#pragma once

#include "hostdb/ph_destination_rule.h"

#include <QByteArray>
#include <QSet>
#include <optional>
#include <unordered_map>
#include <vector>

namespace hostdb {

// An active pH destination as the verdict routine weighs it.
struct PhDestination {
    QByteArray sigla; // UTF-8
    PhBounds bounds;
};

// The destinations a carcass is fit for, for each way of weighing it: side A, side B, both.
struct CarcassVerdicts {
    // The codes joined by ", " (UTF-8); null when no destination fits or no reading is weighed.
    QByteArray codes[3];
};

// An anomaly of a carcass as the anomaly routine weighs it; a control point or side that is NULL
// (or not text) is nullopt.
struct CarcassAnomaly {
    std::optional<QByteArray> point; // UTF-8
    std::optional<QByteArray> side;
    qint64 code;
};

// Within one read of the host file nothing the routines read can change, so what they derive
// from it holds until that read ends: a report run judges each carcass once instead of once per
// statement and row, and reads its anomalies once. The session forgets it whenever its connection
// may read another moment (HostReader::readsOneMoment).
struct SnapshotCache {
    void forget() {
        destinations.reset();
        verdictTexts.clear();
        // Not clear(): it would keep the buckets a large run left.
        if (!verdicts.empty()) {
            verdicts = {};
        }
        if (!anomalies.empty()) {
            anomalies = {};
        }
    }

    // The active pH destinations in order of priority; empty until read.
    std::optional<std::vector<PhDestination>> destinations;
    // Each verdict text once: a day has a few of them, shared by thousands of carcasses.
    QSet<QByteArray> verdictTexts;
    // The verdicts of the carcasses judged so far, by carcass.
    std::unordered_map<double, CarcassVerdicts> verdicts;
    // The anomalies with a reason code of the carcasses asked for so far, by carcass.
    std::unordered_map<double, std::vector<CarcassAnomaly>> anomalies;
};

} // namespace hostdb
