// The print-time handlers find what they touch when they are attached: a template that lacks an
// element fails then, naming it, and not in the middle of a run.
#include "engine/report.h"
#include "ph_test_fixture.h"
#include "report_ph/dataset_pipeline.h"
#include "report_ph/ph_print_handlers.h"
#include "report_ph/ph_report_data.h"
#include "report_ph/template_blocks.h"

#include <gtest/gtest.h>

namespace {

// How the test declares the page footer's signature title.
enum class SignatureTitle { Label, DataText, Missing };

// One page-footer layout, with the message the handlers' constructor is expected to throw for it.
struct FooterCase {
    bool signatureBlock;           // ppRegion1
    SignatureTitle signatureTitle; // ppTxtAssinatura
    const char* error;             // empty: the handlers attach
};

// Each case builds the report's layout blocks on a pipeline over an empty dataset, then swaps in a
// test footer.
class PrintHandlersAttach : public ::testing::TestWithParam<FooterCase> {
protected:
    // ppRelatorio from the report's own blocks, except the page footer, which holds only what the
    // handlers touch there, as the case declares it.
    void declareTemplate(const FooterCase& footerCase) {
        // The one pipeline serves as every data source the blocks take.
        engine::DataSource& source = pipeline_;
        report_.setDataSource(&source);
        report_ph::layout::declarePageHeader(report_);
        report_ph::layout::declareChamberGroup(report_, source);
        report_ph::layout::declareReadings(report_, source);
        report_ph::layout::declareChamberTotals(report_, source, source);
        report_ph::layout::declareFinalPart(report_, source, source, source, source);

        engine::Band& footer = report_.pageFooter(QStringLiteral("ppFooterBand1"), engine::mm(20));
        footer.addLabel(QStringLiteral("ppLabel7"), engine::mmRect(0, 0, 10, 3), {});
        footer.addSystemValue(QStringLiteral("ppSystemVariable1"), engine::mmRect(10, 0, 10, 3),
                              engine::SystemValueKind::PrintDateTime);
        // With signatureBlock the title goes inside ppRegion1. Without it, the title sits directly
        // in the footer, so the handlers find no ppRegion1.
        engine::ElementContainer& signatures =
            footerCase.signatureBlock
                ? static_cast<engine::ElementContainer&>(
                      footer.addRegion(QStringLiteral("ppRegion1"), engine::mmRect(0, 5, 200, 10)))
                : footer;
        const QString title = QStringLiteral("ppTxtAssinatura");
        // With Missing, neither branch runs and no ppTxtAssinatura is declared.
        if (footerCase.signatureTitle == SignatureTitle::Label)
            signatures.addLabel(title, engine::mmRect(0, 5, 50, 3), {});
        else if (footerCase.signatureTitle == SignatureTitle::DataText)
            signatures.addDataText(title, engine::mmRect(0, 5, 50, 3), QStringLiteral("USUARIO"));
    }

    ph_test::PhTestFixture fixture_;
    session::ClientDataset dataset_;
    // pipeline_ refers to dataset_, which is declared above it and so is built first.
    report_ph::DatasetPipeline pipeline_{QStringLiteral("pipeline"), QStringLiteral("pipeline"),
                                         dataset_};
    engine::Report report_{QStringLiteral("ppRelatorio")};
};

TEST_P(PrintHandlersAttach, FailsNamingWhatTheTemplateLacks) {
    const FooterCase& footerCase = GetParam();
    declareTemplate(footerCase);
    report_ph::PhReportData data(fixture_.connection());
    const QString expected = QString::fromLatin1(footerCase.error);
    // If construction succeeds, the case must expect no error and the footer must have a
    // beforePrint handler. If a TemplateError is thrown, its message must equal the expected one,
    // so an unexpected throw fails against an empty expectation.
    try {
        report_ph::PhPrintHandlers handlers(report_, data, fixture_.connection());
        EXPECT_TRUE(expected.isEmpty()) << "the handlers attached; expected: " << footerCase.error;
        EXPECT_TRUE(bool(report_.band(QStringLiteral("ppFooterBand1")).beforePrint));
    } catch (const engine::TemplateError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), expected);
    }
}

// One attaching layout and three failing ones: no region, no title, and a title of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Footers, PrintHandlersAttach,
    ::testing::Values(FooterCase{true, SignatureTitle::Label, ""},
                      FooterCase{false, SignatureTitle::Label,
                                 "report ppRelatorio has no element ppRegion1"},
                      FooterCase{true, SignatureTitle::Missing,
                                 "report ppRelatorio has no element ppTxtAssinatura"},
                      FooterCase{true, SignatureTitle::DataText,
                                 "report element ppTxtAssinatura is of another kind"}));

} // namespace
