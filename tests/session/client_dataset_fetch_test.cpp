// A client dataset fetching its rows from the session: rows added by a further statement, the
// moves it reports, and rows fetched in slices that keep the windows alive on every driver.
#include "open_session.h"
#include "session/client_dataset.h"
#include "session/database_error.h"
#include "session/sql_query.h"
#include "session/statement_progress.h"

#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

using session::ClientDataset;
using session::StatementProgress;
using testing_support::OpenSession;

namespace {

// Every fetch test reads through this statement, and the :CHAVE parameter chooses which staged
// group of rows comes back, so one table can hold several groups side by side.
const QString kStaged =
    QStringLiteral("SELECT NUMERO, CARACTER FROM KELMO.CLAUSULA_IN WHERE CHAVE = :CHAVE");

// Inserts one row per entry of numbers in a single batch. Each placeholder is bound to a list of
// numbers.size() values: the key and the text are repeated that many times, so all three lists
// line up row by row. An empty numbers list binds three empty lists.
void stage(session::DBXConnection& connection, int key, const QList<int>& numbers,
           const QString& text) {
    session::SqlQuery insert(connection, QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN (CHAVE, "
                                                        "NUMERO, CARACTER) VALUES (:CHAVE, "
                                                        ":NUMERO, :CARACTER)"));
    QVariantList values;
    for (int number : numbers)
        values.append(number);
    insert.bindList(QStringLiteral("CHAVE"), QVariantList(numbers.size(), key));
    insert.bindList(QStringLiteral("NUMERO"), values);
    insert.bindList(QStringLiteral("CARACTER"), QVariantList(numbers.size(), text));
    insert.execBatch();
}

// Walks the visible records from the first one until atEnd and joins NUMERO and CARACTER without a
// separator. For example, number 3 with text "a" becomes "3a". The dataset is left at its end.
QStringList records(ClientDataset& dataset) {
    QStringList shown;
    for (dataset.first(); !dataset.atEnd(); dataset.next())
        shown.append(dataset.field("NUMERO").toString() + dataset.field("CARACTER").toString());
    return shown;
}

// Key 9 stages 5, 1, 3 with "a" and key 10 stages 4, 3, 0, 9 with "b". With the NUMERO index,
// openMore merges the second group into the first. On the tie at 3, the row loaded earlier ("3a")
// stays ahead of "3b". The second openMore still has CHAVE 10 set, so all four "b" rows arrive
// again, each after the record it equals.
TEST(ClientDatasetFetch, OpenMoreAddsRowsInIndexOrderAfterTheRecordsTheyEqual) {
    OpenSession session;
    stage(session.connection, 9, {5, 1, 3}, QStringLiteral("a"));
    stage(session.connection, 10, {4, 3, 0, 9}, QStringLiteral("b"));
    ClientDataset dataset;
    dataset.setIndexFieldNames({QStringLiteral("NUMERO")});
    dataset.setCommandText(kStaged);
    dataset.setParam(QStringLiteral("CHAVE"), 9);
    dataset.open(session.connection);
    dataset.setParam(QStringLiteral("CHAVE"), 10);
    dataset.openMore(session.connection);
    EXPECT_EQ(records(dataset), (QStringList{"0b", "1a", "3a", "3b", "4b", "5a", "9b"}));
    // Moves off the first record, so the check below shows that openMore puts the current record
    // back at 0 rather than keeping 2.
    dataset.seek(2);
    dataset.openMore(session.connection);
    EXPECT_EQ(dataset.recNo(), 0);
    EXPECT_EQ(records(dataset),
              (QStringList{"0b", "0b", "1a", "3a", "3b", "3b", "4b", "4b", "5a", "9b", "9b"}));
}

// openMore throws ProgramError in two cases: before any open, and when the command text now
// selects other columns (only NUMERO) than the rows already held.
TEST(ClientDatasetFetch, OpenMoreRefusesAClosedDatasetAndOtherFields) {
    OpenSession session;
    ClientDataset dataset(QStringLiteral("cds"));
    dataset.setCommandText(kStaged);
    dataset.setParam(QStringLiteral("CHAVE"), 9);
    EXPECT_THROW(dataset.openMore(session.connection), session::ProgramError);
    dataset.open(session.connection);
    dataset.setCommandText(QStringLiteral("SELECT NUMERO FROM KELMO.CLAUSULA_IN WHERE CHAVE = "
                                          ":CHAVE"));
    EXPECT_THROW(dataset.openMore(session.connection), session::ProgramError);
}

// One movement case. name is printed by PrintTo, move is the action applied to the open dataset,
// and scrolls is how many afterScroll calls it must cause.
struct MoveCase {
    const char* name;
    void (*move)(ClientDataset& dataset);
    int scrolls;
};

// Lets gtest name each instantiated case by its name instead of dumping the struct's bytes.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class AfterScroll : public ::testing::TestWithParam<MoveCase> {};

// The three staged rows carry NUMERO 1, 2, 3, and every moving case ends on record 1. The callback
// asserts recNo is already 1 when it runs, so a call made before the move fails the test.
TEST_P(AfterScroll, RunsOnceForEveryMoveOfTheCurrentRecord) {
    OpenSession session;
    stage(session.connection, 9, {1, 2, 3}, QStringLiteral("a"));
    ClientDataset dataset;
    dataset.setCommandText(kStaged);
    dataset.setParam(QStringLiteral("CHAVE"), 9);
    dataset.open(session.connection);
    int scrolls = 0;
    // Captures dataset and scrolls by reference; both live in this test body for as long as the
    // callback can run.
    dataset.afterScroll = [&] {
        ++scrolls;
        EXPECT_EQ(dataset.recNo(), 1) << "told before the record moved";
    };
    GetParam().move(dataset);
    EXPECT_EQ(scrolls, GetParam().scrolls);
}

// A locate that finds nothing and a mere recordCount read must leave afterScroll uncalled, which
// is why those two expect 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, AfterScroll,
    ::testing::Values(
        MoveCase{"next", [](ClientDataset& d) { d.next(); }, 1},
        MoveCase{"seek", [](ClientDataset& d) { d.seek(1); }, 1},
        MoveCase{"moveTo", [](ClientDataset& d) { d.moveTo(1); }, 1},
        MoveCase{"locate", [](ClientDataset& d) { EXPECT_TRUE(d.locate("NUMERO", 2)); }, 1},
        MoveCase{"locateNothing", [](ClientDataset& d) { EXPECT_FALSE(d.locate("NUMERO", 7)); }, 0},
        MoveCase{"readingOnly", [](ClientDataset& d) { EXPECT_EQ(d.recordCount(), 3); }, 0}));

