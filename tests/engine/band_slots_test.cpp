#include "engine/report.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A main report with one group, and a child report: every kind of band a template declares.
struct Templates {
    engine::Report report{"report"};
    engine::Group& group = report.addGroup("group", "F");
    engine::ChildReport child{"child"};
};

using Declare = std::function<engine::Band&(Templates&, const QString&, engine::Length)>;

struct SlotCase {
    const char* name;
    engine::BandKind kind;
    Declare declare;
};

class BandSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BandSlot, FirstCallCreatesTheBandLaterCallsReturnItAsDeclared) {
    const SlotCase& c = GetParam();
    Templates templates;

    engine::Band& first = c.declare(templates, "first", engine::mm(5));
    engine::Band& again = c.declare(templates, "second", engine::mm(9));

    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.kind(), c.kind);
    EXPECT_EQ(again.name(), QStringLiteral("first"));
    EXPECT_EQ(again.height, engine::mm(5));
}

INSTANTIATE_TEST_SUITE_P(
    EveryBand, BandSlot,
    ::testing::Values(
        SlotCase{"title", engine::BandKind::Title,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.report.title(name, height);
                 }},
        SlotCase{"detail", engine::BandKind::Detail,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.report.detail(name, height);
                 }},
        SlotCase{"summary", engine::BandKind::Summary,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.report.summary(name, height);
                 }},
        SlotCase{"pageHeader", engine::BandKind::PageHeader,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.report.pageHeader(name, height);
                 }},
        SlotCase{"pageFooter", engine::BandKind::PageFooter,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.report.pageFooter(name, height);
                 }},
        SlotCase{"groupHeader", engine::BandKind::GroupHeader,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.group.header(name, height);
                 }},
        SlotCase{"groupFooter", engine::BandKind::GroupFooter,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.group.footer(name, height);
                 }},
        SlotCase{"columnHeader", engine::BandKind::ColumnHeader,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.child.columnHeader(name, height);
                 }},
        SlotCase{"columnFooter", engine::BandKind::ColumnFooter,
                 [](Templates& all, const QString& name, engine::Length height) -> engine::Band& {
                     return all.child.columnFooter(name, height);
                 }}),
    [](const ::testing::TestParamInfo<SlotCase>& testInfo) {
        return std::string(testInfo.param.name);
    });

} // namespace
