// The module's messages to its user: every one in Portuguese, none naming a part of the program,
// and every error that ends an action read as one of them.
#include "engine/page_flow.h"
#include "engine/report.h"
#include "engine/report_output.h"
#include "forms/error_message.h"
#include "messages/file_kind.h"
#include "messages/user_messages.h"
#include "portuguese_text.h"
#include "session/database_error.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using messages::UserMessage;

// The command line's commands and options ("  report --date ...") are names the user types as they
// stand, whatever the language of the text around them.
const QRegularExpression kOptionName(QStringLiteral("--[a-z][a-z-]*|^  [a-z]+(?= )"),
                                     QRegularExpression::MultilineOption);

// Option names are cut out before the English-word check only; the internal-name check sees the
// whole text. Both helpers return an empty string when they find nothing.
TEST(UserMessages, EveryMessageIsPortugueseAndNamesNoPartOfTheProgram) {
    const QList<QString> texts = messages::allUserMessageTexts();
    // An empty list would let the loop below pass without checking anything, so the list itself
    // must have entries.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(testsupport::englishWordIn(QString(text).remove(kOptionName)), QString())
            << text.toStdString();
        EXPECT_EQ(testsupport::internalNameIn(text), QString()) << text.toStdString();
    }
}

TEST(UserMessages, TheSystemsOwnTextsStayAsTheyAre) {
    // These texts are compared exactly as std::string, so the trailing spaces, exclamation marks
    // and accents count.
    EXPECT_EQ(messages::userMessage(UserMessage::InformationCaption).toStdString(), "Informação");
    EXPECT_EQ(messages::userMessage(UserMessage::WarningCaption).toStdString(), "Aviso");
    EXPECT_EQ(messages::userMessage(UserMessage::ErrorCaption).toStdString(), "Erro");
    EXPECT_EQ(messages::userMessage(UserMessage::ServerClockFarOff).toStdString(),
              "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(messages::userMessage(UserMessage::NoOpeningFound).toStdString(),
              "Nenhum Mapeamento Encontrado Nesta Data! ");
    EXPECT_EQ(messages::userMessage(UserMessage::LotWithoutSlaughterDate).toStdString(),
              "Atenção! Informe a Data do Abate antes de informar o Lote. ");
    EXPECT_EQ(messages::userMessage(UserMessage::ChooseActiveOrInactive).toStdString(),
              "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
}

TEST(UserMessages, WhatTheUserTypedIsQuotedAsTyped) {
    // The typed text carries "%2" and must come out unchanged, so an argument already placed is
    // not scanned again for placeholders.
    EXPECT_TRUE(messages::userMessage(UserMessage::NotAnInteger, {QStringLiteral("12, %2 7")})
                    .startsWith(QStringLiteral("'12, %2 7' não é um valor inteiro válido")));
    // Three arguments fill %1, %2 and %3 in order; the "%3" and "100%" inside the path stay
    // literal.
    EXPECT_EQ(messages::userMessage(UserMessage::FileNotWritten,
                                    {QStringLiteral("/tmp/R10 %3 100%.pdf"),
                                     QStringLiteral("o disco está cheio"),
                                     QStringLiteral("o arquivo anterior foi mantido")})
                  .toStdString(),
              "Não foi possível gravar o arquivo /tmp/R10 %3 100%.pdf: o disco está cheio; o "
              "arquivo anterior foi mantido.");
}

TEST(UserMessages, APlaceholderWithoutItsArgumentStaysAsWritten) {
    // With one argument only %1 is filled; the missing %2 and %3 are left in the text rather than
    // emptied.
    EXPECT_EQ(messages::userMessage(UserMessage::FileNotWritten, {QStringLiteral("R10.pdf")})
                  .toStdString(),
              "Não foi possível gravar o arquivo R10.pdf: %2; %3.");
}

TEST(FileKindText, NamesEveryKindOfFile) {
    // Each case pairs a stat mode with its text. The permission bits differ from case to case
    // while the text follows the file-type bits, and mode 0, with no type bits, gets the generic
    // text.
    const struct {
        mode_t mode;
        const char* text;
    } cases[] = {
        {S_IFREG | 0644, "um arquivo comum"},
        {S_IFDIR | 0755, "uma pasta"},
        {S_IFLNK | 0777, "um link simbólico"},
        {S_IFCHR | 0666, "um dispositivo de caracteres"},
        {S_IFBLK | 0660, "um dispositivo de blocos"},
        {S_IFIFO | 0600, "um pipe nomeado (FIFO)"},
        {S_IFSOCK | 0755, "um socket"},
        {0, "um arquivo especial"},
    };
    // On failure the mode is printed in octal, where the type and permission bits read as in stat.
    for (const auto& c : cases)
        EXPECT_EQ(messages::fileKindText(c.mode).toStdString(), c.text) << std::oct << c.mode;
}

struct ErrorCase {
    // The name also names the test instance through the last argument of INSTANTIATE_TEST_SUITE_P,
    // so it must be unique and made of letters, digits or underscores.
    const char* name;
    std::function<void()> raise;
    QString expected;
};

// Lets gtest print a case by its name instead of dumping the bytes of its std::function.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class ErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorText, IsWhatTheUserReads) {
    const ErrorCase& c = GetParam();
    try {
        c.raise();
        // FAIL() returns from the test body rather than throwing, so it is not caught below; it
        // reports a case whose raise threw nothing.
        FAIL() << "nothing was raised";
    } catch (const std::exception& error) {
        // Every error reaches userErrorText through its std::exception base.
        EXPECT_EQ(forms::userErrorText(error).toStdString(), c.expected.toStdString());
    }
}

