/*
 * Exercises the session routines on an open test session. GravaClausulaIn and GravaClausulaInLista
 * stage values under a key in KELMO.CLAUSULA_IN, and LimpaClausulaIn empties one key.
 * LogotipoEmpresa loads the current company's bitmap, and DataHoraServidor reads the server clock.
 * stagedRows reads back what a key holds, and the statement counter's total shows whether a call
 * sent anything to the database.
 */
#include "bitmap_bytes.h"
#include "hostdb/host_admin.h"
#include "open_session.h"
#include "session/data_hora_servidor.h"
#include "session/database_error.h"
#include "session/grava_clausula_in.h"
#include "session/limpa_clausula_in.h"
#include "session/logotipo_empresa.h"
#include "session/session_set_up.h"
#include "session/sql_query.h"
#include "session/statement_counter.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace session;
using testing_support::bitmapBytes;
using testing_support::Company;
using testing_support::OpenSession;

namespace {

struct StagedRow {
    QVariant numero;
    QVariant data;
    QVariant caracter;
};

// Returns NUMERO, DATA and CARACTER for every row under the key, in the order the query returns
// them; an unused key gives an empty list.
QList<StagedRow> stagedRows(DBXConnection& connection, int chave) {
    SqlQuery query(connection, QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM "
                                              "KELMO.CLAUSULA_IN WHERE CHAVE = :chave"));
    query.bind(QStringLiteral("chave"), chave);
    query.exec();
    QList<StagedRow> rows;
    while (query.next())
        rows.append({query.value(0), query.value(1), query.value(2)});
    return rows;
}

// One accepted value and the single column it should land in.
struct AcceptedCase {
    const char* kind;
    QVariant value;
    StagingColumn column;
};

TEST(GravaClausulaIn, WritesEachAcceptedKindIntoItsColumn) {
    OpenSession session;
    const QDateTime moment(QDate(2026, 5, 17), QTime(6, 30, 0));
    const AcceptedCase cases[] = {
        {"int", QVariant(42), StagingColumn::Numero},
        {"double", QVariant(6.25), StagingColumn::Numero},
        {"short", QVariant::fromValue<short>(-3), StagingColumn::Numero},
        {"float", QVariant(0.5f), StagingColumn::Numero},
        {"uchar", QVariant::fromValue<uchar>(200), StagingColumn::Numero},
        {"date-time", QVariant(moment), StagingColumn::Data},
        {"date", QVariant(moment.date()), StagingColumn::Data},
        {"text", QVariant(QStringLiteral("EUA")), StagingColumn::Caracter},
    };
    // Keys start at 101 and each case takes the next, so no two cases share staged rows.
    int chave = 100;
    for (const AcceptedCase& c : cases) {
        ++chave;
        GravaClausulaIn(session.connection, chave, c.value);
        const QList<StagedRow> rows = stagedRows(session.connection, chave);
        ASSERT_EQ(rows.size(), 1) << c.kind;
        const StagedRow& row = rows.first();
        // Only the expected column may be filled; the other two must come back NULL.
        EXPECT_EQ(row.numero.isNull(), c.column != StagingColumn::Numero) << c.kind;
        EXPECT_EQ(row.data.isNull(), c.column != StagingColumn::Data) << c.kind;
        EXPECT_EQ(row.caracter.isNull(), c.column != StagingColumn::Caracter) << c.kind;
        switch (c.column) {
        case StagingColumn::Numero:
            EXPECT_DOUBLE_EQ(row.numero.toDouble(), c.value.toDouble()) << c.kind;
            break;
        case StagingColumn::Data:
            // DATA is declared DATE: it arrives as a time stamp, not as the stored text.
            EXPECT_EQ(row.data.metaType(), QMetaType::fromType<QDateTime>()) << c.kind;
            // A plain date converts to a date-time at midnight, so both date cases compare this
            // way.
            EXPECT_EQ(row.data.toDateTime(), c.value.toDateTime()) << c.kind;
            break;
        case StagingColumn::Caracter:
            EXPECT_EQ(row.caracter.toString(), c.value.toString()) << c.kind;
            break;
        }
    }
}

TEST(GravaClausulaIn, RefusesOtherKindsAndSendsNothing) {
    OpenSession session;
    // Kinds GravaClausulaIn does not take, including a null int and a 64-bit integer even though
    // int itself is accepted.
    const std::pair<const char*, QVariant> cases[] = {
        {"qlonglong", QVariant(qlonglong(5))},
        {"bool", QVariant(true)},
        {"invalid", QVariant()},
        {"null int", QVariant(QMetaType::fromType<int>())},
        {"null pointer", QVariant::fromValue(nullptr)},
        {"uint", QVariant(5u)},
        {"signed char", QVariant::fromValue<signed char>(5)},
        {"bytes", QVariant(QByteArray("abc"))},
    };
    for (const auto& [kind, value] : cases) {
        // Comparing the statement total before and after each call shows the refusal happens
        // before anything is sent.
        const qint64 before = session.connection.statements().total();
        try {
            GravaClausulaIn(session.connection, 7, value);
            ADD_FAILURE() << kind << " was accepted";
        } catch (const ModuleError& error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!") << kind;
        }
        EXPECT_EQ(session.connection.statements().total(), before) << kind;
    }
    // No refused value left a row under key 7.
    EXPECT_TRUE(stagedRows(session.connection, 7).isEmpty());
}

