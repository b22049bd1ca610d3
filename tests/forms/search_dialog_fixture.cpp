/*
 * Builds the search dialogs' test fixture on a host session. Helpers read a grid's texts and
 * headers back through its model. A trace gathers the statement texts a connection runs while the
 * trace object lives.
 */
#include "search_dialog_fixture.h"

#include "session/statement_counter.h"

#include <QHeaderView>
#include <QTableView>

namespace forms_test {

SearchDialogTest::SearchDialogTest() {
    const testing_support::HostFile& host = session.host;
    host.execute(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(10), CODIGO VARCHAR2(10),"
                                " NOME VARCHAR2(40), GRUPO VARCHAR2(10))"));
    // The ITEM rows include a NULL GRUPO. They also include a name holding a quote, a semicolon, a
    // comment marker and a percent sign, which would change a statement if it were spliced in
    // rather than bound.
    host.execute(QStringLiteral("INSERT INTO ITEM VALUES (1, 'A1', 'Ação Bovina', 'X'),"
                                " (2, 'B2', 'Boi gordo', NULL), (3, 'C3', 'carne', 'Y'),"
                                " (4, 'D4', 'O''Brien; -- 50%', 'X')"));
    host.execute(QStringLiteral("CREATE TABLE SITUACAO (CODIGO NUMBER(4), DESCRICAO VARCHAR2(40),"
                                " ATIVO NUMBER(1))"));
    host.execute(QStringLiteral("INSERT INTO SITUACAO VALUES (1, 'Um', 1), (2, 'Dois', 0),"
                                " (3, 'Tres', 1), (4, 'Quatro', 1)"));
}

QStringList columnTexts(const QTableView* grid, int column) {
    QStringList texts;
    // Reads through the view's model with the default display role, so a hidden column's texts are
    // still returned, in the model's row order.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts.append(grid->model()->index(row, column).data().toString());
    return texts;
}

QStringList visibleHeaders(const QTableView* grid) {
    QStringList headers;
    // Walks columns in model order, not the header's visual order, so a column the user moved is
    // listed at its model position.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            headers.append(grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    return headers;
}

StatementTrace::StatementTrace(session::DBXConnection& connection) : connection_(connection) {
    connection_.statements().setTraceEnabled(true);
    connection_.statements().setTraceSink([this](const QString& line) {
        // Keeps what follows the first ": " of each trace line; for example, "x: SELECT 1" becomes
        // "SELECT 1".
        texts.append(line.mid(line.indexOf(QStringLiteral(": ")) + 2));
    });
}

StatementTrace::~StatementTrace() {
    // The sink is cleared before tracing stops because the installed lambda captures this; a trace
    // line arriving after destruction would otherwise write into a destroyed object.
    connection_.statements().setTraceSink({});
    connection_.statements().setTraceEnabled(false);
}

} // namespace forms_test
