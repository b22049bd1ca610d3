/*
 * Gathers the data of the pH report. run() clears staging keys 8 and 2, stages the chamber, lot
 * and destination filters under KELMO.CLAUSULA_IN keys, opens the master of chamber openings and
 * lists each opening's id and chamber in readings_. An opening's readings are fetched into
 * cds_RelatorioItem when the master's afterScroll first lands on its record. Print-time steps
 * reopen the lot, total and legend datasets for the master's current record and put printed
 * openings under key 8 for the grand total. The anomaly legend keys 5 and 6 are staged at most
 * once per run, guarded by legendStaged_.
 */
#include "report_ph/ph_report_data.h"

#include "messages/user_messages.h"
#include "report_ph/anomaly_codes.h"
#include "report_ph/list_field_staging.h"
#include "report_ph/report_queries.h"
#include "session/database_error.h"
#include "session/grava_clausula_in.h"
#include "session/limpa_clausula_in.h"
#include "session/sql_query.h"

namespace report_ph {

namespace {

// Staging keys of KELMO.CLAUSULA_IN used by the report.
enum StagingKey {
    ChamberFilterKey = 2,
    DestinationFilterKey = 3,
    LotFilterKey = 4,
    LegendDestinationKey = 5,
    AnomalyCodeKey = 6,
    PrintedOpeningKey = 8,
};

const QString kAllValues = QStringLiteral("<Todas>");

// Stages one filter list. The switch is 1 and the text lists the values as far as they were
// staged, also when a bad line stops the staging and its error is raised; a field without values
// leaves the switch 0 and the text "<Todas>" (empty when its first line is the bad one).
void stageFilter(session::DBXConnection& connection, int key, const QString& field,
                 ListValueKind kind, qint16& filterSwitch, QString& text) {
    // Reset first, so an exception out of stageListFieldValues leaves switch 0 and an empty text
    // rather than the previous run's values.
    filterSwitch = 0;
    text.clear();
    const StagedListField staged = stageListFieldValues(connection, key, field, kind);
    if (!staged.values.isEmpty()) {
        QStringList shown;
        for (const QVariant& value : staged.values)
            shown.append(value.toString());
        filterSwitch = 1;
        text = shown.join(QStringLiteral(", "));
    }
    // Raised only after the switch and text are set, so the members still show what was staged
    // before the bad line.
    if (staged.conversionError)
        throw *staged.conversionError;
    // Example: a field "3, 5" gives switch 1 and text "3, 5"; an empty field gives switch 0 and
    // "<Todas>".
    if (text.isEmpty())
        text = kAllValues;
}

// A null stays null and binds as a null parameter instead of 0; any other value is bound as a
// double.
QVariant number(const QVariant& value) {
    return value.isNull() ? QVariant() : QVariant(value.toDouble());
}

} // namespace

PhReportData::PhReportData(session::DBXConnection& connection) : connection_(connection) {
    relatorio_.setCommandText(queries::relatorio());
    // Fires on every master move; fetchReadingsOfCurrentOpening decides whether anything is
    // fetched.
    relatorio_.afterScroll = [this] { fetchReadingsOfCurrentOpening(); };
    // Links the readings to the master's current opening and chamber; the index then orders them
    // by SEQUENCIAL and BANDA.
    relatorioItem_.setMasterSource(
        &relatorio_, {QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"), QStringLiteral("ID_CAMARA")});
    relatorioItem_.setIndexFieldNames({QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"),
                                       QStringLiteral("ID_CAMARA"), QStringLiteral("SEQUENCIAL"),
                                       QStringLiteral("BANDA")});
    lotes_.setCommandText(queries::lotes());
    total_.setCommandText(queries::total());
    totalGeral_.setCommandText(queries::totalGeral());
    legenda_.setCommandText(queries::legenda());
    legendaAnomalias_.setCommandText(queries::legendaAnomalias());
}

void PhReportData::setParameters(const ReportParameters& parameters) {
    parameters_ = parameters;
    // The anomaly query binds these parameters, so new parameters force the legend to be staged
    // again.
    legendStaged_ = false;
}

QString PhReportData::noOpeningMessage() {
    return messages::userMessage(messages::UserMessage::NoOpeningFound);
}

PhReportData::RunResult PhReportData::run() {
    legendStaged_ = false;
    stagedOpenings_.clear();
    // Key 8 and stagedOpenings_ are cleared together, so the set keeps mirroring the rows in the
    // table.
    session::LimpaClausulaIn(connection_, PrintedOpeningKey);
    session::LimpaClausulaIn(connection_, ChamberFilterKey);
    CarregarFiltroCamara();
    CarregarFiltroLote();
    CarregarFiltroProcedencia();
    // An empty master skips the readings; the caller reports the missing opening.
    if (openMaster() == 0)
        return RunResult::NoOpening;
    AbrirItensRelatorio();
    return RunResult::Opened;
}

void PhReportData::closeDatasets() {
    // Emptied first, so any fetch attempt finds no entry and does nothing until the next run lists
    // the openings again.
    readings_.clear();
    for (session::ClientDataset* dataset :
         {&relatorio_, &relatorioItem_, &lotes_, &total_, &totalGeral_, &legenda_,
          &legendaAnomalias_, &legendaGeral_})
        dataset->close();
}

void PhReportData::CarregarFiltroCamara() {
    stageFilter(connection_, ChamberFilterKey, parameters_.chambers, ListValueKind::Integer,
                filtrarCamara_, listaCamaraFiltro_);
}

void PhReportData::CarregarFiltroLote() {
    stageFilter(connection_, LotFilterKey, parameters_.lots, ListValueKind::Integer, filtrarLote_,
                listaLoteFiltro_);
}

void PhReportData::CarregarFiltroProcedencia() {
    stageFilter(connection_, DestinationFilterKey, parameters_.destinations, ListValueKind::Text,
                filtrarProcedencia_, listaProcedenciaFiltro_);
}

void PhReportData::bindReadingFilters(session::ClientDataset& dataset) {
    dataset.setParam(QStringLiteral("SITUACAO"), parameters_.situation);
    dataset.setParam(QStringLiteral("FILTRARPROCEDENCIA"), int(filtrarProcedencia_));
    dataset.setParam(QStringLiteral("FILTRARLOTE"), int(filtrarLote_));
}

void PhReportData::bindCurrentOpening(session::ClientDataset& dataset) {
    dataset.setParam(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"),
                     number(relatorio_.field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"))));
    dataset.setParam(QStringLiteral("ID_CAMARA"),
                     number(relatorio_.field(QStringLiteral("ID_CAMARA"))));
}

int PhReportData::openMaster() {
    readings_.clear();
    relatorio_.close();
    relatorio_.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), double(parameters_.productionLineId));
    relatorio_.setParam(QStringLiteral("DATA_ABATE"), parameters_.slaughterDate);
    bindReadingFilters(relatorio_);
    // Only the master takes the chamber switch. The reading datasets are bound through
    // bindReadingFilters, which leaves it out.
    relatorio_.setParam(QStringLiteral("FILTRARCAMARA"), int(filtrarCamara_));
    relatorio_.open(connection_);
    return relatorio_.recordCount();
}

void PhReportData::AbrirItensRelatorio() {
    relatorioItem_.close();
    readings_.clear();
    // first() and next() below fire afterScroll; this flag keeps that walk from fetching anything.
    listingOpenings_ = true;
    for (relatorio_.first(); !relatorio_.atEnd(); relatorio_.next())
        readings_.append({number(relatorio_.field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"))),
                          number(relatorio_.field(QStringLiteral("ID_CAMARA")))});
    listingOpenings_ = false;
    // Runs after the flag is cleared, so this move fetches the first opening's readings. Example:
    // three master records give three unfetched entries, and this fetches entry 0.
    relatorio_.first();
}

void PhReportData::fetchReadingsOfCurrentOpening() {
    // Skips the fetch while listing, past the end, or when the record has no listed entry, as
    // after readings_ is cleared.
    if (listingOpenings_ || relatorio_.atEnd() || relatorio_.recNo() >= readings_.size())
        return;
    // A copy, because the loop below changes the entries of readings_.
    const ReadingsOfOpening current = readings_[relatorio_.recNo()];
    if (current.fetched)
        return;
    // The stored statement with lists of one opening and its chamber: the rows of an opening do
    // not depend on the other openings of the lists.
    relatorioItem_.clearParams();
    relatorioItem_.setParam(queries::itemOpeningParameter(1), current.opening);
    relatorioItem_.setParam(queries::itemChamberParameter(1), current.chamber);
    relatorioItem_.setCommandText(queries::relatorioItemFor(1));
    bindReadingFilters(relatorioItem_);
    // An already open dataset takes the new rows through openMore instead of a fresh open.
    if (relatorioItem_.isActive())
        relatorioItem_.openMore(connection_);
    else
        relatorioItem_.open(connection_);
    // An opening listed twice has its readings once, as in one statement for all.
    for (ReadingsOfOpening& listed : readings_) {
        // Example: master rows (10,A), (11,B), (10,A). Fetching row 0 marks rows 0 and 2, so
        // reaching row 2 fetches nothing.
        if (listed.opening == current.opening && listed.chamber == current.chamber)
            listed.fetched = true;
    }
}

void PhReportData::reopenForCurrentOpening(session::ClientDataset& dataset) {
    dataset.close();
    bindCurrentOpening(dataset);
    bindReadingFilters(dataset);
    dataset.open(connection_);
}

void PhReportData::tell(PrintStep step) {
    // Without a listener the step passes silently.
    if (printStepTaken)
        printStepTaken(step);
}

void PhReportData::openLots() {
    reopenForCurrentOpening(lotes_);
    tell(PrintStep::LotsOpened);
}

void PhReportData::stageCurrentOpening() {
    const QVariant opening = relatorio_.field(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    // The grand total only asks whether an opening is staged, so one row per opening suffices
    // however often its header prints.
    const qint64 id = opening.toLongLong();
    // Example: an opening whose header prints twice is inserted under key 8 the first time only.
    if (!stagedOpenings_.contains(id)) {
        session::GravaClausulaIn(connection_, PrintedOpeningKey, opening.toDouble());
        stagedOpenings_.insert(id);
    }
    tell(PrintStep::ReadingsStarted);
}

void PhReportData::openTotals() {
    reopenForCurrentOpening(total_);
}

void PhReportData::CarregarLegendaAnomalias() {
    // Later calls of the same run reuse keys 5 and 6; setParameters and run() clear the flag.
    if (legendStaged_)
        return;
    // Both keys are emptied before staging, so rows from an earlier run or parameter set do not
    // mix in.
    session::LimpaClausulaIn(connection_, LegendDestinationKey);
    session::LimpaClausulaIn(connection_, AnomalyCodeKey);
    QStringList destinations;
    QStringList codes;
    {
        session::SqlQuery query(connection_, queries::anomalias());
        query.bind(QStringLiteral("ID_LINHA_PRODUCAO"), double(parameters_.productionLineId));
        query.bind(QStringLiteral("DATA_ABATE"), parameters_.slaughterDate);
        query.bind(QStringLiteral("SITUACAO"), parameters_.situation);
        query.bind(QStringLiteral("FILTRARPROCEDENCIA"), int(filtrarProcedencia_));
        query.bind(QStringLiteral("FILTRARLOTE"), int(filtrarLote_));
        query.bind(QStringLiteral("FILTRARCAMARA"), int(filtrarCamara_));
        query.exec();
        while (query.next()) {
            // Every row adds its SIGLA, repeats included; a null ANOMALIAS adds no codes.
            destinations.append(query.value(QStringLiteral("SIGLA")).toString());
            const QVariant anomalies = query.value(QStringLiteral("ANOMALIAS"));
            if (!anomalies.isNull())
                codes.append(splitAnomalyCodes(anomalies.toString()));
        }
    }
    stageTexts(LegendDestinationKey, destinations);
    stageAnomalyCodes(codes);
    legendStaged_ = true;
}

void PhReportData::stageTexts(int key, const QStringList& texts) {
    // An empty list sends no statement.
    if (texts.isEmpty())
        return;
    session::SqlQuery insert(connection_, queries::inserirClausulaIn());
    // Three lists of equal length, one element per row: the key and quantity 1 are repeated for
    // each text.
    insert.bindList(QStringLiteral("CHAVE"), QVariantList(texts.size(), key));
    QVariantList values;
    for (const QString& text : texts)
        values.append(text);
    insert.bindList(QStringLiteral("HABILITACAO"), values);
    insert.bindList(QStringLiteral("QTDE"), QVariantList(texts.size(), 1.0));
    insert.execBatch();
}

void PhReportData::stageAnomalyCodes(const QStringList& codes) {
    try {
        stageTexts(AnomalyCodeKey, codes);
    } catch (const session::DatabaseError&) {
        // A code the table refuses is left out and the others still count: start the key again
        // and insert code by code.
        session::LimpaClausulaIn(connection_, AnomalyCodeKey);
        for (const QString& code : codes) {
            try {
                InserirClausulaIn(AnomalyCodeKey, code, 1);
            } catch (const session::DatabaseError&) {
            }
        }
    }
}

void PhReportData::InserirClausulaIn(int key, const QString& text, double quantity) {
    session::SqlQuery insert(connection_, queries::inserirClausulaIn());
    insert.bind(QStringLiteral("CHAVE"), key);
    insert.bind(QStringLiteral("HABILITACAO"), text);
    insert.bind(QStringLiteral("QTDE"), quantity);
    insert.exec();
}

void PhReportData::openLegend() {
    CarregarLegendaAnomalias();
    legenda_.close();
    bindCurrentOpening(legenda_);
    legenda_.open(connection_);
    tell(PrintStep::LegendOpened);
}

void PhReportData::resetGeneralLegend() {
    const auto textField = [](const QString& name, int size) {
        session::ColumnDescription field;
        field.name = name;
        field.source = session::SourceType::Text;
        field.size = size;
        field.delivered = session::FieldType::Text;
        return field;
    };
    // The index is cleared before the fields are redefined; orderGeneralLegend sets it again once
    // the rows are collected.
    legendaGeral_.setIndexFieldNames({});
    legendaGeral_.setFieldDefinitions(
        {textField(QStringLiteral("descricao"), 88), textField(QStringLiteral("ph"), 39)});
    legendaGeral_.createDataSet();
}

void PhReportData::collectGeneralLegend() {
    // Only this exact description counts as matured; any other value gives the " sem Maturação"
    // key.
    const bool matured = legenda_.field(QStringLiteral("DESCRICAO_PH")).toString() ==
                         QStringLiteral("pH Aceito Maturacao");
    const QString key =
        legenda_.field(QStringLiteral("DESCRICAO")).toString() +
        (matured ? QStringLiteral(" com Maturação") : QStringLiteral(" sem Maturação"));
    // The first row seen for a key keeps its pH; later rows with the same key add nothing.
    if (legendaGeral_.locate(QStringLiteral("descricao"), key))
        return;
    legendaGeral_.appendRecord({key, legenda_.field(QStringLiteral("PH"))});
}

void PhReportData::orderGeneralLegend() {
    legendaGeral_.setIndexFieldNames({QStringLiteral("descricao")});
    legendaGeral_.first();
}

void PhReportData::openGrandTotal() {
    totalGeral_.close();
    // No opening is bound here: the grand total covers every opening staged under key 8.
    bindReadingFilters(totalGeral_);
    totalGeral_.open(connection_);
}

void PhReportData::openAnomalyLegend() {
    legendaAnomalias_.close();
    // No parameters are bound; the dataset reads the codes CarregarLegendaAnomalias staged under
    // key 6.
    legendaAnomalias_.open(connection_);
}

} // namespace report_ph
