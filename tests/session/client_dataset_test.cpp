/*
 * Exercises ClientDataset as an in-memory table with no database behind it: fields come from
 * setFieldDefinitions, createDataSet activates the dataset, and rows arrive through appendRecord.
 * The tests then move the current record with first, next, seek, moveTo and locate, and read it by
 * field name or by visible position. Ordering comes from setIndexFieldNames, and setMasterSource
 * narrows a detail to the rows whose link fields equal the master's current record. The free
 * functions sameColumnName and compareFieldValues, which these lookups and orderings rely on, are
 * checked directly from tables of pairs.
 */
#include "session/client_dataset.h"
#include "session/column_description.h"
#include "session/database_error.h"

#include <QDateTime>
#include <gtest/gtest.h>

using session::ClientDataset;
using session::ColumnDescription;
using session::FieldType;

namespace {

// Fills only name, delivered type and size; everything else in the description keeps its default.
// A size of 0 leaves texts uncut, as the "ph" field below shows.
ColumnDescription fieldOf(const QString& name, FieldType type, int size = 0) {
    ColumnDescription field;
    field.name = name;
    field.delivered = type;
    field.size = size;
    return field;
}

// Values of one field over the visible records, from the first.
QVariantList column(ClientDataset& dataset, const QString& name) {
    QVariantList values;
    // Leaves the cursor at the end, so callers that then read a record call first() or seek()
    // again.
    for (dataset.first(); !dataset.atEnd(); dataset.next())
        values.append(dataset.field(name));
    return values;
}

// "descricao" has size 5, so "abcdefg" is stored as "abcde"; "ph" has size 0 and keeps all of "<=
// 6,00". Two cases give different results: an unknown field name, or reading past the last record,
// gives an invalid QVariant. A field the record simply lacks is valid but null.
TEST(ClientDataset, AppendedRecordsWalkInOrderAndTextsAreCutToTheirSize) {
    ClientDataset dataset(QStringLiteral("legend"));
    dataset.setFieldDefinitions(
        {fieldOf("descricao", FieldType::Text, 5), fieldOf("ph", FieldType::Text, 0)});
    dataset.createDataSet();
    EXPECT_TRUE(dataset.isActive());
    EXPECT_TRUE(dataset.atEnd());
    dataset.appendRecord({QStringLiteral("abcdefg"), QStringLiteral("<= 6,00")});
    // Only one value is given, so the trailing "ph" field of this record is null.
    dataset.appendRecord({QStringLiteral("xy")});
    EXPECT_EQ(dataset.recordCount(), 2);
    EXPECT_EQ(column(dataset, "DESCRICAO"), (QVariantList{"abcde", "xy"}));
    dataset.first();
    EXPECT_EQ(dataset.field("Ph").toString(), QStringLiteral("<= 6,00"));
    EXPECT_FALSE(dataset.field("missing").isValid());
    dataset.next();
    EXPECT_TRUE(dataset.field("ph").isNull());
    dataset.next();
    EXPECT_TRUE(dataset.atEnd());
    EXPECT_FALSE(dataset.field("ph").isValid());

    // close drops the records as well as deactivating, so recordCount falls to 0 and appending
    // throws ModuleError until createDataSet runs again.
    dataset.close();
    EXPECT_FALSE(dataset.isActive());
    EXPECT_EQ(dataset.recordCount(), 0);
    EXPECT_THROW(dataset.appendRecord({QStringLiteral("late")}), session::ModuleError);
}

// "LOTE" and "Lote" name one field, and lookup returns the later definition, so "lote" reads
// "second". "LOTE_SEQ" and "LOTF" stay distinct, and the prefix "LOT" matches none.
TEST(ClientDataset, FieldsAreFoundByNameInAnyCaseTheLaterOfTwoAlike) {
    ClientDataset dataset;
    dataset.setFieldDefinitions(
        {fieldOf("LOTE", FieldType::Text), fieldOf("LOTE_SEQ", FieldType::Text),
         fieldOf("Lote", FieldType::Text), fieldOf("LOTF", FieldType::Text)});
    dataset.createDataSet();
    dataset.appendRecord({"first", "seq", "second", "f"});
    dataset.first();
    EXPECT_EQ(dataset.field("lote").toString(), QStringLiteral("second"));
    EXPECT_EQ(dataset.field("Lote_Seq").toString(), QStringLiteral("seq"));
    EXPECT_EQ(dataset.field("lotf").toString(), QStringLiteral("f"));
    EXPECT_FALSE(dataset.field("LOT").isValid());
}

// Case folding covers accented letters too (Á/á, Ç and Ã with their lower forms). A trailing
// space, a different accented letter or an extra letter still makes two names differ. Two empty
// names are the same.
TEST(ColumnNames, AreOneNameInAnyCase) {
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool same;
    } cases[] = {{u"LOTE", u"LOTE", true},
                 {u"lote", u"LOTE", true},
                 {u"Lote_Seq", u"LOTE_SEQ", true},
                 {u"ÁREA", u"área", true},
                 {u"Ção", u"ÇÃO", true},
                 {u"_x", u"_X", true},
                 {u"", u"", true},
                 {u"LOTE", u"LOTF", false},
                 {u"LOTE", u"LOTES", false},
                 {u"BANDA", u"banda ", false},
                 {u"ÁREA", u"ÉREA", false},
                 {u"A1", u"B1", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(session::sameColumnName(QString::fromUtf16(c.a), QString::fromUtf16(c.b)), c.same)
            << QString::fromUtf16(c.a).toStdString() << " / "
            << QString::fromUtf16(c.b).toStdString();
    }
}

// The index key "k" finds field "K" in any case. Trace of the order: the null (c) comes first,
// then 2.5 (b), 9 (e), then 10 (a) and 10.0 (d). Those last two are equal, so they keep load
// order. An empty index returns pure load order, and an unknown field throws ModuleError.
TEST(ClientDataset, IndexOrdersNullsFirstNumbersByValueAndKeepsTiesInLoadOrder) {
    ClientDataset dataset;
    dataset.setFieldDefinitions({fieldOf("K", FieldType::Double), fieldOf("T", FieldType::Text)});
    dataset.createDataSet();
    dataset.appendRecord({10, "a"});
    dataset.appendRecord({2.5, "b"});
    dataset.appendRecord({QVariant(), "c"});
    dataset.appendRecord({10.0, "d"});
    dataset.appendRecord({9, "e"});
    dataset.setIndexFieldNames({"k"});
    EXPECT_EQ(column(dataset, "T"), (QVariantList{"c", "b", "e", "a", "d"}));
    dataset.setIndexFieldNames({});
    EXPECT_EQ(column(dataset, "T"), (QVariantList{"a", "b", "c", "d", "e"}));
    EXPECT_THROW(dataset.setIndexFieldNames({"nope"}), session::ModuleError);
}

// Each pair is checked both ways, so compareFieldValues must be antisymmetric. A null of any type
// sorts before a non-null value, even an empty string. 2^53 + 1 has no double of its own and
// rounds to 2^53, so big + 1 equals big. Texts compare character by character ("10" before "9"),
// and a number against a text does too. The date's text is a prefix of the date-time's text, so
// the date-time sorts after.
TEST(ClientDataset, FieldValuesCompareNullsFirstNumbersByValueAndElseAsText) {
    const qlonglong big = qlonglong(1) << 53;
    const struct {
        QVariant a;
        QVariant b;
        int expected;
    } cases[] = {
        {QVariant(), QVariant(), 0},
        {QVariant(), 1, -1},
        {QVariant(QMetaType::fromType<QString>()), QStringLiteral(""), -1},
        {2.5, 10.0, -1},
        {10, 10.0, 0},
        {9, 10, -1},
        {qlonglong(12), qlonglong(-3), 1},
        // Numbers compare as doubles, however they are held.
        {big + 1, big, 0},
        {QStringLiteral("b"), QStringLiteral("a"), 1},
        {QStringLiteral("10"), QStringLiteral("9"), -1},
        {QStringLiteral("A"), QStringLiteral("A"), 0},
        {10, QStringLiteral("9"), -1},
        {QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QDate(2026, 12, 1), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session::compareFieldValues(c.a, c.b), c.expected)
            << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
        EXPECT_EQ(session::compareFieldValues(c.b, c.a), -c.expected)
            << c.b.toString().toStdString() << " vs " << c.a.toString().toStdString();
    }
}

// Matching is exact: case counts ("UE SEM" misses) and the whole value must match (the prefix "UE
// se" misses). On a hit, the current record becomes the found one, here the second.
TEST(ClientDataset, LocateMatchesExactlyAndMovesToTheRecord) {
    ClientDataset dataset;
    dataset.setFieldDefinitions({fieldOf("descricao", FieldType::Text)});
    dataset.createDataSet();
    for (const char* text : {"UE sem", "ue sem", "UE com"})
        dataset.appendRecord({QString::fromUtf8(text)});
    EXPECT_TRUE(dataset.locate("descricao", QStringLiteral("ue sem")));
    EXPECT_EQ(dataset.field("descricao").toString(), QStringLiteral("ue sem"));
    EXPECT_FALSE(dataset.locate("descricao", QStringLiteral("UE SEM")));
    EXPECT_FALSE(dataset.locate("descricao", QStringLiteral("UE se")));
}

// A master of three openings and a detail whose rows arrive unsorted: each master record sees
// only its own rows, ordered by the index fields after the master fields.
TEST(ClientDataset, DetailShowsTheMastersRowsInIndexOrder) {
    // The master holds ID as Double and CAM as Int32 while the detail holds them the other way
    // round. The link matches by value across these types: 500.0 meets 500.
    ClientDataset master(QStringLiteral("master"));
    master.setFieldDefinitions(
        {fieldOf("ID", FieldType::Double), fieldOf("CAM", FieldType::Int32)});
    master.createDataSet();
    master.appendRecord({500.0, 100});
    master.appendRecord({504.0, 100});
    master.appendRecord({501.0, 101});
    master.appendRecord({502.0, 102}); // no readings

    ClientDataset detail(QStringLiteral("detail"));
    detail.setFieldDefinitions({fieldOf("ID", FieldType::Int32), fieldOf("CAM", FieldType::Double),
                                fieldOf("SEQ", FieldType::Int32),
                                fieldOf("BANDA", FieldType::Text)});
    detail.createDataSet();
    detail.appendRecord({501, 101.0, 3, "B"});
    detail.appendRecord({500, 100.0, 2, "A"});
    detail.appendRecord({504, 100.0, 7, "A"});
    detail.appendRecord({500, 100.0, 1, "B"});
    // Shares ID 501 with a master record but not CAM, which proves both link fields must match.
    detail.appendRecord({501, 999.0, 3, "A"}); // same opening, another chamber: never shown
    detail.appendRecord({500, 100.0, 1, "A"});
    detail.appendRecord({501, 101.0, 3, "A"});
    // The index starts with the link fields, so each master's rows sit together, ordered by SEQ
    // then BANDA. Trace for 500/100: the rows (2,A), (1,B), (1,A) show as 1A, 1B, 2A.
    detail.setIndexFieldNames({"ID", "CAM", "SEQ", "BANDA"});
    detail.setMasterSource(&master, {"ID", "CAM"});

    QStringList seen;
    for (master.first(); !master.atEnd(); master.next()) {
        QStringList rows;
        for (detail.first(); !detail.atEnd(); detail.next())
            rows.append(detail.field("SEQ").toString() + detail.field("BANDA").toString());
        seen.append(QString::number(detail.recordCount()) + ":" + rows.join(","));
    }
    // Each entry is a count and that master's rows. 504/100 has only 7A, 501/101 has 3A and 3B,
    // and 502/102 has none, so it shows "0:".
    EXPECT_EQ(seen, (QStringList{"3:1A,1B,2A", "1:7A", "2:3A,3B", "0:"}));

    // Seeking counts within the visible records; past the last one it is at the end.
    master.seek(2);
    // seek(2) on the master reaches its third record, 501, whose detail rows are 3A and 3B.
    EXPECT_EQ(master.field("ID").toDouble(), 501.0);
    // seek counts inside the master's two rows: index 1 is 3B, and index 2 is already past the
    // end.
    detail.seek(1);
    EXPECT_EQ(detail.field("SEQ").toString() + detail.field("BANDA").toString(), "3B");
    detail.seek(2);
    EXPECT_TRUE(detail.atEnd());

    // Moving the master back shows its rows again, from the first.
    master.first();
    // Moves the detail to 1B. Returning the master to 500 below resets the detail to 1A with all
    // three rows visible again.
    detail.next();
    master.next();
    master.first();
    EXPECT_EQ(detail.field("BANDA").toString(), QStringLiteral("A"));
    EXPECT_EQ(detail.recordCount(), 3);

    // Reopening the master (closing it, then records again) resynchronises the detail.
    master.close();
    // With the master closed, no master record exists, so the detail shows nothing.
    EXPECT_EQ(detail.recordCount(), 0);
    // The refilled master holds only 504/100, so the detail follows it to the single row 7.
    master.createDataSet();
    master.appendRecord({504.0, 100});
    master.first();
    EXPECT_EQ(column(detail, "SEQ"), (QVariantList{7}));
}

// A grid reads and edits records by their position among the visible records, in index order
// and inside the master's range.
TEST(ClientDataset, RecordsByPositionFollowTheIndexAndTheMastersRange) {
    ClientDataset master;
    master.setFieldDefinitions({fieldOf("ID", FieldType::Int32)});
    master.createDataSet();
    master.appendRecord({1});
    master.appendRecord({2});

    ClientDataset detail;
    detail.setFieldDefinitions({fieldOf("ID", FieldType::Int32), fieldOf("T", FieldType::Text)});
    detail.createDataSet();
    // Rows are loaded unsorted; the ID, T index below orders each master's slice by text.
    for (const auto& [id, text] : {std::pair{2, "z"}, {1, "b"}, {2, "y"}, {1, "a"}})
        detail.appendRecord({id, QString::fromUtf8(text)});
    detail.setIndexFieldNames({"ID", "T"});
    detail.setMasterSource(&master, {"ID"});

    // The master now stands on ID 2, so the detail shows y then z.
    master.moveTo(1);
    EXPECT_EQ(master.recNo(), 1);
    // The first argument is the row among the visible records and the second is the field in
    // definition order, so field 1 is T. A row or field past the range gives an invalid QVariant
    // instead of throwing.
    EXPECT_EQ(detail.valueAt(0, 1).toString(), QStringLiteral("y"));
    EXPECT_EQ(detail.valueAt(1, 1).toString(), QStringLiteral("z"));
    EXPECT_FALSE(detail.valueAt(2, 1).isValid());
    EXPECT_FALSE(detail.valueAt(0, 2).isValid());

    detail.moveTo(1);
    EXPECT_EQ(detail.recNo(), 1);
    EXPECT_EQ(detail.field("T").toString(), QStringLiteral("z"));
    // Writing row 0, field 1 replaces y with x, and the walk below reads the change back.
    detail.setValueAt(0, 1, QStringLiteral("x"));
    EXPECT_EQ(column(detail, "T"), (QVariantList{"x", "z"}));
    // Unlike seek, which stops at the end, moveTo and setValueAt past the visible rows throw
    // ModuleError.
    EXPECT_THROW(detail.moveTo(2), session::ModuleError);
    EXPECT_THROW(detail.setValueAt(2, 1, 0), session::ModuleError);

    master.first();
    EXPECT_EQ(column(detail, "T"), (QVariantList{"a", "b"}));
    // Two steps from the first of two visible records reach the end, where recNo reports -1.
    detail.next();
    detail.next();
    EXPECT_EQ(detail.recNo(), -1);
}

} // namespace
