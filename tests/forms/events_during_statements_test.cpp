// Pending events run from inside the statements of a connection for as long as the helper lives.
#include "forms/cancellable_work.h"
#include "open_session.h"
#include "session/sql_query.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A statement that takes many engine steps: the numbers up to 200,000, summed.
void runALongStatement(session::DBXConnection& connection) {
    session::SqlQuery query(connection, QStringLiteral("WITH N(I) AS (SELECT 1 FROM DUAL UNION ALL "
                                                       "SELECT I + 1 FROM N WHERE I < 200000) "
                                                       "SELECT SUM(I) FROM N"));
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toLongLong(), 200000LL * 200001LL / 2);
}

TEST(EventsDuringStatements, AnEventPostedBeforeAStatementRunsInsideItWhileTheHelperLives) {
    testing_support::OpenSession session;
    for (const bool alive : {true, false}) {
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        {
            std::optional<forms::EventsDuringStatements> events;
            if (alive)
                events.emplace(session.connection);
            runALongStatement(session.connection);
            EXPECT_EQ(ran, alive) << (alive ? "helper alive" : "no helper");
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
    }
}

} // namespace
