// The base form: its tool-bar strip, the Enter rule and the provider-flag helpers.
#include "forms/global_form7.h"
#include "session/database_error.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using forms::TCF_Global_Form7;
using session::ProviderFlags;

// A base form holding an edit, an editable combo box, a grid of three columns and a last edit.
struct FormWithFields {
    // Children are created in the order first, combo, grid, last, which is the default Tab order,
    // and stacked 40 pixels apart from y = 50 so none sits under the 37-pixel tool-bar strip.
    // Counting returnPressed on both edits shows whether Enter ever reached a line edit. The wait
    // for activation is needed because focus moves and key clicks only behave as a user's would in
    // the active window.
    FormWithFields() {
        first = new QLineEdit(&form);
        combo = new QComboBox(&form);
        combo->setEditable(true);
        grid = new QTableView(&form);
        model.setColumnCount(3);
        model.setRowCount(2);
        grid->setModel(&model);
        last = new QLineEdit(&form);
        int top = 50;
        for (QWidget* field : QList<QWidget*>{first, combo, grid, last}) {
            field->move(10, top);
            top += 40;
        }
        QObject::connect(first, &QLineEdit::returnPressed, [this] { ++returnsSeen; });
        QObject::connect(last, &QLineEdit::returnPressed, [this] { ++returnsSeen; });
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TCF_Global_Form7 form;
    QLineEdit* first;
    QComboBox* combo;
    QTableView* grid;
    QLineEdit* last;
    QStandardItemModel model;
    int returnsSeen = 0;
};

// The form is built but never shown: the strip is 37 pixels high and holds a 5-pixel top panel,
// the 30-pixel tool bar at y = 5, and a 3-pixel bevel at y = 34, which overlaps the tool bar's
// last pixel (5 + 30 = 35).
TEST(GlobalForm7, HasTheWhiteStripAboveItsBody) {
    const TCF_Global_Form7 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form.size(), QSize(615, 335));
    EXPECT_EQ(form.Panel_ToolBar->geometry(), QRect(0, 0, 615, 37));
    EXPECT_EQ(form.Panel_TopToolBar->geometry(), QRect(0, 0, 615, 5));
    EXPECT_EQ(form.ToolBar1->geometry(), QRect(0, 5, 615, 30));
    EXPECT_EQ(form.Bevel_Panel->geometry(), QRect(0, 34, 615, 3));
    EXPECT_EQ(form.Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pointSize(), 8);
}

// Return on the last field wraps to the first, and keypad Enter also moves on. A returnsSeen of 0
// shows the form consumed the key before either edit's returnPressed fired. A combo count of 0
// shows the editable combo box never saw Return, which would have added "abc" as an item.
TEST(GlobalForm7, EnterMovesOnAsTabDoesAndWrapsWithoutReachingTheField) {
    FormWithFields f;
    f.last->setFocus();
    QTest::keyClick(f.last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.first);
    QTest::keyClick(f.first, Qt::Key_Enter);
    EXPECT_TRUE(f.combo->hasFocus());
    QTest::keyClicks(f.combo, QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    EXPECT_EQ(f.returnsSeen, 0);
    EXPECT_EQ(f.combo->count(), 0) << "the combo box took Enter and added its text";
}

TEST(GlobalForm7, EscapeDoesNotCloseTheWindow) {
    FormWithFields f;
    f.first->setFocus();
    QTest::keyClick(f.first, Qt::Key_Escape);
    EXPECT_TRUE(f.form.isVisible());
}

struct GridCase {
    int column;
    int expected;
};

// Makes failure messages name the parameter by its column instead of dumping its bytes.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << "column " << c.column;
}

class EnterInAGrid : public ::testing::TestWithParam<GridCase> {};

// From row 1, Enter moves the current cell one column right, wrapping from column 2 to column 0 on
// the same row. Focus stays in the grid. The filter counts one key press at the grid, so Enter is
// neither swallowed before the grid nor delivered to it twice.
TEST_P(EnterInAGrid, MovesTheSelectedColumnRightAndGoesOnToTheGrid) {
    FormWithFields f;
    f.grid->setFocus();
    f.grid->setCurrentIndex(f.model.index(1, GetParam().column));
    int keysReachingTheGrid = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress)
                ++*count;
            // Returning false passes each event on, so counting does not change what the grid
            // does.
            return false;
        }
    } counter(&keysReachingTheGrid);
    f.grid->installEventFilter(&counter);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->currentIndex().column(), GetParam().expected);
    EXPECT_EQ(f.grid->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
    EXPECT_EQ(keysReachingTheGrid, 1);
}

