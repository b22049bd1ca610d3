/*
 * Tests the module's reading of a host's connection text. connectionTextValue finds one NAME=value
 * entry, parseConnectionText fills the four named fields, and connectionTextFromHost turns a
 * host's C string into text under kConnectionTextLimit. The parameterised cases pin down the
 * rules: CR, LF and CR LF all end a line, names match regardless of case but not with added
 * blanks, a value runs from the first '=' to the line's end with its blanks kept, and the first
 * occurrence wins.
 */
#include "module/connection_text.h"

#include <gtest/gtest.h>

using module::connectionTextValue;
using module::parseConnectionText;

namespace {

// The field `what` labels a failing case, `text` is the whole connection text, and `name` is the
// name looked up.
struct TextCase {
    const char* what;
    const char* text;
    const char* name;
    const char* expected;
};

class ConnectionTextValues : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConnectionTextValues, FollowTheHostsRules) {
    const TextCase& c = GetParam();
    EXPECT_EQ(connectionTextValue(QString::fromUtf8(c.text), QString::fromUtf8(c.name)),
              QString::fromUtf8(c.expected))
        << c.what;
}

// A blank before '=' or before the name makes the line fail to match, so the result is empty. A
// line without '=' is skipped, and a first occurrence with an empty value still wins over a later
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionTextValues,
    ::testing::Values(
        TextCase{"CR LF", "SERVER NAME=orcl\r\nUSER NAME=u1\r\n", "USER NAME", "u1"},
        TextCase{"LF", "SERVER NAME=orcl\nUSER NAME=u1", "USER NAME", "u1"},
        TextCase{"CR", "SERVER NAME=orcl\rUSER NAME=u1\r", "SERVER NAME", "orcl"},
        TextCase{"mixed breaks", "A=1\rB=2\nC=3\r\nD=4", "C", "3"},
        TextCase{"lower-case name", "user name=u1", "USER NAME", "u1"},
        TextCase{"blank before =", "USER NAME =u1", "USER NAME", ""},
        TextCase{"blank after name kept", " USER NAME=u1", "USER NAME", ""},
        TextCase{"value with =", "PASSWORD=a=b==c", "PASSWORD", "a=b==c"},
        TextCase{"value blanks kept", "PASSWORD= x ", "PASSWORD", " x "},
        TextCase{"first occurrence", "PASSWORD=first\r\npassword=second", "PASSWORD", "first"},
        TextCase{"empty value is an occurrence", "PASSWORD=\nPASSWORD=x", "PASSWORD", ""},
        TextCase{"missing name", "SERVER NAME=orcl", "DEFAULT COMPANY", ""},
        TextCase{"line without =", "DEFAULT COMPANY\nDEFAULT COMPANY=12", "DEFAULT COMPANY", "12"},
        TextCase{"empty text", "", "SERVER NAME", ""},
        TextCase{"a long s is no s", "\u017FERVER NAME=x\nSERVER NAME=orcl", "SERVER NAME",
                 "orcl"}));

TEST(ConnectionText, ReadsTheFourNames) {
    // Names are matched in any case, the OTHER line is ignored, and the password keeps everything
    // after its first '='.
    const module::ConnectionText parsed = parseConnectionText(
        QStringLiteral("Server Name=/tmp/h.db\r\nUSER NAME=OPERADOR\r\nPassword=s=1\r\n"
                       "OTHER=x\r\ndefault company=12\r\n"));
    EXPECT_EQ(parsed.serverName, QStringLiteral("/tmp/h.db"));
    EXPECT_EQ(parsed.userName, QStringLiteral("OPERADOR"));
    EXPECT_EQ(parsed.password, QStringLiteral("s=1"));
    EXPECT_EQ(parsed.defaultCompany, QStringLiteral("12"));
}

} // namespace

namespace {

// A host handing over megabytes instead of a few lines is refused before the text is read whole.
TEST(ConnectionTextLimit, ATextLongerThanTheLimitIsRefused) {
    const QByteArray lines = "SERVER NAME=orcl\r\nUSER NAME=u1\r\n";
    // The text is padded with spaces to exactly kConnectionTextLimit bytes, all ASCII, so its
    // length in characters equals its length in bytes.
    QByteArray atLimit = lines + QByteArray(module::kConnectionTextLimit - lines.size(), ' ');
    // A text exactly at the limit is accepted and read whole, and its entries still parse.
    EXPECT_EQ(module::connectionTextFromHost(atLimit.constData()).size(),
              module::kConnectionTextLimit);
    EXPECT_EQ(parseConnectionText(module::connectionTextFromHost(atLimit.constData())).userName,
              QStringLiteral("u1"));
    // One more byte past the limit makes the read throw a runtime_error with the exact message
    // checked below.
    const QByteArray overLimit = atLimit + ' ';
    try {
        module::connectionTextFromHost(overLimit.constData());
        FAIL() << "a text past the limit was read";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "O texto de conexão passa de 256 KiB e foi recusado; nenhuma "
                                   "conexão foi aberta e a sessão anterior foi mantida.");
    }
    // parseConnectionText enforces the same limit on text that did not come through
    // connectionTextFromHost.
    EXPECT_THROW(parseConnectionText(QString::fromLatin1(overLimit)), std::runtime_error);
    // A null pointer from the host gives an empty string rather than an exception.
    EXPECT_EQ(module::connectionTextFromHost(nullptr), QString());
}

} // namespace
