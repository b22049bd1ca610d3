// The PDF a user files: PDF/A-2u as tools we did not write check it, the record's identity in its
// metadata, and the same bytes from two runs with SOURCE_DATE_EPOCH.
#include "demo_host.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::DemoHost;
using testing_support::programEnvironment;
using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::runR10ph;

namespace {

// 2026-12-01 12:00:00 UTC.
const QString kEpoch = QStringLiteral("1796126400");

// Reads the whole file, or returns an empty array when it cannot be opened, so a missing PDF shows
// up as empty or unequal bytes in the assertions below.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the archival checker on one PDF with --r10-identity after the path; its exit status, stdout
// and stderr are what the tests assert on.
ProgramRun archivalCheck(const QString& pdf) {
    return runProgram(QStringLiteral(R10PH_ARCHIVAL_CHECK),
                      {pdf, QStringLiteral("--r10-identity")});
}

class ArchivalPdf : public testing::Test {
protected:
    // `r10ph report` of line 1 on the demo day to `name` in the host's folder, with
    // SOURCE_DATE_EPOCH set to epoch unless it is empty.
    ProgramRun report(const QString& name, const QString& epoch,
                      const QStringList& extra = {}) const {
        // Any inherited SOURCE_DATE_EPOCH is dropped first, so an empty epoch means the variable
        // is absent, not whatever the calling shell had set.
        QProcessEnvironment environment = programEnvironment();
        environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
        if (!epoch.isEmpty())
            environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), epoch);
        return runProgram(QStringLiteral(R10PH_PROGRAM),
                          QStringList{QStringLiteral("report"), QStringLiteral("--db"),
                                      host_.database(), QStringLiteral("--line"),
                                      QStringLiteral("1"), QStringLiteral("--date"),
                                      DemoHost::date(), QStringLiteral("--lots"),
                                      QStringLiteral("1,2"), QStringLiteral("--pdf"), path(name)} +
                              extra,
                          environment);
    }
    // Every output lands in the host's own folder, so each case's files stay apart from other
    // cases' files.
    QString path(const QString& name) const { return QDir(host_.folder()).filePath(name); }

    // gtest builds a new fixture for each test, so every case gets its own host.
    DemoHost host_{40};
};

// The demo command chooses its own line and day, so this covers a PDF written by a path other than
// report.
TEST_F(ArchivalPdf, TheDemoPdfPassesTheArchivalChecks) {
    const QString pdf = path(QStringLiteral("demo.pdf"));
    const ProgramRun demo = runR10ph({QStringLiteral("demo"), QStringLiteral("--db"),
                                      host_.database(), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const ProgramRun check = archivalCheck(pdf);
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
}

// The checker must pass, then each XMP element must appear verbatim, and the info dictionary must
// repeat the title and author.
TEST_F(ArchivalPdf, TheMetadataNameTheRecord) {
    const ProgramRun run = report(QStringLiteral("R10.pdf"), kEpoch);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ProgramRun check = archivalCheck(path(QStringLiteral("R10.pdf")));
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // pdfinfo -meta prints the XMP stream; the file name is passed through the same helper as the
    // report's output.
    const ProgramRun meta =
        runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path("R10.pdf")});
    ASSERT_EQ(meta.exitCode, 0) << meta.err.toStdString();
    // CreateDate and Emissao read 12:00 UTC, the kEpoch moment, so the dates come from the epoch;
    // "<Todas>" appears XML-escaped as &lt;Todas&gt;.
    for (const char* expected :
         {"<rdf:li xml:lang=\"x-default\">R10 - Registro de pH em Meias Carcaças – ABATE BOVINOS - "
          "LINHA 1 – 01/12/2026</rdf:li>",
          "<dc:creator><rdf:Seq><rdf:li>R10PH</rdf:li></rdf:Seq></dc:creator>",
          "<xmp:CreateDate>2026-12-01T12:00:00+00:00</xmp:CreateDate>",
          "<pdfaid:part>2</pdfaid:part>", "<pdfaid:conformance>U</pdfaid:conformance>",
          "<r10ph:Empresa>1</r10ph:Empresa>",
          "<r10ph:SIF>Serviço de Inspeção Federal - 1234 - Unidade Barretos</r10ph:SIF>",
          "<r10ph:IdLinhaProducao>1</r10ph:IdLinhaProducao>",
          "<r10ph:LinhaProducao>ABATE BOVINOS - LINHA 1</r10ph:LinhaProducao>",
          "<r10ph:DataAbate>2026-12-01</r10ph:DataAbate>",
          "<r10ph:Habilitacao>&lt;Todas&gt;</r10ph:Habilitacao>", "<r10ph:Lote>1, 2</r10ph:Lote>",
          "<r10ph:Camara>&lt;Todas&gt;</r10ph:Camara>", "<r10ph:Situacao>Todas</r10ph:Situacao>",
          "<r10ph:Assinatura>Supervisor de Qualidade</r10ph:Assinatura>",
          "<r10ph:AssinaturasUltimaPagina>Não</r10ph:AssinaturasUltimaPagina>",
          "<r10ph:Usuario>R10PH</r10ph:Usuario>",
          "<r10ph:Emissao>2026-12-01T12:00:00+00:00</r10ph:Emissao>"})
        EXPECT_TRUE(meta.out.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << meta.out.toStdString();
    // Plain pdfinfo pads each label to a fixed column, so the expected strings keep those spaces
    // and the trailing newline.
    const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {path("R10.pdf")});
    EXPECT_TRUE(info.out.contains(QString::fromUtf8(
        "Title:           R10 - Registro de pH em Meias Carcaças – ABATE BOVINOS - LINHA 1 – "
        "01/12/2026\n")))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Author:          R10PH\n")))
        << info.out.toStdString();
}

