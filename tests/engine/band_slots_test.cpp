/*
 * Checks that each band accessor of a report, of its group and of a child report creates a band on
 * its first call and returns that same band on every later call, keeping the first name and
 * height. Templates holds one object of each kind and maps every BandKind to its accessor, and the
 * parameterised test runs once per kind.
 */
#include "engine/report.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A main report with one group, and a child report: every kind of band a template declares.
struct Templates {
    engine::Report report{"report"};
    // Declared after report because it is made from it, and members are initialised in declaration
    // order.
    engine::Group& group = report.addGroup("group", "F");
    engine::ChildReport child{"child"};

    // The accessor that declares a band of that kind.
    engine::Band& declare(engine::BandKind kind, const QString& name, engine::Length height) {
        using engine::BandKind;
        // Each listed kind returns from its case, so the throw below runs only for a BandKind
        // value outside these cases.
        switch (kind) {
        case BandKind::Title:
            return report.title(name, height);
        case BandKind::PageHeader:
            return report.pageHeader(name, height);
        case BandKind::PageFooter:
            return report.pageFooter(name, height);
        case BandKind::GroupHeader:
            return group.header(name, height);
        case BandKind::GroupFooter:
            return group.footer(name, height);
        case BandKind::Detail:
            return report.detail(name, height);
        case BandKind::Summary:
            return report.summary(name, height);
        case BandKind::ColumnHeader:
            return child.columnHeader(name, height);
        case BandKind::ColumnFooter:
            return child.columnFooter(name, height);
        }
        throw std::invalid_argument("no accessor declares this kind of band");
    }
};

struct SlotCase {
    const char* name;
    engine::BandKind kind;
};

class BandSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BandSlot, FirstCallCreatesTheBandLaterCallsReturnItAsDeclared) {
    const SlotCase& c = GetParam();
    Templates templates;

    // The second call passes another name and a 9 mm height, so a band replaced or updated by it
    // would fail the checks below.
    engine::Band& first = templates.declare(c.kind, "first", engine::mm(5));
    engine::Band& again = templates.declare(c.kind, "second", engine::mm(9));

    // The same object, still with the first call's kind, name and 5 mm height.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.kind(), c.kind);
    EXPECT_EQ(again.name(), QStringLiteral("first"));
    EXPECT_EQ(again.height, engine::mm(5));
}

// One case for each kind the switch handles; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(EveryKind, BandSlot,
                         ::testing::Values(SlotCase{"title", engine::BandKind::Title},
                                           SlotCase{"pageHeader", engine::BandKind::PageHeader},
                                           SlotCase{"pageFooter", engine::BandKind::PageFooter},
                                           SlotCase{"groupHeader", engine::BandKind::GroupHeader},
                                           SlotCase{"groupFooter", engine::BandKind::GroupFooter},
                                           SlotCase{"detail", engine::BandKind::Detail},
                                           SlotCase{"summary", engine::BandKind::Summary},
                                           SlotCase{"columnHeader", engine::BandKind::ColumnHeader},
                                           SlotCase{"columnFooter",
                                                    engine::BandKind::ColumnFooter}),
                         [](const ::testing::TestParamInfo<SlotCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

} // namespace
