// The item statement a run executes: the stored statement with its single opening and chamber
// turned into the lists of the master's records.
#include "report_ph/report_queries.h"

#include <gtest/gtest.h>

namespace queries = report_ph::queries;

namespace {

// The run's statement as the stored one with " = :Id_Historico_Abertura_Camara" and " = :id_camara"
// (letter case ignored) replaced by the lists.
QString storedWithLists(const QString& openings, const QString& chambers) {
    QString text = queries::relatorioItem();
    text.replace(QStringLiteral(" = :Id_Historico_Abertura_Camara"),
                 QStringLiteral(" IN (%1)").arg(openings), Qt::CaseInsensitive);
    text.replace(QStringLiteral(" = :id_camara"), QStringLiteral(" IN (%1)").arg(chambers),
                 Qt::CaseInsensitive);
    return text;
}

struct ItemListsCase {
    int openingCount;
    const char* openings;
    const char* chambers;
};

class RelatorioItemFor : public ::testing::TestWithParam<ItemListsCase> {};

TEST_P(RelatorioItemFor, IsTheStoredStatementWithTheListsInPlaceOfTheSingleValues) {
    const ItemListsCase& lists = GetParam();
    const QString text = queries::relatorioItemFor(lists.openingCount);
    EXPECT_EQ(text, storedWithLists(QString::fromLatin1(lists.openings),
                                    QString::fromLatin1(lists.chambers)));
    // Both sides' readings take the openings' list; the chamber's list restricts the whole.
    EXPECT_EQ(text.count(QStringLiteral("I.ID_HISTORICO_ABERTURA_CAMARA IN (%1)")
                             .arg(QString::fromLatin1(lists.openings))),
              2);
    EXPECT_EQ(
        text.count(QStringLiteral("H.ID_CAMARA IN (%1)").arg(QString::fromLatin1(lists.chambers))),
        1);
    EXPECT_FALSE(text.contains(QStringLiteral(":ID_HISTORICO_ABERTURA_CAMARA")));
    EXPECT_FALSE(text.contains(QStringLiteral(":ID_CAMARA")));
}

INSTANTIATE_TEST_SUITE_P(Lists, RelatorioItemFor,
                         ::testing::Values(ItemListsCase{1, ":ABERTURA_1", ":CAMARA_1"},
                                           ItemListsCase{3, ":ABERTURA_1,:ABERTURA_2,:ABERTURA_3",
                                                         ":CAMARA_1,:CAMARA_2,:CAMARA_3"}));

} // namespace
