/*
 * Checks StatementProgress, whose callback is called repeatedly while statements run on the
 * connection. Ticks that return true leave a statement's result unchanged. A tick that returns
 * false, or one that throws, makes the statement fail with DatabaseError. The stop also holds for
 * later statements until the StatementProgress object is destroyed. A three-way cross join of 100
 * staged rows counts a million combinations, long enough to tick many times.
 */
#include "open_session.h"
#include "session/database_error.h"
#include "session/sql_query.h"
#include "session/statement_progress.h"

#include <gtest/gtest.h>

using namespace session;
using testing_support::OpenSession;

namespace {

// A statement long enough to tick many times: a million combinations of 100 staged rows.
constexpr int kRows = 100;

void stageRows(DBXConnection& connection) {
    SqlQuery insert(connection, QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, NUMERO) "
                                               "VALUES (:CHAVE, :NUMERO)"));
    QVariantList numbers;
    for (int i = 0; i < kRows; ++i)
        numbers.append(i);
    // Every staged row gets key 9, and NUMERO runs from 0 to 99; the two lists are bound and
    // inserted as one batch.
    insert.bindList(QStringLiteral("CHAVE"), QVariantList(kRows, 9));
    insert.bindList(QStringLiteral("NUMERO"), numbers);
    insert.execBatch();
}

qint64 combinations(DBXConnection& connection) {
    SqlQuery query(connection, QStringLiteral("SELECT COUNT(*) FROM KELMO.CLAUSULA_IN A, "
                                              "KELMO.CLAUSULA_IN B, KELMO.CLAUSULA_IN C"));
    query.exec();
    // Without a result row this returns -1, which can never equal the expected count.
    return query.next() ? query.value(0).toLongLong() : -1;
}

TEST(StatementProgress, TicksWhileAStatementRunsWithoutChangingItsResult) {
    OpenSession session;
    stageRows(session.connection);
    int ticks = 0;
    const StatementProgress progress(session.connection, [&ticks] {
        ++ticks;
        return true;
    });
    // 100 × 100 × 100 = 1,000,000, computed in qint64.
    EXPECT_EQ(combinations(session.connection), qint64(kRows) * kRows * kRows);
    EXPECT_GT(ticks, 10);
    EXPECT_FALSE(progress.interrupted());
}

TEST(StatementProgress, ATickThatSaysStopInterruptsThisStatementAndTheNextUntilItEnds) {
    OpenSession session;
    stageRows(session.connection);
    int ticks = 0;
    {
        // The tick returns true on calls 1 and 2 and false on call 3, so exactly three ticks
        // happen before the stop.
        const StatementProgress progress(session.connection, [&ticks] { return ++ticks < 3; });
        EXPECT_THROW(combinations(session.connection), DatabaseError);
        EXPECT_TRUE(progress.interrupted());
        EXPECT_EQ(ticks, 3);
        EXPECT_THROW(combinations(session.connection), DatabaseError);
        EXPECT_EQ(ticks, 3); // not asked again once stopped
    }
    // Once progress has left its scope, the statement runs to its end again, and the old callback
    // is not called.
    EXPECT_EQ(combinations(session.connection), qint64(kRows) * kRows * kRows);
    EXPECT_EQ(ticks, 3);
}

TEST(StatementProgress, AnErrorRaisedByATickInterruptsInsteadOfCrossingTheDatabase) {
    OpenSession session;
    stageRows(session.connection);
    const StatementProgress progress(session.connection,
                                     []() -> bool { throw std::runtime_error("tick failed"); });
    EXPECT_THROW(combinations(session.connection), DatabaseError);
    EXPECT_TRUE(progress.interrupted());
}

} // namespace