TEST_F(ArchivalPdf, TwoRunsWithSourceDateEpochGiveTheSameBytes) {
    ASSERT_EQ(report(QStringLiteral("first.pdf"), kEpoch).exitCode, 0);
    ASSERT_EQ(report(QStringLiteral("second.pdf"), kEpoch).exitCode, 0);
    const QByteArray first = contentsOf(path(QStringLiteral("first.pdf")));
    // Without this, two failed reads would both be empty and compare equal.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == contentsOf(path(QStringLiteral("second.pdf"))));
    // Another moment changes the dates and, with them, the identifier.
    ASSERT_EQ(report(QStringLiteral("later.pdf"), QStringLiteral("1796130000")).exitCode, 0);
    const QByteArray later = contentsOf(path(QStringLiteral("later.pdf")));
    // The first /ID element is captured as 32 lowercase hex digits, so the two runs' identifiers
    // can be compared as text.
    const QRegularExpression id(QStringLiteral("/ID \\[<([0-9a-f]{32})>"));
    const QString firstId = id.match(QString::fromLatin1(first)).captured(1);
    EXPECT_FALSE(firstId.isEmpty());
    EXPECT_NE(firstId, id.match(QString::fromLatin1(later)).captured(1));
    // 1796130000 is 3600 seconds after kEpoch, so the creation date moves from 12:00 to 13:00 UTC.
    EXPECT_TRUE(later.contains("/CreationDate (D:20261201130000+00'00')"));
}

// The same report with --pdf-plain must be smaller than the archival one and lack its metadata and
// output intents.
TEST_F(ArchivalPdf, APlainPdfIsSmallerAndFailsTheArchivalChecks) {
    ASSERT_EQ(report(QStringLiteral("archival.pdf"), kEpoch).exitCode, 0);
    const ProgramRun plain =
        report(QStringLiteral("plain.pdf"), kEpoch, {QStringLiteral("--pdf-plain")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QByteArray bytes = contentsOf(path(QStringLiteral("plain.pdf")));
    EXPECT_LT(bytes.size(), contentsOf(path(QStringLiteral("archival.pdf"))).size());
    EXPECT_FALSE(bytes.contains("/Metadata"));
    EXPECT_FALSE(bytes.contains("/OutputIntents"));
    const ProgramRun check = archivalCheck(path(QStringLiteral("plain.pdf")));
    // The checker must exit with exactly 1 and name each missing piece in its stdout.
    EXPECT_EQ(check.exitCode, 1);
    for (const char* failure : {"the trailer has no /ID", "the catalog has no /Metadata",
                                "the catalog has 0 PDF/A output intents"})
        EXPECT_TRUE(check.out.contains(QString::fromLatin1(failure))) << failure << "\n"
                                                                      << check.out.toStdString();
}

// An epoch that is not a whole number of seconds stops the report with status 1 and that message
// on stderr.
TEST_F(ArchivalPdf, AnUnreadableSourceDateEpochProducesNothing) {
    const ProgramRun run = report(QStringLiteral("R10.pdf"), QStringLiteral("yesterday"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral(
        "SOURCE_DATE_EPOCH 'yesterday' is not a whole number of seconds since 1970")))
        << run.err.toStdString();
    // No file may exist at the path, not even an empty or partial one.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("R10.pdf"))));
}

} // namespace
