/*
 * Builds the PDF metadata of one R10 run. The title, author and subject fill the standard fields,
 * and a custom XMP schema repeats the line, the slaughter date, the filters, the signature
 * settings, the user, the company and the emission time as named properties. Values come from the
 * run's parameters, from the filter texts as the header prints them and from the first row of
 * cds_Relatorio. Only the company needs a query.
 */
#include "report_ph/ph_archival_identity.h"

#include "report_ph/emission_date_switch.h"
#include "report_ph/ph_print_handlers.h"
#include "report_ph/ph_report_data.h"

namespace report_ph {

namespace {

// Used both in the title and as the creator tool.
const QString kReportTitle = QStringLiteral("R10 - Registro de pH em Meias Carcaças");

// A field of the first chamber opening: line, inspection service, user and situation are the
// same in every opening of a run.
QString masterText(session::ClientDataset& master, const char* field) {
    return master.valueAt(0, master.fieldIndex(QString::fromLatin1(field))).toString();
}

QString yesOrNo(bool yes) {
    return yes ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

engine::DocumentMetadata phReportMetadata(PhReportData& data, session::DBXConnection& connection,
                                          const QDateTime& printed) {
    const ReportParameters& parameters = data.parameters();
    session::ClientDataset& master = data.cds_Relatorio();
    const QString line = masterText(master, "DESCRICAO_LINHA");
    // Written as dd/MM/yyyy, as the page header prints it; the schema's DataAbate property uses
    // the ISO form instead.
    const QString slaughterDate = parameters.slaughterDate.toString(QStringLiteral("dd/MM/yyyy"));
    const QString situation = masterText(master, "SITUACAO_FILTRO");
    const QString user = masterText(master, "USUARIO");

    engine::DocumentMetadata metadata;
    // The title joins the report title, the line and the date with en dashes.
    metadata.title =
        kReportTitle + QStringLiteral(" – ") + line + QStringLiteral(" – ") + slaughterDate;
    metadata.author = user;
    // The subject puts the line, the date, the three filter texts and the situation on one
    // semicolon-separated line, in the same order as the format's placeholders.
    metadata.subject = QStringLiteral("Linha Produção: %1; Data do Abate: %2; Habilitação: %3; "
                                      "Lote: %4; Câmara: %5; Situação: %6")
                           .arg(line, slaughterDate, data.listaProcedenciaFiltro(),
                                data.listaLoteFiltro(), data.listaCamaraFiltro(), situation);
    metadata.creatorTool = kReportTitle;
    // Adjacent string literals are joined at compile time, so R10PH_VERSION has to be a string
    // literal macro.
    metadata.producer = QStringLiteral("r10ph " R10PH_VERSION);
    metadata.language = QStringLiteral("pt-BR");
    // The namespace and the prefix mark the custom properties below; the namespace comes from the
    // header constant.
    metadata.schema.namespaceUri = QString::fromLatin1(kXmpSchemaNamespace);
    metadata.schema.prefix = QStringLiteral("r10ph");
    metadata.schema.description = QStringLiteral("Identificação do registro R10 de pH");
    // The only database read. A line with no row gives a null value, so Empresa becomes an empty
    // string.
    const QString company =
        productionLineCompany(connection, parameters.productionLineId).toString();
    // Each entry is a name, a value and a description; only Emissao passes a fourth argument,
    // true.
    metadata.schema.properties = {
        {QStringLiteral("Empresa"), company, QStringLiteral("Código da empresa da linha")},
        {QStringLiteral("SIF"), masterText(master, "SIF"),
         QStringLiteral("Serviço de Inspeção Federal, como o relatório o imprime")},
        {QStringLiteral("IdLinhaProducao"), QString::number(parameters.productionLineId),
         QStringLiteral("Identificador da linha de produção")},
        {QStringLiteral("LinhaProducao"), line, QStringLiteral("Descrição da linha de produção")},
        {QStringLiteral("DataAbate"), parameters.slaughterDate.toString(Qt::ISODate),
         QStringLiteral("Data do abate (AAAA-MM-DD)")},
        {QStringLiteral("Habilitacao"), data.listaProcedenciaFiltro(),
         QStringLiteral("Filtro de habilitações, como impresso")},
        {QStringLiteral("Lote"), data.listaLoteFiltro(),
         QStringLiteral("Filtro de lotes, como impresso")},
        {QStringLiteral("Camara"), data.listaCamaraFiltro(),
         QStringLiteral("Filtro de câmaras, como impresso")},
        {QStringLiteral("Situacao"), situation,
         QStringLiteral("Situação das carcaças: Conforme, Não Conforme ou Todas")},
        {QStringLiteral("Assinatura"), signerTitle(parameters.signatureItem),
         QStringLiteral("Título sob a assinatura do meio")},
        {QStringLiteral("AssinaturasUltimaPagina"), yesOrNo(parameters.signaturesOnLastPageOnly),
         QStringLiteral("Sim quando as assinaturas saem só na última página")},
        {QStringLiteral("HorariosColeta"), yesOrNo(parameters.printCollectionTimes),
         QStringLiteral("Sim quando os horários de coleta são impressos")},
        {QStringLiteral("Usuario"), user, QStringLiteral("Usuário que emitiu o relatório")},
        {QStringLiteral("Emissao"), engine::xmpDate(printed),
         QStringLiteral("Data e hora da emissão, com o fuso horário"), true},
        {QStringLiteral("VersaoModulo"), QStringLiteral(R10PH_VERSION),
         QStringLiteral("Versão do módulo r10ph")},
    };
    return metadata;
}

} // namespace report_ph
