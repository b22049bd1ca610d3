/*
 * Holds every text the program shows its user, in Portuguese, in one constant table keyed by
 * UserMessage. userMessage finds a message's text by scanning that table. It then replaces each
 * placeholder %1 to %9 with the argument of the same position, and leaves any other '%' as it
 * stands. allUserMessageTexts hands back all the texts as written, placeholders unfilled, in table
 * order. The texts are kept as UTF-8 literals and become QStrings only when a call asks for them.
 */
#include "messages/user_messages.h"

#include <iterator>

namespace messages {

namespace {

// One row of the table: a message and its text. Because both fields are constants, the table is a
// constexpr array that needs no construction at load time.
struct Entry {
    UserMessage message;
    // UTF-8 text, accents included. It may hold the placeholders %1 to %9 and must keep the
    // trailing blanks some texts end with.
    const char* text;
};

// A constant table: nothing here needs constructing when the library loads. The captions and the
// four texts after them are the system's own and stay exactly as they are, trailing blanks
// included.
constexpr Entry kMessages[] = {
    {UserMessage::InformationCaption, "Informação"},
    {UserMessage::WarningCaption, "Aviso"},
    {UserMessage::ErrorCaption, "Erro"},
    {UserMessage::ServerClockFarOff,
     "Data/hora do servidor é muito diferente do computador local."},
    {UserMessage::NoOpeningFound, "Nenhum Mapeamento Encontrado Nesta Data! "},
    {UserMessage::LotWithoutSlaughterDate,
     "Atenção! Informe a Data do Abate antes de informar o Lote. "},
    {UserMessage::ChooseActiveOrInactive, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !"},
    {UserMessage::InvalidSlaughterDate,
     "'%1' não é uma data válida: informe a Data do Abate com dia, mês e ano (dd/mm/aaaa), ou "
     "deixe-a em branco."},
    {UserMessage::NotAnInteger,
     "'%1' não é um valor inteiro válido: informe um número inteiro por linha."},
    {UserMessage::NoPrinterInstalled,
     "Nenhuma impressora está instalada neste computador: o relatório não foi impresso. Ele pode "
     "ser gravado em um arquivo PDF."},
    {UserMessage::NoPrinterPdfFileCaption,
     "Nenhuma impressora instalada: gravar o relatório em um arquivo PDF"},
    {UserMessage::NotPrinted,
     "O relatório não foi impresso: a impressora não aceitou a impressão. Verifique a impressora "
     "e tente de novo."},
    {UserMessage::PageHeaderTooTall,
     "O cabeçalho da página, com os filtros escolhidos, e o rodapé não deixam espaço para as "
     "leituras: escolha menos lotes, câmaras ou habilitações. Nada foi impresso."},
    {UserMessage::TooManyPages,
     "O relatório passaria do limite de páginas e não foi gerado: escolha menos lotes, câmaras ou "
     "habilitações, ou outra situação."},
    {UserMessage::SessionClosed,
     "A conexão com o banco de dados foi encerrada pelo sistema: feche esta janela e abra o "
     "relatório de novo."},
    {UserMessage::SearchDialogMissing,
     "A janela de pesquisa não está disponível: feche esta janela e abra o relatório de novo. "
     "Nada foi pesquisado."},
    {UserMessage::InvalidSearchComparison,
     "Escolha na lista como comparar o texto da pesquisa (por exemplo \"Contendo\"): nada foi "
     "pesquisado."},
    {UserMessage::InternalError,
     "Ocorreu um erro interno no módulo do relatório e a ação foi interrompida; os dados "
     "informados continuam na janela. Se o erro se repetir, avise o suporte."},
    {UserMessage::KindRegularFile, "um arquivo comum"},
    {UserMessage::KindFolder, "uma pasta"},
    {UserMessage::KindSymbolicLink, "um link simbólico"},
    {UserMessage::KindCharacterDevice, "um dispositivo de caracteres"},
    {UserMessage::KindBlockDevice, "um dispositivo de blocos"},
    {UserMessage::KindFifo, "um pipe nomeado (FIFO)"},
    {UserMessage::KindSocket, "um socket"},
    {UserMessage::KindSpecialFile, "um arquivo especial"},

    {UserMessage::FileNotWritten, "Não foi possível gravar o arquivo %1: %2; %3."},
    {UserMessage::EarlierFileKept, "o arquivo anterior foi mantido"},
    {UserMessage::NoFileLeft, "nenhum arquivo foi deixado no lugar"},
    {UserMessage::DiskFull, "o disco está cheio"},
    {UserMessage::DiskInputOutputError, "erro de entrada e saída no disco"},
    {UserMessage::FileTooLarge, "o arquivo passa do tamanho que o sistema permite"},
    {UserMessage::PermissionDenied, "permissão negada"},
    {UserMessage::ReadOnlyDisk, "o disco só permite leitura"},
    {UserMessage::FolderMissing, "a pasta não existe"},
    {UserMessage::FolderPathNotAFolder, "o caminho da pasta não é uma pasta"},
    {UserMessage::FolderIsSymbolicLink, "a pasta é um link simbólico"},
    {UserMessage::SystemError, "o sistema recusou a operação (código de erro %1)"},
    {UserMessage::NoFileName, "o caminho não dá o nome de um arquivo"},
    {UserMessage::FolderNotOpened, "a pasta %1 não pode ser aberta (%2)"},
    {UserMessage::TargetNotARegularFile,
     "o nome é %1; um PDF só é gravado num arquivo novo ou sobre um arquivo comum"},
    {UserMessage::NoFileCreatedInFolder, "não se pode criar um arquivo na pasta (%1)"},
    {UserMessage::NoFreeTemporaryName, "não se achou um nome livre para o arquivo temporário"},
    {UserMessage::NotEnoughRoom,
     "o disco está cheio: o relatório precisa de cerca de %1 bytes e a pasta tem %2 livres"},
    {UserMessage::FolderReplaced, "a pasta foi trocada durante a execução"},
    {UserMessage::TargetReplaced, "o que estava no nome do arquivo foi trocado durante a execução"},
    {UserMessage::TemporaryFileNotNamed, "o arquivo temporário não pôde receber um nome (%1)"},
    {UserMessage::PdfNotAssembled,
     "ocorreu um erro interno ao montar o PDF; se o erro se repetir, avise o suporte"},

    {UserMessage::Usage, "Uso: r10ph <comando> [argumentos]\n\nComandos:\n"},
    {UserMessage::UsageOfCommand, "Uso:\n"},
    {UserMessage::UsageHostdb,
     "  hostdb init ARQUIVO              cria um banco de dados vazio em ARQUIVO e as\n"
     "                                   configurações de conexão em ARQUIVO.conf\n"
     "  hostdb demo ARQUIVO [--seed N] [--days N] [--heads N]\n"
     "                                   cria um banco de dados com um frigorífico de\n"
     "                                   demonstração (--days: dias de abate; --heads: cabeças\n"
     "                                   por linha e dia; --seed: semente do sorteio) e\n"
     "                                   ARQUIVO.conf\n"},
    {UserMessage::UsageDemo,
     "  demo --db ARQUIVO [--config CONF] [--pdf PDF]\n"
     "                                   resume o banco de dados ARQUIVO, conectando com as\n"
     "                                   configurações de CONF (por padrão ARQUIVO.conf);\n"
     "                                   --pdf grava em PDF o R10 da linha e do dia com mais\n"
     "                                   leituras\n"},
    {UserMessage::UsageData,
     "  data --db ARQUIVO [--config CONF] --line ID --date AAAA-MM-DD\n"
     "       [--destinations TEXTO] [--lots TEXTO] [--chambers TEXTO]\n"
     "       [--situation conforme|nao-conforme|todas] [--stats] [--csv]\n"
     "                                   executa o relatório de pH da linha ID no dia de abate\n"
     "                                   e mostra em JSON cada conjunto de dados como as\n"
     "                                   páginas o imprimiram (--csv: as leituras em CSV); os\n"
     "                                   valores das listas são separados por quebras de linha\n"
     "                                   (tomados como digitados) ou vírgulas (sem os espaços\n"
     "                                   em volta); --stats informa os comandos SQL e o tempo\n"
     "                                   na saída de erros\n"},
    {UserMessage::UsageReport,
     "  report --db ARQUIVO [--config CONF] --line ID --date AAAA-MM-DD\n"
     "       [--destinations TEXTO] [--lots TEXTO] [--chambers TEXTO]\n"
     "       [--situation conforme|nao-conforme|todas] [--signer 0|1]\n"
     "       [--signatures-last-page] [--no-collection-times] [--progress]\n"
     "       (--pdf PDF [--pdf-plain] | --print | --preview)\n"
     "                                   gera o relatório R10 da linha ID no dia de abate no\n"
     "                                   arquivo PDF (gravado inteiro ou não gravado), na\n"
     "                                   impressora padrão ou na janela de visualização (que\n"
     "                                   precisa de uma tela); os valores das listas são\n"
     "                                   separados por quebras de linha ou vírgulas; --signer 1\n"
     "                                   põe \"Responsável do Setor\" sob a assinatura do meio;\n"
     "                                   --pdf-plain grava um PDF menor, sem os metadados de\n"
     "                                   arquivamento do PDF/A-2u; --progress informa o\n"
     "                                   andamento desde a primeira página\n"},
    {UserMessage::UsageScreenshot,
     "  screenshot --db ARQUIVO [--config CONF] --out PASTA [--only NOME]\n"
     "                                   pinta cada janela fora da tela em PASTA/NOME.png:\n"
     "                                   preview (o R10 da linha e do dia com mais leituras),\n"
     "                                   report_window, search_dialog, multi_search_dialog\n"},
    {UserMessage::UsageSql,
     "  sql [--json] [--driver QOCI|QSQLITE]\n"
     "                                   mostra cada comando SQL do módulo como o banco de\n"
     "                                   dados do driver o executa (por padrão QOCI, o Oracle\n"
     "                                   do sistema), com seu nome e os nomes dos parâmetros;\n"
     "                                   --json: uma lista de {name, parameters, text}\n"},
    {UserMessage::UnknownCommand, "o comando '%1' não existe; nada foi feito."},
    {UserMessage::WrongCall, "%1; nada foi feito."},
    {UserMessage::UnknownOption, "a opção '%1' não existe"},
    {UserMessage::OptionNeedsValue, "a opção '%1' precisa de um valor depois dela"},
    {UserMessage::OptionTakesNoValue, "a opção '%1' não aceita valor"},
    {UserMessage::UnexpectedArgument, "o argumento '%1' não era esperado"},
    {UserMessage::MissingOption, "falta a opção %1"},
    {UserMessage::InvalidSituation,
     "--situation deve ser conforme, nao-conforme ou todas, e não '%1'"},
    {UserMessage::InvalidDate, "--date deve ser um dia que exista, escrito AAAA-MM-DD, e não '%1'"},
    {UserMessage::InvalidLine, "--line deve ser um número, e não '%1'"},
    {UserMessage::InvalidSigner, "--signer deve ser 0 ou 1, e não '%1'"},
    {UserMessage::InvalidWholeNumber, "%1 deve ser um número inteiro de 0 a %2, e não '%3'"},
    {UserMessage::OneOutput, "escolha uma só saída: --pdf PDF, --print ou --preview"},
    {UserMessage::PdfNeedsFileName, "--pdf precisa do nome de um arquivo"},
    {UserMessage::PdfPlainWithoutPdf, "--pdf-plain só vale junto com --pdf PDF"},
    {UserMessage::PreviewWithoutDisplay,
     "--preview precisa de uma tela (DISPLAY, WAYLAND_DISPLAY ou QT_QPA_PLATFORM) e nenhuma "
     "está definida: nenhuma janela foi aberta e nenhum relatório foi gerado."},
    {UserMessage::HostdbActionAndFile, "informe uma ação (init ou demo) e um ARQUIVO"},
    {UserMessage::UnknownHostdbAction, "a ação '%1' não existe: use init ou demo"},
    {UserMessage::DemoOnlyOptions, "--seed, --days e --heads só valem com a ação demo"},
    {UserMessage::UnknownShot,
     "não há imagem chamada '%1' (há preview, report_window, search_dialog e "
     "multi_search_dialog)"},
    {UserMessage::DatabaseLinkToNothing,
     "O banco de dados %1 é um link simbólico que não leva a nada; nada foi feito."},
    {UserMessage::DatabaseMissing, "O banco de dados %1 não existe; nada foi feito."},
    {UserMessage::DatabaseNotAFile, "O banco de dados %1 é %2, e não um arquivo; nada foi feito."},
    {UserMessage::DatabaseUnreadable,
     "O banco de dados %1 não pode ser lido: permissão negada; nada foi feito."},
    {UserMessage::SettingsMissing,
     "O arquivo de configurações de conexão %1 não existe; nada foi feito."},
    {UserMessage::SettingsUnusable,
     "As configurações de conexão não podem ser usadas: %1. Nada foi feito."},
    {UserMessage::SettingsNotWritten,
     "As configurações de conexão não puderam ser gravadas: %1; o banco de dados %2 foi "
     "mantido."},
    {UserMessage::PdfTargetNotARegularFile,
     "O arquivo PDF %1 é %2; um PDF só é gravado num arquivo novo ou sobre um arquivo comum. "
     "Nada foi gravado."},
    {UserMessage::PdfTargetIsSessionFile,
     "O arquivo PDF %1 é o mesmo arquivo que %2; ele foi mantido e nada foi gravado."},
    {UserMessage::PdfTargetLinkToNothing,
     "O arquivo PDF %1 é um link simbólico que não leva a nada; nada foi gravado."},
    {UserMessage::PdfFolderMissing,
     "O arquivo PDF %1 não pode ser criado: a pasta %2 não existe. Nada foi gravado."},
    {UserMessage::PdfFolderNotAFolder,
     "O arquivo PDF %1 não pode ser criado: %2 é %3, e não uma pasta. Nada foi gravado."},
    {UserMessage::NoProductionLine, "A linha de produção %1 não existe; nada foi feito."},
    {UserMessage::ProductionLineNotOffered,
     "A linha de produção %1 \"%2\" não é oferecida a este usuário: %3. Nada foi feito."},
    {UserMessage::LineInactive, "ela não está ativa"},
    {UserMessage::LineOfAnotherProcessType, "o tipo de processo dela é '%1', e não 'M'"},
    {UserMessage::LineCompanyMissing, "a empresa dela, %1, não está cadastrada"},
    {UserMessage::LineCompanyNotAllowed, "este usuário não pode trabalhar para a empresa dela, %1"},
    {UserMessage::LineLeftTheList, "ela saiu da lista de linhas enquanto era lida"},
    {UserMessage::NoReadingsToReport,
     "O banco de dados não tem leituras de pH; nenhum relatório foi gerado."},
    {UserMessage::PicturesFolderNotCreated,
     "A pasta %1 não pôde ser criada; nenhuma imagem foi gravada."},
    {UserMessage::PictureNotWritten, "A imagem %1 não pôde ser gravada."},
    {UserMessage::DialogClosedBeforePainted,
     "A janela de pesquisa fechou antes de ser pintada; a imagem %1 não foi gravada."},
    {UserMessage::Progress, "passagem %1, página %2"},
    {UserMessage::ReportDone, "páginas: %1, comandos SQL: %2, segundos: %3"},
    {UserMessage::DataDone, "aberturas: %1, leituras: %2, comandos SQL: %3, segundos: %4"},
    {UserMessage::DemoDatabase, "Banco de dados %1"},
    {UserMessage::DemoSession, "Sessão: usuário %1, hora do servidor %2, empresa %3"},
    {UserMessage::DemoCompanies,
     "Empresas (código | razão social | SIF | cidade | bytes do logotipo | permitida):"},
    {UserMessage::DemoProductionLines,
     "Linhas de produção (id | empresa | descrição | tipo de processo | ativa):"},
    {UserMessage::DemoSlaughterDays,
     "Dias de abate (data | linha | aberturas de câmara | com maturação | carcaças | leituras):"},
    {UserMessage::DemoLastDayOpenings,
     "Aberturas de câmara do último dia (linha | câmara | maturação | fechamento | abertura | "
     "horas | leituras):"},
    {UserMessage::DemoReadings,
     "Leituras: %1 meias carcaças, %2 conformes; %3 anomalias registradas no ponto de pH"},
    {UserMessage::DemoReport, "R10 da linha %1 em %2: %3 páginas"},
    {UserMessage::HostdbDemoWritten,
     "Banco de dados de demonstração gravado em %1: %2 dias, %3 cabeças por linha e dia, "
     "semente %4 (%5 ms)"},
    {UserMessage::HostdbEmptyWritten, "Banco de dados vazio gravado em %1"},
    {UserMessage::HostdbSettingsWritten,
     "Configurações de conexão do usuário %1 gravadas em %2 (só o dono pode lê-las)"},
    {UserMessage::SessionNotOpen,
     "A conexão com o banco de dados não está aberta: o sistema ainda não conectou o módulo do "
     "relatório. Nada foi consultado."},
    {UserMessage::NoDatabaseDriver,
     "O arquivo de configurações do módulo do relatório não diz que banco de dados usar (a chave "
     "driver do grupo [connection]): nenhuma conexão foi aberta."},
    {UserMessage::DatabaseDriverMissing,
     "O acesso ao banco de dados %1, pedido na chave driver do arquivo de configurações, não está "
     "instalado neste computador: nenhuma conexão foi aberta."},
    {UserMessage::NotACompanyCode,
     "A empresa informada (%1) não é um código de empresa: a conexão continua com a empresa "
     "anterior."},
    {UserMessage::DateColumnNotADate,
     "O banco de dados devolveu, numa coluna de data, um valor que não é data e hora: a consulta "
     "foi interrompida."},
    {UserMessage::ConnectionTextTooLong,
     "O texto de conexão passa de %1 KiB e foi recusado; nenhuma conexão foi aberta e a sessão "
     "anterior foi mantida."},
    {UserMessage::ModuleReleased,
     "O módulo do relatório já foi encerrado pelo sistema: nada foi feito. Abra o sistema de novo "
     "para emitir o relatório."},
    {UserMessage::ModuleNotStarted,
     "O módulo do relatório não pôde ser iniciado (%1): nada foi feito. Corrija a causa e abra o "
     "sistema de novo."},
    {UserMessage::NotConnectedYet,
     "O módulo do relatório ainda não foi conectado ao banco de dados pelo sistema: nada foi "
     "feito."},
    {UserMessage::ConfigurationMissing,
     "O arquivo de configurações do módulo do relatório, %1, não existe: crie-o com o grupo "
     "[connection] e as chaves driver e role_password, ou indique-o na variável R10PH_CONFIG. "
     "Nenhuma conexão foi aberta."},
};

} // namespace

// The text is looked up first and then filled in a single pass. For example, FolderNotOpened with
// arguments {"relatorios", "permissão negada"} turns "a pasta %1 não pode ser aberta (%2)" into "a
// pasta relatorios não pode ser aberta (permissão negada)". If too few arguments are given, the
// unfilled placeholders stay as written: FileNotWritten with only {"r10.pdf"} gives "Não foi
// possível gravar o arquivo r10.pdf: %2; %3.". Extra arguments are ignored.
QString userMessage(UserMessage message, const QStringList& arguments) {
    QString text;
    // The scan does not stop at a match, so each call walks the whole table. If a message appeared
    // twice, its last row would win. A message with no row leaves text empty, and the result is
    // then an empty string.
    for (const Entry& entry : kMessages) {
        // The UTF-8 literal is converted to a QString on every call; nothing is cached between
        // calls.
        if (entry.message == message)
            text = QString::fromUtf8(entry.text);
    }
    QString filled;
    // The text's own length is the starting guess for the result. Arguments longer than their
    // placeholders make filled grow past it.
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '%' with a character after it gives that character's digit value minus one as the
        // argument index; anything else gives -1. "%1" gives index 0 and "%9" gives 8. "%0" gives
        // -1, and "%x" gives -2 because digitValue is -1 for a non-digit, so neither of these is
        // replaced. A '%' as the last character also gives -1. Only one digit is read, so "%12" is
        // argument 0 followed by a literal '2'.
        const qsizetype argument =
            i + 1 < text.size() && text[i] == QLatin1Char('%') ? text[i + 1].digitValue() - 1 : -1;
        // A negative index, or one past the last argument, falls to the else branch. That branch
        // copies the '%' alone, and the next pass copies the digit, so "%3" with two arguments
        // stays "%3".
        if (argument >= 0 && argument < arguments.size()) {
            // The argument is appended as it stands and never scanned again. A '%2' inside an
            // argument, such as a file name the user typed, therefore stays in the result
            // unchanged.
            filled += arguments[argument];
            // Together with the loop's own increment, this skips the placeholder's digit, so both
            // of its characters are consumed.
            ++i;
        } else {
            // Every character that is not part of a replaced placeholder is copied unchanged,
            // trailing blanks included.
            filled += text[i];
        }
    }
    return filled;
}

// Gives each row's text as written, without replacing any placeholder, in the order of the table.
// A message that appeared in two rows would show up twice.
QList<QString> allUserMessageTexts() {
    QList<QString> texts;
    // The list's final size is known in advance: one entry per row of the table.
    texts.reserve(qsizetype(std::size(kMessages)));
    for (const Entry& entry : kMessages)
        texts.append(QString::fromUtf8(entry.text));
    return texts;
}

} // namespace messages
