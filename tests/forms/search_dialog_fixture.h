// A host session with two small tables for the search dialogs' tests, and what the tests read
// back: the grid's texts and the statements the session ran.
#pragma once

#include "open_session.h"

#include <QStringList>
#include <gtest/gtest.h>

class QTableView;

namespace forms_test {

// ITEM (ID, CODIGO, NOME, GRUPO), in this physical order:
//   1 A1 "Ação Bovina"      X
//   2 B2 "Boi gordo"        NULL
//   3 C3 "carne"            Y
//   4 D4 "O'Brien; -- 50%"  X
// SITUACAO (CODIGO, DESCRICAO, ATIVO): 1 Um 1, 2 Dois 0, 3 Tres 1, 4 Quatro 1.
class SearchDialogTest : public ::testing::Test {
protected:
    SearchDialogTest();

    testing_support::OpenSession session;
};

// The texts of one view column, row by row.
QStringList columnTexts(const QTableView* grid, int column);
// The visible columns' header texts, left to right.
QStringList visibleHeaders(const QTableView* grid);

// The texts of the statements the session runs while it lives, without their values.
class StatementTrace {
public:
    explicit StatementTrace(session::DBXConnection& connection);
    ~StatementTrace();
    QStringList texts;

private:
    session::DBXConnection& connection_;
};

} // namespace forms_test
