/*
 * Checks the settings file format and the configuration built on it. parseSettingsText reads a
 * [connection] group of exact key=value lines, and settingsText writes them back.
 * writeModuleConfiguration and readModuleConfiguration store a ModuleConfiguration in a file only
 * its owner may read or write. requireQuotableRolePassword refuses role passwords that the role
 * statement could not quote. Refusals raise SettingsFileError in Portuguese, naming the line or
 * key, and the tests plant a password in broken text to show the value itself is never repeated.
 */
#include "portuguese_text.h"
#include "session/module_configuration.h"
#include "session/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace session;

namespace {

// A well-formed text and the key/value pairs it must parse to.
struct GoodText {
    const char* what;
    std::string text;
    Settings expected;
};

class SettingsText : public testing::TestWithParam<GoodText> {};

// Values are kept literally: no blank is trimmed and no quote removed.
TEST_P(SettingsText, ReadsEveryValueLiterally) {
    EXPECT_EQ(parseSettingsText(GetParam().text), GetParam().expected) << GetParam().what;
}

// Inside a value, ; , # = quotes and brackets are plain characters. CR LF endings and a missing
// last line break are accepted. Comment lines, blank lines, a leading UTF-8 byte-order mark and
// blanks around the group header are skipped, and an empty value stays empty.
INSTANTIATE_TEST_SUITE_P(
    Format, SettingsText,
    testing::Values(GoodText{"all keys",
                             "[connection]\ndriver=QSQLITE\nrole_password=r\nuser_name=U\n"
                             "password=p\ndefault_company=12\n",
                             {{"driver", "QSQLITE"},
                              {"role_password", "r"},
                              {"user_name", "U"},
                              {"password", "p"},
                              {"default_company", "12"}}},
                    GoodText{"special characters stay",
                             "[connection]\npassword= a;b,c#d=e\"f\\g'h [i] \n",
                             {{"password", " a;b,c#d=e\"f\\g'h [i] "}}},
                    GoodText{"quotes are part of the value",
                             "[connection]\npassword=\"x;y\"\n",
                             {{"password", "\"x;y\""}}},
                    GoodText{"CR LF lines, no final break",
                             "[connection]\r\npassword=p\r\ndriver=Q",
                             {{"password", "p"}, {"driver", "Q"}}},
                    GoodText{
                        "comments, blanks, byte-order mark",
                        "\xEF\xBB\xBF# settings\n\n ; note\n  [connection]  \npassword=p\xC3\xA9\n",
                        {{"password", "p\xC3\xA9"}}},
                    GoodText{"an empty value", "[connection]\npassword=\n", {{"password", ""}}}));

// Keys are written exactly: "\tpassword" is no known key.
TEST(SettingsText, ABlankBeforeAKeyIsNoKey) {
    EXPECT_THROW(parseSettingsText("[connection]\n\tpassword=p\n"), SettingsFileError);
}

// A broken text and a fragment its error message must contain.
struct BadText {
    const char* what;
    std::string text;
    const char* message; // part of the error
};

class BrokenSettingsText : public testing::TestWithParam<BadText> {};

TEST_P(BrokenSettingsText, IsRefusedNamingTheLineButNotTheValue) {
    try {
        parseSettingsText(GetParam().text);
        ADD_FAILURE() << GetParam().what << " was read";
    } catch (const SettingsFileError& error) {
        const std::string message = error.what();
        // The error must hold the expected fragment, must not repeat the password planted in the
        // text, and must contain no English word that englishWordIn can find.
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
        EXPECT_EQ(testsupport::englishWordIn(QString::fromStdString(message)), QString())
            << message;
    }
}

// Line numbers count from 1. A blank before '=' stays part of the key, so "password " is an
// unknown key rather than being trimmed to password. The NUL case passes an explicit length so the
// bytes after the NUL are kept.
INSTANTIATE_TEST_SUITE_P(
    Format, BrokenSettingsText,
    testing::Values(
        BadText{"a key before the group", "password=s3cr3t\n[connection]\n",
                "linha 1: a chave password vem antes do grupo"},
        BadText{"a blank before '='", "[connection]\npassword =s3cr3t\n",
                "linha 2: chave desconhecida 'password '"},
        BadText{"a misspelt key", "[connection]\npasword=s3cr3t\n", "chave desconhecida 'pasword'"},
        BadText{"another group", "[general]\npassword=s3cr3t\n",
                "linha 1: grupo desconhecido [general]"},
        BadText{"a key twice", "[connection]\npassword=s3cr3t\npassword=s3cr3t\n",
                "linha 3: a chave password aparece uma segunda vez"},
        BadText{"a line without '='", "[connection]\ns3cr3t\n", "linha 2: não é chave=valor"},
        BadText{"an unclosed group", "[connection\n", "linha 1: um cabeçalho de grupo"},
        BadText{"a lone CR", "[connection]\npassword=s3cr3t\rdriver=Q\n",
                "linha 2: tem um retorno de carro"},
        BadText{"a NUL", std::string("[connection]\npassword=s3\0cr3t\n", 29),
                "linha 2: tem um caractere NUL"},
        BadText{"not UTF-8", "[connection]\npassword=s3cr3t\xE9\n", "não é texto UTF-8"}));

TEST(SettingsText, TheWriterRefusesWhatALineCannotHold) {
    // Each value breaks a line or is not UTF-8: LF, CR, an embedded NUL kept by the explicit
    // length, and a lone byte that is not valid UTF-8.
    for (const std::string& value :
         {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3), std::string("\xE9")}) {
        EXPECT_THROW(settingsText({{"password", value}}), SettingsFileError);
    }
    // The writer also refuses a key it does not know and a key given twice.
    EXPECT_THROW(settingsText({{"senha", "x"}}), SettingsFileError);
    EXPECT_THROW(settingsText({{"password", "x"}, {"password", "y"}}), SettingsFileError);
}

