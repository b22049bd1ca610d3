// Every statement the module runs, by name, in the Oracle text it is written in: so that each can
// be printed and checked by an Oracle parser before it ever reaches a plant's database.
#pragma once

#include <QList>
#include <QString>

namespace report_ph {

struct NamedStatement {
    QString name;
    QString oracleText;
};

// The statements of the session set-up, the shared routines and the pH report. Statements a run
// builds from a stored text (the item query with its lists) appear as a run with one opening
// builds them.
QList<NamedStatement> moduleStatements();

} // namespace report_ph
