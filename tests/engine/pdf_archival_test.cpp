// The archival parts of the engine's PDF: dates with their zone, the XMP packet agreeing with the
// information dictionary, and no transparency left in an archival file.
#include "engine/pdf_archival_metadata.h"
#include "engine/pdf_painter.h"

#include <QImage>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// One zone's expectations: the offset in seconds given to QTimeZone and the strings the same
// wall-clock instant must give; zone also names the generated test.
struct DateCase {
    const char* zone;
    int offsetSeconds;
    const char* pdf;
    const char* xmp;
};

class ArchivalDates : public testing::TestWithParam<DateCase> {};

// The same local time 14:30:05 on 2026-12-01 is built in each zone, so only the offset part of the
// strings can differ: -3 * 3600 = -10800 seconds must print as -03'00' in the PDF date and -03:00
// in XMP.
TEST_P(ArchivalDates, CarryTheirZone) {
    const DateCase& c = GetParam();
    const QDateTime moment(QDate(2026, 12, 1), QTime(14, 30, 5), QTimeZone(c.offsetSeconds));
    EXPECT_EQ(engine::pdfDate(moment), QByteArray(c.pdf));
    EXPECT_EQ(engine::xmpDate(moment), QString::fromLatin1(c.xmp));
}

// The India case covers a half-hour offset: 5 * 3600 + 1800 = 19800 seconds must give 05'30' and
// 05:30, not a whole hour.
INSTANTIATE_TEST_SUITE_P(
    Zones, ArchivalDates,
    testing::Values(
        DateCase{"UTC", 0, "D:20261201143005+00'00'", "2026-12-01T14:30:05+00:00"},
        DateCase{"Brasilia", -3 * 3600, "D:20261201143005-03'00'", "2026-12-01T14:30:05-03:00"},
        DateCase{"India", 5 * 3600 + 1800, "D:20261201143005+05'30'", "2026-12-01T14:30:05+05:30"}),
    [](const testing::TestParamInfo<DateCase>& test) { return std::string(test.param.zone); });

// The title holds the markup characters <, > and & and a non-ASCII dash. The extension schema has
// two properties: the second carries a trailing true and is expected with valueType Date, the
// first with Text.
engine::DocumentMetadata sampleMetadata() {
    engine::DocumentMetadata metadata;
    metadata.title = QStringLiteral("R10 – Linha <A> & B");
    metadata.author = QStringLiteral("R10PH");
    // The value 5\t7\x01 holds a tab and a control character, which the packet is expected to
    // write as spaces, giving 5 7 followed by a space.
    metadata.schema = {
        QStringLiteral("http://example.invalid/ns/"),
        QStringLiteral("ex"),
        QStringLiteral("Exemplo"),
        {{QStringLiteral("Lote"), QStringLiteral("5\t7\x01"), QStringLiteral("Lotes")},
         {QStringLiteral("Emissao"), QStringLiteral("2026-12-01T14:30:05-03:00"),
          QStringLiteral("Emissão"), true}}};
    return metadata;
}