TEST(ModuleConfiguration, WritesAndReadsBackAnyPassword) {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("r10ph.conf"));
    // Each password holds characters that settings formats often treat specially: separators,
    // leading or trailing blanks, quotes, a backslash, comment marks, a group header, several '=',
    // a tab, a percent sign, non-ASCII letters and an emoji.
    for (const QString& password :
         {QStringLiteral("a;b"), QStringLiteral("a,b"), QStringLiteral(" lead"),
          QStringLiteral("trail "), QStringLiteral("\"quoted\""), QStringLiteral("back\\slash"),
          QStringLiteral("#hash"), QStringLiteral(";semi"), QStringLiteral("[group]"),
          QStringLiteral("a=b=c"), QStringLiteral("tab\there"), QStringLiteral("%General"),
          QStringLiteral("ação€😀"), QStringLiteral("'single'")}) {
        // A role password cannot hold '"' (see RolePasswordsOracleCannotQuote).
        const QString rolePassword =
            password.contains(QLatin1Char('"')) ? QStringLiteral("papel") : password;
        // The same file is overwritten on every pass.
        writeModuleConfiguration(file, {QStringLiteral("QSQLITE"), rolePassword,
                                        QStringLiteral("U"), password, QStringLiteral("3")});
        const auto read = readModuleConfiguration(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->rolePassword, rolePassword);
        EXPECT_EQ(read->password, password);
        EXPECT_EQ(read->userName, QStringLiteral("U"));
        // The written file must carry no group or other read or write permission.
        EXPECT_EQ(QFile::permissions(file) &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
    }
    // A line break in the role password is refused at write time.
    EXPECT_THROW(writeModuleConfiguration(
                     file, {QStringLiteral("QSQLITE"), QStringLiteral("a\nb"), {}, {}, {}}),
                 SettingsFileError);
}

TEST(ModuleConfiguration, AFolderOrABrokenFileIsAnErrorAndAMissingOneIsNothing) {
    QTemporaryDir directory;
    // A missing file yields an empty optional rather than an error. A directory in its place and a
    // file with a blank before '=' both raise.
    EXPECT_FALSE(readModuleConfiguration(directory.filePath(QStringLiteral("nada.conf"))));
    EXPECT_THROW(readModuleConfiguration(directory.path()), SettingsFileError);
    const QString broken = directory.filePath(QStringLiteral("broken.conf"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[connection]\npassword = x\n");
    out.close();
    EXPECT_THROW(readModuleConfiguration(broken), SettingsFileError);
}

} // namespace

namespace {

// ASSERT checks in this void helper end only the helper, not the calling test; Truncate drops what
// a previous pass wrote.
void writeText(const QString& file, const QByteArray& text) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(text), text.size());
}

// The role is enabled with IDENTIFIED BY "<password>": a '"' would end the quoted password and
// turn the rest into statement text.
TEST(ModuleConfiguration, RolePasswordsOracleCannotQuoteAreRefusedAtLoad) {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("r10ph.conf"));
    // Each password holds a double quote, alone or inside longer text.
    for (const char* password : {"a\"b", "\"", "x\", KELMO_ADMIN IDENTIFIED BY \"y"}) {
        writeText(file,
                  QByteArray("[connection]\ndriver=QSQLITE\nrole_password=") + password + "\n");
        try {
            readModuleConfiguration(file);
            ADD_FAILURE() << "accepted " << password;
        } catch (const SettingsFileError& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.contains(QStringLiteral("role_password"))) << error.what();
            // The message must also name the file that was read.
            EXPECT_TRUE(message.contains(file)) << error.what();
            // The message shows the character it refuses, never the password around it.
            if (qstrlen(password) > 1) {
                EXPECT_FALSE(message.contains(QString::fromUtf8(password))) << error.what();
            }
        }
    }
    // A NUL is refused as well, while an apostrophe, a semicolon and a double dash pass.
    EXPECT_THROW(requireQuotableRolePassword(QStringLiteral("a") + QChar(u'\0')),
                 SettingsFileError);
    EXPECT_NO_THROW(requireQuotableRolePassword(QStringLiteral("it's; -- fine")));
}

TEST(SettingsFile, AFileLongerThanTheLimitIsRefusedUnread) {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("r10ph.conf"));
    const QByteArray settings = "[connection]\ndriver=QSQLITE\n";
    // 28 bytes of settings, plus a comment made of "# ", settingsFileLimit minus 31 letters and a
    // newline, give a file of exactly settingsFileLimit bytes.
    const QByteArray comment =
        "# " + QByteArray(settingsFileLimit - settings.size() - 3, 'c') + "\n";
    writeText(file, settings + comment);
    ASSERT_EQ(QFileInfo(file).size(), qint64(settingsFileLimit));
    // A file exactly at the limit is read in full.
    EXPECT_EQ(readSettingsFile(file.toStdString()).at("driver"), "QSQLITE");
    // One more byte puts the file past the limit.
    writeText(file, settings + comment + "#");
    try {
        readSettingsFile(file.toStdString());
        FAIL() << "a file past the limit was read";
    } catch (const SettingsFileError& error) {
        // The message names the file and says it was left unread and that nothing was changed.
        EXPECT_EQ(std::string(error.what()),
                  "o arquivo de configurações " + file.toStdString() +
                      " passa de 256 KiB e não foi lido; nada foi alterado");
    }
}

} // namespace