INSTANTIATE_TEST_SUITE_P(Columns, EnterInAGrid,
                         ::testing::Values(GridCase{0, 1}, GridCase{1, 2}, GridCase{2, 0}));

// Only names are set; the default flags that fields show after definition, pfInUpdate and
// pfInWhere, come from ClientDataset itself.
void defineFields(session::ClientDataset& dataset, const QStringList& names) {
    QList<session::ColumnDescription> fields;
    for (const QString& name : names) {
        session::ColumnDescription field;
        field.name = name;
        fields.append(field);
    }
    dataset.setFieldDefinitions(fields);
}

// ORs the listed flags together; an empty list gives no flags.
ProviderFlags flags(std::initializer_list<session::ProviderFlag> list) {
    ProviderFlags result;
    for (session::ProviderFlag flag : list)
        result |= flag;
    return result;
}

// Names match exactly: "Seq2" and "seq" are left unmarked. Every field that is not named loses
// pfInWhere but keeps its other flags, so field 4 keeps pfHidden. The named fields get pfInUpdate,
// pfInWhere and pfInKey.
TEST(GlobalForm7, SetFlagKeyMarksTheNamedFieldsExactlyAsKeys) {
    session::ClientDataset dataset(QStringLiteral("cds_Teste"));
    defineFields(dataset, {QStringLiteral("ID"), QStringLiteral("SEQ"), QStringLiteral("Seq2"),
                           QStringLiteral("seq"), QStringLiteral("NOME")});
    dataset.setProviderFlags(4,
                             flags({session::pfInUpdate, session::pfInWhere, session::pfHidden}));
    TCF_Global_Form7::SetFlagKey(dataset, {QStringLiteral("ID"), QStringLiteral("SEQ")});
    const ProviderFlags key = flags({session::pfInUpdate, session::pfInWhere, session::pfInKey});
    EXPECT_EQ(dataset.providerFlags(0), key);
    EXPECT_EQ(dataset.providerFlags(1), key);
    EXPECT_EQ(dataset.providerFlags(2), flags({session::pfInUpdate}));
    EXPECT_EQ(dataset.providerFlags(3), flags({session::pfInUpdate})) << "differs only in case";
    EXPECT_EQ(dataset.providerFlags(4), flags({session::pfInUpdate, session::pfHidden}));
}

// An empty name list leaves even pfInWhere in place on the one field.
TEST(GlobalForm7, SetFlagKeyWithoutNamesChangesNothing) {
    session::ClientDataset dataset(QStringLiteral("cds_Teste"));
    defineFields(dataset, {QStringLiteral("ID")});
    TCF_Global_Form7::SetFlagKey(dataset, {});
    EXPECT_EQ(dataset.providerFlags(0), flags({session::pfInUpdate, session::pfInWhere}));
}

// The named fields get exactly the given flags and lose Required, while fields that are not named
// are untouched. Names are handled in order, so in the second call B is already changed when the
// missing X raises a ModuleError prefixed with the dataset's name.
TEST(GlobalForm7, SetFlagFieldReplacesTheFlagsAndStopsAtAMissingField) {
    session::ClientDataset dataset(QStringLiteral("cds_Teste"));
    defineFields(dataset, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (int i = 0; i < 3; ++i)
        dataset.setRequired(i, true);
    TCF_Global_Form7::SetFlagField(dataset, {QStringLiteral("A"), QStringLiteral("C")},
                                   flags({session::pfHidden}));
    EXPECT_EQ(dataset.providerFlags(0), flags({session::pfHidden}));
    EXPECT_FALSE(dataset.isRequired(0));
    EXPECT_EQ(dataset.providerFlags(1), flags({session::pfInUpdate, session::pfInWhere}));
    EXPECT_TRUE(dataset.isRequired(1));
    EXPECT_EQ(dataset.providerFlags(2), flags({session::pfHidden}));

    try {
        TCF_Global_Form7::SetFlagField(dataset, {QStringLiteral("B"), QStringLiteral("X")},
                                       flags({session::pfInKey}));
        FAIL() << "a missing field raised nothing";
    } catch (const session::ModuleError& error) {
        EXPECT_STREQ(error.what(), "cds_Teste: Field 'X' not found");
    }
    EXPECT_EQ(dataset.providerFlags(1), flags({session::pfInKey}));
    EXPECT_FALSE(dataset.isRequired(1));
}

} // namespace
