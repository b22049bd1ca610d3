// What the user chose for one pH report run; filled by the report window or the command line.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace report_ph {

// Index of the situation radio group, bound as SITUACAO.
enum Situation { Conforme = 0, NaoConforme = 1, Todas = 2 };

// Index of the signature radio group: the title under the middle signature line.
enum SignatureItem { SupervisorDeQualidade = 0, ResponsavelDoSetor = 1 };

struct ReportParameters {
    qint64 productionLineId = 0; // the line lookup's key value; 0 when no line is chosen
    QDate slaughterDate;
    // The three list fields exactly as typed, one value per line.
    QString destinations;
    QString lots;
    QString chambers;
    int situation = Todas;
    int signatureItem = SupervisorDeQualidade;
    bool signaturesOnLastPageOnly = false;
    bool printCollectionTimes = true;
};

} // namespace report_ph
