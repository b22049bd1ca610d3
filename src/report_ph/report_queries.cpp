/*
 * Builds the SQL text of each dataset of the pH report. Shared pieces are composed into the
 * master, item, lot, total, legend and anomaly statements: side letters, status and anomaly texts,
 * the per-side destination, and the situation, destination, lot and chamber filters. Filters are
 * switched by :FILTRAR* flags and match rows staged in CLAUSULA_IN under numbered keys.
 * inserirClausulaIn writes those rows, so they must be in place before the reading statements run.
 */
#include "report_ph/report_queries.h"

#include <QStringList>

namespace report_ph::queries {

namespace {

// Marks every statement of the report's data in the database's statement statistics.
const QString kTag = QStringLiteral("/*PRG#8431*/");

// BANDA 1 gives 'A'; every other value, null included, gives 'B'.
QString sideLetter(const QString& item) {
    return QStringLiteral("DECODE(%1.BANDA,1,'A','B')").arg(item);
}

// The side passed to the host's verdict and anomaly functions.
QString sideArgument(const QString& item) {
    // When the company's UTILIZA_DESCLASSIFICACAO_BANDA is 1, the side's own letter is passed;
    // otherwise 'AB' covers both sides.
    return QStringLiteral("DECODE(P.UTILIZA_DESCLASSIFICACAO_BANDA , 1 , %1 , 'AB')")
        .arg(sideLetter(item));
}

// With GRAXARIA 1 the typification's rejection reason shows; otherwise the destinations
// concatenated for the carcass and side show, cut to 100 characters. The text uses T, P and R, so
// only Joined reading rows can carry it.
QString statusText(const QString& item) {
    return QStringLiteral("SUBSTR(DECODE(T.GRAXARIA, 1, T.MOTIVO_DESCLASSIFICACAO, "
                          "KELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE, "
                          "%1)), 1, 100)")
        .arg(sideArgument(item));
}

// Anomalies of the carcass at the 'PH' control point for the side, cut to 40 characters.
QString anomalyText(const QString& item) {
    return QStringLiteral("SUBSTR(KELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL("
                          "R.ID_REGISTRO_ABATE, 'PH', 0, 0, %1), 1, 40)")
        .arg(sideArgument(item));
}

// Side A takes its own pH destination, else the lot's; side B its own, else side A's, else
// the lot's.
QString sideDestination(int side, const QString& lot) {
    return side == 1 ? QStringLiteral("NVL(R.PROCEDENCIA_PH, %1.ID_DESTINO_ABATE)").arg(lot)
                     : QStringLiteral(
                           "NVL(NVL(R.PROCEDENCIA_PH_B,R.PROCEDENCIA_PH), %1.ID_DESTINO_ABATE)")
                           .arg(lot);
}

// SITUACAO 0 keeps readings classified 'EX', 1 keeps the rest and 2 keeps all. A null
// RESULTADO_CLASSIFICACAO fails both comparisons in SQL, so it appears only under 2; any other
// SITUACAO value keeps nothing.
QString situationClause() {
    return QStringLiteral("(((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))"
                          " OR ((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))"
                          " OR (:SITUACAO = 2))");
}

// Flag 0 turns the filter off; otherwise the destination's SIGLA must be among the CARACTER values
// staged under key 3.
QString destinationClause() {
    return QStringLiteral(
        "((:FILTRARPROCEDENCIA = 0) OR "
        "(DA.SIGLA IN (SELECT CARACTER FROM KELMO.CLAUSULA_IN WHERE CHAVE = 3)))");
}

// Same pattern on the lot's SEQUENCIA against NUMERO values under key 4; lot must be the lot
// table's alias in the caller's FROM.
QString lotClause(const QString& lot) {
    return QStringLiteral(
               "((:FILTRARLOTE = 0) OR "
               "(%1.SEQUENCIA IN (SELECT NUMERO FROM KELMO.CLAUSULA_IN WHERE CHAVE = 4)))")
        .arg(lot);
}

// Chamber codes staged under key 2; C must be the chamber's alias.
QString chamberClause() {
    return QStringLiteral(
        "((:FILTRARCAMARA = 0) OR "
        "(C.CODIGO_CAMARA IN (SELECT NUMERO FROM KELMO.CLAUSULA_IN WHERE CHAVE = 2)))");
}

// Joined adds the typification and company-parameter joins that the status text needs. Left adds
// neither, so carcasses without those rows still produce rows.
enum class Typification { Joined, Left };

// The readings of both sides (side 1, then side 2, repeats kept), each carcass with its lot,
// its day (a carcass without a day still counts) and the destination of the side.
QString readingRows(const QString& columns, Typification typification, const QString& restriction) {
    QStringList branches;
    // Side 1's branch keeps I.BANDA = 1 and takes side A's destination; side 2's keeps BANDA 2 and
    // takes side B's. UNION ALL keeps rows that repeat across branches.
    for (int side : {1, 2}) {
        QString branch =
            QStringLiteral(
                "SELECT %1\n"
                "  FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I\n"
                "  JOIN KELMO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE\n"
                "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
                "  LEFT JOIN KELMO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
                "  JOIN KELMO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = %2\n")
                .arg(columns, sideDestination(side, QStringLiteral("L")));
        // These are inner joins, so a carcass with no typification, or a company with no
        // parameters row, is dropped from Joined results.
        if (typification == Typification::Joined)
            branch += QStringLiteral(
                "  JOIN KELMO_PEC.TIPIFICACAO_GADO T ON R.ID_TIPIFICACAO = T.ID_TIPIFICACAO_GADO\n"
                "  JOIN KELMO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n");
        // restriction picks the openings; the other three are the run's situation, destination and
        // lot filters.
        branch += QStringLiteral(" WHERE I.BANDA = %1\n   AND %2\n   AND %3\n   AND %4\n   AND %5")
                      .arg(QString::number(side), restriction, situationClause(),
                           destinationClause(), lotClause(QStringLiteral("L")));
        branches.append(branch);
    }
    return branches.join(QStringLiteral("\nUNION ALL\n"));
}

// The test of the opening or chamber of the item statement: equal to the single parameter of the
// stored text, or among the parameters of a run's list.
QString equalToParameter(const QString& parameter) {
    // Example: "ID_CAMARA" gives "= :ID_CAMARA".
    return QStringLiteral("= :%1").arg(parameter);
}

// Positions start at 1. Example: count 3 with itemOpeningParameter gives "IN
// (:ABERTURA_1,:ABERTURA_2,:ABERTURA_3)".
QString inParameterList(QString (*parameterAt)(int), int count) {
    QStringList parameters;
    for (int position = 1; position <= count; ++position)
        parameters.append(QLatin1Char(':') + parameterAt(position));
    return QStringLiteral("IN (%1)").arg(parameters.join(QLatin1Char(',')));
}

QString openingRestriction(const QString& openingTest) {
    return QStringLiteral("I.ID_HISTORICO_ABERTURA_CAMARA %1").arg(openingTest);
}

// A single opening, bound as :ID_HISTORICO_ABERTURA_CAMARA.
QString openingRestriction() {
    return openingRestriction(equalToParameter(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
}

// Wraps the reading rows with their opening and chamber, and chamberTest applies to H.ID_CAMARA.
// DISTINCT removes the rows UNION ALL repeated, and the rows are ordered by lot, slaughter
// sequence and side letter.
QString relatorioItemWith(const QString& openingTest, const QString& chamberTest) {
    const QString item = QStringLiteral("I");
    // SEQUENCIA_ABATE is the slaughter sequence plus the side letter: 42 on side 1 gives '42-A'.
    // NUMERO_DIA falls back to the ear tag number when the carcass has no day.
    const QString columns =
        QStringLiteral("I.ID_HISTORICO_ABERTURA_CAMARA, L.SEQUENCIA NUMERO_LOTE, L.SEQUENCIA LOTE,"
                       " R.SEQUENCIA_ABATE SEQUENCIAL, %1 BANDA,"
                       " NVL(D.NUMERO_DIA,R.NUMERO_BRINCO) NUMERO_DIA, I.VALOR_PH,"
                       " I.RESULTADO_CLASSIFICACAO STATUS1, %2 STATUS2,"
                       " R.SEQUENCIA_ABATE || '-' || %1 SEQUENCIA_ABATE,"
                       " DA.CLASSIFICACAO_RASTREABILIDADE, DA.SIGLA PROCEDENCIA, %3 ANOMALIAS")
            .arg(sideLetter(item), statusText(item), anomalyText(item));
    return QStringLiteral(
               "SELECT %1 DISTINCT T.*\n"
               "  FROM (SELECT H.ID_CAMARA, C.CODIGO_CAMARA,"
               " C.NUMERO_CAMARA || ' - ' || C.DESCRICAO DESCRICAO_CAMARA,\n"
               "               X.LOTE, X.SEQUENCIAL, X.BANDA, X.NUMERO_DIA, X.VALOR_PH, X.STATUS1,"
               " X.STATUS2 STATUS, X.SEQUENCIA_ABATE, X.CLASSIFICACAO_RASTREABILIDADE,"
               " X.PROCEDENCIA, X.ANOMALIAS, X.ID_HISTORICO_ABERTURA_CAMARA\n"
               "          FROM (%2) X\n"
               "          JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
               " ON H.ID_HISTORICO_ABERTURA_CAMARA = NVL(X.ID_HISTORICO_ABERTURA_CAMARA,"
               "H.ID_HISTORICO_ABERTURA_CAMARA)\n"
               "          JOIN KELMO_MAT.CAMARA C ON H.ID_CAMARA = C.ID_CAMARA\n"
               "         WHERE H.ID_CAMARA %3) T\n"
               " ORDER BY T.LOTE, T.SEQUENCIAL, T.BANDA")
        .arg(kTag, readingRows(columns, Typification::Joined, openingRestriction(openingTest)),
             chamberTest);
}

// The readings counted by the totals, repeats removed; restricted to one opening or to key 8.
QString totalColumns() {
    // LOTE_SEQ_BANDA joins lot, sequence and band into one key. TO_CHAR with '00' and '0000'
    // zero-pads and leaves a sign space, so lot 3, sequence 42, band 1 gives ' 03- 0042-1'.
    return QStringLiteral(
               "I.ID_HISTORICO_ABERTURA_CAMARA,"
               " TO_CHAR(L.SEQUENCIA,'00')||'-'||TO_CHAR(R.SEQUENCIA_ABATE,'0000')||'-'||I.BANDA"
               " LOTE_SEQ_BANDA,"
               " D.NUMERO_DIA, I.VALOR_PH, I.RESULTADO_CLASSIFICACAO STATUS1, %1 STATUS2,"
               " I.BANDA")
        .arg(statusText(QStringLiteral("I")));
}

// Counts readings per pair of classification and status. SITUACAO labels 'EX' rows as approved and
// every other value, null included, as rejected. QTDE_TOTAL repeats the sum of all groups on each
// row: groups of 12 and 3 both carry 15.
QString totalsOver(const QString& distinctReadings) {
    return QStringLiteral("SELECT %1 T.STATUS,\n"
                          "       DECODE(T.STATUS1, 'EX', 'Número de Carcaças Aprovadas:', "
                          "'Número de Carcaças Reprovadas:') SITUACAO,\n"
                          "       T.QUANTIDADE, SUM(T.QUANTIDADE) OVER() QTDE_TOTAL\n"
                          "  FROM (SELECT T.STATUS1, T.STATUS2 STATUS, COUNT(T.BANDA) QUANTIDADE\n"
                          "          FROM (%2) T\n"
                          "         GROUP BY T.STATUS1, T.STATUS2) T")
        .arg(kTag, distinctReadings);
}

// The ten sources of the master and of the anomaly staging: every item of an opening with its
// carcass, lot and the destination given by destination.
QString masterSources(const QString& destination) {
    // destination is the expression the destination row is joined on; callers pass side A's
    // (master) or each side's (anomalies). Only active chambers of type 'C', on the bound line and
    // slaughter date, qualify.
    return QStringLiteral(
               "  FROM KELMO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
               "  JOIN KELMO_PCP.LINHA_PRODUCAO L ON H.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
               "  JOIN KELMO_FIS.EMPRESA EMP ON L.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA\n"
               "  LEFT JOIN KELMO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA\n"
               "  JOIN KELMO_MAT.CAMARA C ON H.ID_CAMARA = C.ID_CAMARA\n"
               "  LEFT JOIN KELMO_VEN.ENTIDADE E ON H.ID_ENTIDADE_FUNCIONARIO = E.ID_ENTIDADE\n"
               "  JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HI"
               " ON HI.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA\n"
               "  JOIN KELMO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = HI.ID_REGISTRO_ABATE\n"
               "  JOIN KELMO_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
               "  JOIN KELMO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = %1\n"
               " WHERE H.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
               "   AND H.DATA_ABATE = :DATA_ABATE\n"
               "   AND %2\n"
               "   AND C.ATIVO = 1\n"
               "   AND C.TIPO_CAMARA = 'C'\n"
               "   AND %3\n"
               "   AND %4\n"
               "   AND %5")
        .arg(destination, situationClause(), chamberClause(), destinationClause(),
             lotClause(QStringLiteral("LO")));
}

// FM drops padding, and D and G use the session's separators. Example with a '.' decimal: minimum
// 5.4 and limit 5.8 give '>= 5.40 E <= 5.80', a limit alone gives '<= 5.80', and neither gives
// null.
QString rangeText(const QString& minimum, const QString& limit) {
    return QStringLiteral("CASE WHEN %1 IS NOT NULL AND %2 IS NOT NULL"
                          " THEN '>= ' || TO_CHAR(%1, 'FM999G999G999D90') || ' E <= ' || "
                          "TO_CHAR(%2, 'FM999G999G999D90')"
                          " WHEN %1 IS NOT NULL THEN '>= ' || TO_CHAR(%1, 'FM999G999G999D90')"
                          " WHEN %2 IS NOT NULL THEN '<= ' || TO_CHAR(%2, 'FM999G999G999D90') END")
        .arg(minimum, limit);
}

} // namespace

// One master row per distinct opening row, with its line, chamber and employee texts; the join
// uses side A's destination only. The SIF text uses the line's SIF and place when both are set,
// else the company's SIF with the line's place or the company's city and state.
QString relatorio() {
    // TOTAL_CABECAS_CAMARA counts the chamber's joined item rows before DISTINCT and halves the
    // count: 10 rows give 5. The window orders by its own partition key, so all rows tie and each
    // sees the whole partition. TOTAL_HORAS turns a decimal comma into a colon.
    return QStringLiteral(
               "SELECT * %1 FROM (\n"
               "SELECT DISTINCT H.*,\n"
               "       'Serviço de Inspeção Federal - ' || CASE WHEN L.SIF IS NOT NULL AND "
               "L.LOCAL_PRODUCAO IS NOT NULL THEN L.SIF || ' - ' || L.LOCAL_PRODUCAO"
               " ELSE EMP.SIF || ' - ' || NVL(L.LOCAL_PRODUCAO, EMP.CIDADE || '-' || EMP.UF) END "
               "SIF,\n"
               "       L.DESCRICAO DESCRICAO_LINHA,\n"
               "       C.CODIGO_CAMARA,\n"
               "       C.NUMERO_CAMARA || ' - ' || C.DESCRICAO DESCRICAO_CAMARA,\n"
               "       E.CODIGO_ENTIDADE,\n"
               "       E.NOME NOME_ENTIDADE,\n"
               "       TRIM(USER) USUARIO,\n"
               "       REPLACE( "
               "TO_CHAR(KELMO.HORAS(KELMO.DIFERENCA_DATA_HORA(H.DATA_ABERTURA_CAMARA, "
               "H.DATA_FECHAMENTO_CAMARA)) , 'FM999900D00') , ',', ':' ) TOTAL_HORAS,\n"
               "       DECODE(H.MATURACAO, 1, 'MATURAÇÃO', 'SEM MATURAÇÃO') DESC_MATURACA,\n"
               "       DECODE(:SITUACAO, 0, 'Conforme', 1, 'Não Conforme', 'Todas') "
               "SITUACAO_FILTRO,\n"
               "       P.OBSERVACAO_CHECAGEM_PH,\n"
               "       (COUNT(*) OVER(PARTITION BY C.DESCRICAO ORDER BY C.DESCRICAO))/2 "
               "TOTAL_CABECAS_CAMARA\n"
               "%2\n"
               ")\n"
               "ORDER BY DESCRICAO_CAMARA")
        .arg(kTag, masterSources(QStringLiteral("NVL(R.PROCEDENCIA_PH, LO.ID_DESTINO_ABATE)")));
}

// Per opening: binds :ID_HISTORICO_ABERTURA_CAMARA and :ID_CAMARA.
QString relatorioItem() {
    return relatorioItemWith(equalToParameter(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")),
                             equalToParameter(QStringLiteral("ID_CAMARA")));
}

// For a run with several openings, opening i binds :ABERTURA_i and its chamber :CAMARA_i, for i
// from 1 to openingCount. The two IN lists are tested separately.
QString relatorioItemFor(int openingCount) {
    return relatorioItemWith(inParameterList(itemOpeningParameter, openingCount),
                             inParameterList(itemChamberParameter, openingCount));
}

QString itemOpeningParameter(int position) {
    return QStringLiteral("ABERTURA_%1").arg(position);
}

QString itemChamberParameter(int position) {
    return QStringLiteral("CAMARA_%1").arg(position);
}

// Distinct lots of one opening in one chamber. It uses Left rows, so a lot is listed even when its
// carcasses lack typification or company parameters.
QString lotes() {
    return QStringLiteral("SELECT %1 DISTINCT T.LOTE\n"
                          "  FROM (SELECT X.LOTE\n"
                          "          FROM (%2) X\n"
                          "          JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
                          " ON H.ID_HISTORICO_ABERTURA_CAMARA = X.ID_HISTORICO_ABERTURA_CAMARA\n"
                          "          JOIN KELMO_MAT.CAMARA C ON H.ID_CAMARA = C.ID_CAMARA\n"
                          "         WHERE H.ID_CAMARA = :ID_CAMARA) T\n"
                          " ORDER BY T.LOTE")
        .arg(kTag, readingRows(QStringLiteral("I.ID_HISTORICO_ABERTURA_CAMARA, L.SEQUENCIA LOTE"),
                               Typification::Left, openingRestriction()));
}

// Totals of one opening, restricted again to :ID_CAMARA. DISTINCT X.* keeps one row per side of
// each carcass, because BANDA is one of the columns.
QString total() {
    return totalsOver(
        QStringLiteral("SELECT DISTINCT X.*\n"
                       "          FROM (%1) X\n"
                       "          JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
                       " ON H.ID_HISTORICO_ABERTURA_CAMARA = X.ID_HISTORICO_ABERTURA_CAMARA\n"
                       "         WHERE H.ID_CAMARA = :ID_CAMARA")
            .arg(readingRows(totalColumns(), Typification::Joined, openingRestriction())));
}

// Totals over every opening whose id is staged under key 8, with no chamber restriction.
QString totalGeral() {
    return totalsOver(
        QStringLiteral("SELECT DISTINCT X.* FROM (%1) X")
            .arg(readingRows(
                totalColumns(), Typification::Joined,
                QStringLiteral("EXISTS (SELECT 1 FROM KELMO.CLAUSULA_IN CI WHERE "
                               "CI.NUMERO = I.ID_HISTORICO_ABERTURA_CAMARA AND CHAVE = 8)"))));
}

// One row per destination used by the opening's items in the chamber, when its traceability class
// is not null and its SIGLA is staged under key 5. PH shows the plain range when MATURACAO is 0
// and the matured range otherwise, and GROUP BY collapses the item rows.
QString legenda() {
    return QStringLiteral(
               "SELECT %1 CLASSIFICACAO_RASTREABILIDADE, DESCRICAO,"
               " DECODE(MATURACAO,0,PH,PH_MATURADO) PH, MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO,"
               " LIMITE_PH_MATURADO, ID_CAMARA, DESCRICAO_PH, MATURACAO\n"
               "  FROM (SELECT A.CLASSIFICACAO_RASTREABILIDADE, A.SIGLA||' - '||A.DESCRICAO "
               "DESCRICAO,\n"
               "               %2 PH,\n"
               "               %3 PH_MATURADO,\n"
               "               A.MINIMO_PH, A.LIMITE_PH, A.MINIMO_PH_MATURADO, "
               "A.LIMITE_PH_MATURADO,"
               " C.ID_CAMARA,\n"
               "               DECODE(H.MATURACAO, 0, 'pH Aceito', 'pH Aceito Maturacao') "
               "DESCRICAO_PH,"
               " H.MATURACAO\n"
               "          FROM KELMO_PEC.DESTINO_ABATE A\n"
               "          JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM HA"
               " ON HA.ID_DESTINO_ABATE = A.ID_DESTINO_ABATE\n"
               "          JOIN KELMO_PEC.HISTORICO_ABERTURA_CAMARA H"
               " ON H.ID_HISTORICO_ABERTURA_CAMARA = HA.ID_HISTORICO_ABERTURA_CAMARA\n"
               "          JOIN KELMO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA\n"
               "         WHERE A.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL\n"
               "           AND H.ID_HISTORICO_ABERTURA_CAMARA = :ID_HISTORICO_ABERTURA_CAMARA\n"
               "           AND H.ID_CAMARA = :ID_CAMARA\n"
               "           AND A.SIGLA IN (SELECT CARACTER FROM KELMO.CLAUSULA_IN WHERE CHAVE = "
               "5))\n"
               " GROUP BY CLASSIFICACAO_RASTREABILIDADE, DESCRICAO, "
               "DECODE(MATURACAO,0,PH,PH_MATURADO),"
               " MINIMO_PH, LIMITE_PH, MINIMO_PH_MATURADO, LIMITE_PH_MATURADO, ID_CAMARA, "
               "DESCRICAO_PH,"
               " MATURACAO\n"
               " ORDER BY CLASSIFICACAO_RASTREABILIDADE")
        .arg(kTag, rangeText(QStringLiteral("A.MINIMO_PH"), QStringLiteral("A.LIMITE_PH")),
             rangeText(QStringLiteral("A.MINIMO_PH_MATURADO"),
                       QStringLiteral("A.LIMITE_PH_MATURADO")));
}

// One row per item and side, with that side's anomaly text and destination SIGLA, over the same
// sources and filters as the master.
QString anomalias() {
    QStringList branches;
    for (int side : {1, 2}) {
        branches.append(QStringLiteral("SELECT %1 ANOMALIAS, DA.SIGLA\n%2\n   AND HI.BANDA = %3")
                            .arg(anomalyText(QStringLiteral("HI")),
                                 masterSources(sideDestination(side, QStringLiteral("LO"))),
                                 QString::number(side)));
    }
    return QStringLiteral("SELECT * %1 FROM (\n%2\n)")
        .arg(kTag, branches.join(QStringLiteral("\nUNION ALL\n")));
}

// Sums NUMERO of the rows staged under key 6 for each rejection reason whose code equals their
// CARACTER text; reasons with nothing staged do not appear.
QString legendaAnomalias() {
    return QStringLiteral("SELECT %1 MD.CODIGO, MD.DESCRICAO , SUM(CL.NUMERO) QTDE\n"
                          "  FROM KELMO_PEC.MOTIVO_DESCLASSIFICACAO MD, KELMO.CLAUSULA_IN CL\n"
                          " WHERE TO_CHAR(CL.CARACTER) = MD.CODIGO\n"
                          "   AND CL.CHAVE = 6\n"
                          " GROUP BY MD.CODIGO, MD.DESCRICAO\n"
                          " ORDER BY MD.CODIGO")
        .arg(kTag);
}

// Staging row: :HABILITACAO fills CARACTER and :QTDE fills NUMERO under :CHAVE, and the reading
// statements above match these rows by key.
QString inserirClausulaIn() {
    return QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\n"
                          "VALUES ( :CHAVE , :HABILITACAO, :QTDE )");
}

} // namespace report_ph::queries