// Database, module and output-file errors are expected to reach the user with their own text.
// Program, template and any other faults are expected to read as InternalError. Page layout and
// printer faults get their own fixed messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorText,
    ::testing::Values(
        ErrorCase{"databaseText",
                  [] { throw session::DatabaseError("ORA-00942: a tabela não existe"); },
                  QStringLiteral("ORA-00942: a tabela não existe")},
        ErrorCase{"moduleMessage",
                  [] { throw session::ModuleError("Nenhum Mapeamento Encontrado Nesta Data! "); },
                  QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ")},
        ErrorCase{
            "faultOfTheModulesCode",
            [] { throw session::ProgramError("The statement parameter :LINHA was not bound."); },
            messages::userMessage(UserMessage::InternalError)},
        ErrorCase{"headerLeavesNoRoom",
                  [] {
                      // The engine's English text is not what the user reads; the fixed
                      // PageHeaderTooTall message stands in its place.
                      throw engine::PageBodyMissing("report ppRelatorio: page header "
                                                    "ppHeaderBand1 and the page footer leave no "
                                                    "room for the body of a page");
                  },
                  messages::userMessage(UserMessage::PageHeaderTooTall)},
        ErrorCase{"pageLimit", [] { throw engine::LayoutError("the report reached its limit"); },
                  messages::userMessage(UserMessage::TooManyPages)},
        ErrorCase{"fileNotWritten",
                  [] {
                      // OutputFileError already carries a Portuguese message, which is expected
                      // word for word.
                      throw engine::OutputFileError(
                          "Não foi possível gravar o arquivo /x/R10.pdf: o disco está cheio; o "
                          "arquivo anterior foi mantido.");
                  },
                  QStringLiteral("Não foi possível gravar o arquivo /x/R10.pdf: o disco está "
                                 "cheio; o arquivo anterior foi mantido.")},
        ErrorCase{"printerRefused",
                  [] { throw engine::OutputError("cannot start printing on lp0"); },
                  messages::userMessage(UserMessage::NotPrinted)},
        ErrorCase{"templateFault",
                  [] { throw engine::TemplateError("report ppRelatorio has no band ppDetail"); },
                  messages::userMessage(UserMessage::InternalError)},
        ErrorCase{"anyOtherFault", [] { throw std::out_of_range("vector::_M_range_check"); },
                  messages::userMessage(UserMessage::InternalError)}),
    [](const ::testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

} // namespace
