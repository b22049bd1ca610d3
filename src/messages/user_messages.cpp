#include "messages/user_messages.h"

#include <iterator>

namespace messages {

namespace {

struct Entry {
    UserMessage message;
    const char* text;
};

// A constant table: nothing here needs constructing when the library loads. The first three
// texts are the system's own and stay exactly as they are, trailing blanks included.
constexpr Entry kMessages[] = {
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
    {UserMessage::PdfFileFilter, "Arquivos PDF (*.pdf)"},
    {UserMessage::PdfNotWritten,
     "O relatório não foi gravado em '%1': verifique se a pasta existe e se você pode gravar "
     "nela. Um arquivo que já existia com esse nome ficou como estava."},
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
};

} // namespace

QString userMessage(UserMessage message, const QStringList& arguments) {
    QString text;
    for (const Entry& entry : kMessages) {
        if (entry.message == message)
            text = QString::fromUtf8(entry.text);
    }
    // Filled in one pass, so a '%' typed by the user is never taken for a placeholder.
    switch (arguments.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(arguments[0]);
    default:
        return text.arg(arguments[0], arguments[1]);
    }
}

QList<QString> allUserMessageTexts() {
    QList<QString> texts;
    texts.reserve(qsizetype(std::size(kMessages)));
    for (const Entry& entry : kMessages)
        texts.append(QString::fromUtf8(entry.text));
    return texts;
}

} // namespace messages