TEST(ArchivalMetadata, XmpEscapesMarkupAndDescribesItsOwnProperties) {
    const QDateTime created(QDate(2026, 12, 1), QTime(14, 30, 5), QTimeZone(-3 * 3600));
    // One creation time feeds both the XMP packet and the info dictionary, and CreateDate and
    // ModifyDate must both equal it, so the two records agree.
    const QString packet = QString::fromUtf8(engine::xmpPacket(sampleMetadata(), created));
    for (const char* expected :
         {"<rdf:li xml:lang=\"x-default\">R10 – Linha &lt;A&gt; &amp; B</rdf:li>",
          "<dc:creator><rdf:Seq><rdf:li>R10PH</rdf:li></rdf:Seq></dc:creator>",
          "<xmp:CreateDate>2026-12-01T14:30:05-03:00</xmp:CreateDate>",
          "<xmp:ModifyDate>2026-12-01T14:30:05-03:00</xmp:ModifyDate>",
          "<pdfaid:part>2</pdfaid:part>", "<pdfaid:conformance>U</pdfaid:conformance>",
          "xmlns:ex=\"http://example.invalid/ns/\"", "<ex:Lote>5 7 </ex:Lote>",
          "<pdfaSchema:namespaceURI>http://example.invalid/ns/</pdfaSchema:namespaceURI>",
          "<pdfaProperty:name>Lote</pdfaProperty:name>\n"
          "        <pdfaProperty:valueType>Text</pdfaProperty:valueType>",
          "<pdfaProperty:name>Emissao</pdfaProperty:name>\n"
          "        <pdfaProperty:valueType>Date</pdfaProperty:valueType>"})
        EXPECT_TRUE(packet.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << packet.toStdString();
    // The info title is compared with pdfTextString's own encoding of the same title, so the check
    // holds whatever form that encoding takes.
    const QByteArray info = engine::infoEntries(sampleMetadata(), created);
    EXPECT_TRUE(info.contains("/Title " + engine::pdfTextString(sampleMetadata().title)));
    EXPECT_TRUE(info.contains("/CreationDate (D:20261201143005-03'00') /ModDate "
                              "(D:20261201143005-03'00')"))
        << info.toStdString();
}

// One page with a half-transparent image over its whole width.
engine::PageModel pageWithImage(bool transparent) {
    // A 4 x 2 red image at alpha 128 or 255; only the half-transparent fill would need a soft
    // mask.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(transparent ? qRgba(255, 0, 0, 128) : qRgba(255, 0, 0, 255));
    engine::PageModel model;
    model.pageWidth = engine::mm(297.0);
    model.pageHeight = engine::mm(210.0);
    model.documentName = QStringLiteral("Report");
    // The print time is in UTC, so the archival CreationDate below must read
    // D:20261201080000+00'00'.
    model.printed = QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc());
    engine::PageItem item;
    item.kind = engine::ItemKind::Image;
    item.width = engine::mm(40.0);
    item.height = engine::mm(20.0);
    item.image = model.imageIndex(image);
    model.pages.push_back(engine::Page{{item}});
    return model;
}

TEST(ArchivalPdfDocument, PaintsATransparentImageOnWhiteInsteadOfASoftMask) {
    // With default options the file must carry no /SMask, an output intent, a title shown by
    // viewers and a zoned creation date.
    const QByteArray archival = engine::pdfDocument(pageWithImage(true));
    EXPECT_FALSE(archival.contains("/SMask"));
    EXPECT_TRUE(archival.contains("/OutputIntents"));
    EXPECT_TRUE(archival.contains("/ViewerPreferences << /DisplayDocTitle true >>"));
    EXPECT_TRUE(archival.contains("/CreationDate (D:20261201080000+00'00')"));
    // The plain flavour keeps the soft mask and writes neither output intents nor a file
    // identifier.
    const QByteArray plain =
        engine::pdfDocument(pageWithImage(true), {engine::PdfFlavour::Plain, {}, {}});
    EXPECT_TRUE(plain.contains("/SMask"));
    EXPECT_FALSE(plain.contains("/OutputIntents"));
    EXPECT_FALSE(plain.contains("/ID ["));
}

TEST(ArchivalPdfDocument, TheIdentifierFollowsTheContent) {
    // Two runs on equal models must give identical bytes, so no clock or random value can enter
    // the file.
    const QByteArray first = engine::pdfDocument(pageWithImage(false));
    EXPECT_EQ(first, engine::pdfDocument(pageWithImage(false)));
    // Takes 40 bytes from /ID [< onwards, which covers the start of the identifier's hex string;
    // an empty result means no identifier was found.
    const auto identifier = [](const QByteArray& document) {
        const qsizetype at = document.indexOf("/ID [<");
        return at < 0 ? QByteArray() : document.mid(at, 40);
    };
    EXPECT_FALSE(identifier(first).isEmpty());
    // An opaque and a half-transparent image give different content, so differing identifiers show
    // the identifier depends on that content.
    EXPECT_NE(identifier(first), identifier(engine::pdfDocument(pageWithImage(true))));
}

} // namespace