// The engine's own steps no longer report, as on a driver without a progress hook (Oracle's).
void withoutEngineSteps(session::DBXConnection& connection) {
    // The driver handle is a QVariant; the type-name check guards the cast below, which reads it
    // as a pointer to sqlite3*.
    const QVariant handle = connection.database().driver()->handle();
    ASSERT_STREQ(handle.typeName(), "sqlite3*");
    // A null callback clears whatever progress handler the connection holds. Each test calls this
    // after building its StatementProgress, so any handler set there is removed as well and only
    // the dataset's per-row ticks remain.
    sqlite3_progress_handler(*static_cast<sqlite3* const*>(handle.constData()), 0, nullptr,
                             nullptr);
}

constexpr int kRows = 1000;

// Returns 0 up to count - 1; for count 3 that is {0, 1, 2}. A count of zero or less gives an empty
// list.
QList<int> numbersUpTo(int count) {
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(i);
    return numbers;
}

// With the engine hook cleared, ticks can only come from fetched rows: kRows / kRowsPerTick of
// them, by integer division. The callback always returns true, so every row loads and nothing is
// marked interrupted.
TEST(ClientDatasetFetch, RowsTickBetweenThemWhereTheDatabaseReportsNoSteps) {
    OpenSession session;
    stage(session.connection, 9, numbersUpTo(kRows), QStringLiteral("a"));
    int ticks = 0;
    const StatementProgress progress(session.connection, [&ticks] {
        ++ticks;
        return true;
    });
    withoutEngineSteps(session.connection);
    ClientDataset dataset;
    dataset.setCommandText(kStaged);
    dataset.setParam(QStringLiteral("CHAVE"), 9);
    dataset.open(session.connection);
    EXPECT_EQ(dataset.recordCount(), kRows);
    EXPECT_EQ(ticks, kRows / StatementProgress::kRowsPerTick);
    EXPECT_FALSE(progress.interrupted());
}

TEST(ClientDatasetFetch, ATickThatSaysStopEndsTheRowsThereAndOnlyForItsOwnConnection) {
    OpenSession session;
    OpenSession other;
    stage(session.connection, 9, numbersUpTo(kRows), QStringLiteral("a"));
    stage(other.connection, 9, numbersUpTo(kRows), QStringLiteral("a"));
    int ticks = 0;
    // The first tick returns true (1 < 2) and the second returns false (2 < 2). Fetching therefore
    // stops after 2 * kRowsPerTick rows.
    const StatementProgress progress(session.connection, [&ticks] { return ++ticks < 2; });
    withoutEngineSteps(session.connection);
    ClientDataset dataset;
    dataset.setCommandText(kStaged);
    dataset.setParam(QStringLiteral("CHAVE"), 9);
    dataset.open(session.connection);
    EXPECT_TRUE(progress.interrupted());
    EXPECT_EQ(dataset.recordCount(), 2 * StatementProgress::kRowsPerTick);
    // The same dataset reopened on the second connection loads all kRows rows and leaves ticks at
    // 2. This shows the progress callback is tied to session.connection only.
    dataset.open(other.connection);
    EXPECT_EQ(dataset.recordCount(), kRows);
    EXPECT_EQ(ticks, 2);
}

} // namespace