TEST(GravaClausulaInLista, StagesAWholeListInOneStatement) {
    OpenSession session;
    const qint64 before = session.connection.statements().total();
    // Three values go in one statement, so the total grows by exactly one.
    GravaClausulaInLista(session.connection, 4, {11, 12, 13});
    EXPECT_EQ(session.connection.statements().total(), before + 1);
    const QList<StagedRow> rows = stagedRows(session.connection, 4);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].numero.toInt(), 13);
    EXPECT_TRUE(rows[2].caracter.isNull());

    const qint64 checked = session.connection.statements().total();
    // A list is refused when it holds a qlonglong, or text beside a number, even though
    // GravaClausulaIn accepts each of those kinds alone.
    EXPECT_THROW(GravaClausulaInLista(session.connection, 5, {1, qlonglong(2)}), ModuleError);
    EXPECT_THROW(GravaClausulaInLista(session.connection, 5, {1, QStringLiteral("A")}),
                 ModuleError);
    // An empty list raises nothing. The unchanged total shows that neither the refused lists nor
    // the empty one sent a statement.
    GravaClausulaInLista(session.connection, 5, {});
    EXPECT_EQ(session.connection.statements().total(), checked);
}

TEST(LimpaClausulaIn, EmptiesOneKeyAndAcceptsAnEmptyKey) {
    OpenSession session;
    GravaClausulaInLista(session.connection, 2, {1, 2});
    GravaClausulaIn(session.connection, 8, 99);
    // Clearing key 2 leaves key 8's row, and clearing key 6, which holds nothing, is no error.
    LimpaClausulaIn(session.connection, 2);
    EXPECT_TRUE(stagedRows(session.connection, 2).isEmpty());
    EXPECT_EQ(stagedRows(session.connection, 8).size(), 1);
    EXPECT_NO_THROW(LimpaClausulaIn(session.connection, 6));
}

TEST(LogotipoEmpresa, ReadsTheCurrentCompanysBitmap) {
    // Company 1 holds the bytes of a 16 by 9 bitmap and is the session's default company.
    OpenSession session({{1, bitmapBytes({16, 9})}}, QStringLiteral("1"));
    const QImage logo = LogotipoEmpresa(session.connection);
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(16, 9));
}

TEST(LogotipoEmpresa, GivesNothingAndRaisesNothingOnEveryFailure) {
    // Company 1 has no logo and company 2 has bytes that are not a bitmap. There is no try block,
    // so any exception from LogotipoEmpresa fails the test.
    OpenSession session({{1, QVariant()}, {2, QByteArray("not a bitmap")}}, QStringLiteral("1"));
    EXPECT_TRUE(LogotipoEmpresa(session.connection).isNull()) << "no logo";
    setSessionCompany(session.connection, 2);
    EXPECT_TRUE(LogotipoEmpresa(session.connection).isNull()) << "unreadable bytes";
    // Company 99 is not in the host, yet setSessionCompany accepts it, leaving a session company
    // with no row.
    setSessionCompany(session.connection, 99);
    EXPECT_TRUE(LogotipoEmpresa(session.connection).isNull()) << "unknown company";
    session.connection.close();
    EXPECT_TRUE(LogotipoEmpresa(session.connection).isNull()) << "closed session";
}

TEST(DataHoraServidor, ReturnsTheServerClockEvenFarFromTheLocalOne) {
    testing_support::HostFile host;
    // 5 hours and 17 seconds, 18017 seconds in all.
    const qint64 offset = 5 * 3600 + 17;
    hostdb::setServerClockOffset(host.path(), offset);
    DBXConnection connection(host.configuration());
    connection.setParameters(host.path(), host.UserName, host.Password, {});
    connection.open();
    const QDateTime server = DataHoraServidor(connection);
    // The server time is read first, so the current time is later and ahead is at most the offset,
    // plus one for whole-second rounding. The lower bound allows up to 60 seconds between the two
    // readings.
    const qint64 ahead = QDateTime::currentDateTime().secsTo(server);
    EXPECT_GE(ahead, offset - 60);
    EXPECT_LE(ahead, offset + 1);
    connection.close();
    // On a closed connection the routine raises instead of returning a time.
    EXPECT_THROW(DataHoraServidor(connection), std::runtime_error);
}

} // namespace
