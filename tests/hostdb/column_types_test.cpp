// The host file refuses, with Oracle's errors, a number its column's declared type cannot hold.
#include "host_file.h"
#include "hostdb/host_database.h"

#include <gtest/gtest.h>

namespace {

// what names the case, sql is read as Latin-1, and error is text that the raised message must
// contain.
struct WriteCase {
    const char* what;
    const char* sql;
    const char* error; // nullptr: the write succeeds
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.what;
}

class NumberColumnWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NumberColumnWrites, FailLikeOracleOrKeepTheValue) {
    const WriteCase& c = GetParam();
    // Each case gets a fresh HostFile. It is seeded with a row in each table so that the UPDATEs
    // without WHERE have a row to change.
    const testing_support::HostFile host;
    host.execute(QStringLiteral("INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM"
                                " (ID_HISTORICO_ABERTURA_CAMARA_ITEM, VALOR_PH) VALUES (1, 5.5)"));
    host.execute(QStringLiteral("INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA) VALUES (1, 5)"));
    try {
        host.execute(QString::fromLatin1(c.sql));
        // Reaching this line means the write went through, which only cases with a null error
        // allow.
        EXPECT_EQ(c.error, nullptr) << c.what << ": written";
    } catch (const hostdb::HostDatabaseError& error) {
        // An unexpected refusal stops the case here with the host's message; any other exception
        // type escapes the catch and fails the test.
        ASSERT_NE(c.error, nullptr) << c.what << ": " << error.what();
        // The match uses contains, so the message may carry text around the error.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.error)))
            << c.what << ": " << error.what();
    }
}

// Text that reads as a number, such as '42', is accepted, and so are NULL and 99.99 as a pH. Text
// such as 'abc' in a number column gives ORA-01722. Ten digits for SEQUENCIA and 1e308 for a pH
// give ORA-01438.
INSTANTIATE_TEST_SUITE_P(
    HostFile, NumberColumnWrites,
    ::testing::Values(
        WriteCase{"text as a pH",
                  "INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM"
                  " (ID_HISTORICO_ABERTURA_CAMARA_ITEM, VALOR_PH) VALUES (2, 'abc')",
                  "ORA-01722: invalid number"},
        WriteCase{"1e308 as a pH",
                  "INSERT INTO HISTORICO_ABERTURA_CAMARA_ITEM"
                  " (ID_HISTORICO_ABERTURA_CAMARA_ITEM, VALOR_PH) VALUES (2, 1e308)",
                  "ORA-01438: value larger than specified precision allowed for this column"},
        WriteCase{"a pH changed to text",
                  "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 'abc'",
                  "ORA-01722: invalid number"},
        WriteCase{"a lot of ten digits", "UPDATE LOTE_ABATE SET SEQUENCIA = 9876543210",
                  "ORA-01438: value larger than specified precision allowed for this column"},
        WriteCase{"the largest pH", "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = 99.99",
                  nullptr},
        WriteCase{"a number written as text", "UPDATE LOTE_ABATE SET SEQUENCIA = '42'", nullptr},
        WriteCase{"an identifier past 2^31",
                  "INSERT INTO LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA) VALUES (9876543210, 1)",
                  nullptr},
        WriteCase{"no pH", "UPDATE HISTORICO_ABERTURA_CAMARA_ITEM SET VALOR_PH = NULL", nullptr}));

} // namespace
