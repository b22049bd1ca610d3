/*
 * Builds the two self-descriptions of an archival PDF from one DocumentMetadata and one creation
 * moment: the information-dictionary entries as PDF text strings and dates, and an XMP packet
 * whose Dublin Core, XMP and PDF properties repeat the same title, author, subject, tool names and
 * dates. Passing the same pair to infoEntries and xmpPacket keeps the two in agreement, and an
 * invalid moment leaves the dates out of both. Private helpers escape XML text and build elements,
 * and they add the application's own namespace, values and extension-schema description only when
 * its schema has properties.
 */
#include "engine/pdf_archival_metadata.h"

#include <cstdlib>

namespace engine {

namespace {

// The zone of a moment as +hh<separator>mm (or -), as both PDF and XMP dates end.
QString zoneOf(const QDateTime& moment, const QString& separator) {
    // offsetFromUtc is in seconds. The sign is taken apart from the magnitude so that remainders
    // stay positive: -1800 gives 30 minutes, written "-00" separator "30", and -10800 gives "-03"
    // separator "00".
    const int offset = moment.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return QString(offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QString::number(minutes / 60).rightJustified(2, QLatin1Char('0')) + separator +
           QString::number(minutes % 60).rightJustified(2, QLatin1Char('0'));
}

// Text as XML character data: markup escaped, and the control characters XML 1.0 does not allow
// (a pasted tab in a filter, say) turned into blanks.
QString xmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            // Tab, newline, carriage return and the other code units below 0x20 become blanks, as
            // do the noncharacters U+FFFE and U+FFFF. Surrogate halves pass through unchanged, so
            // characters outside the BMP keep their pairs.
            out += c.unicode() < 0x20 || c.unicode() == 0xfffe || c.unicode() == 0xffff
                       ? QLatin1Char(' ')
                       : c;
        }
    }
    return out;
}

QString element(const QString& name, const QString& value) {
    // The name goes in unescaped in both %1 places, so it must already be a valid XML name. Only
    // the value is escaped.
    return QStringLiteral("   <%1>%2</%1>\n").arg(name, xmlText(value));
}

// A language alternative with its default only, as dc:title and dc:description are.
QString defaultAlternative(const QString& name, const QString& value) {
    return QStringLiteral("   <%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt>"
                          "</%1>\n")
        .arg(name, xmlText(value));
}

QString standardProperties(const DocumentMetadata& metadata, const QDateTime& created) {
    QString out = element(QStringLiteral("dc:format"), QStringLiteral("application/pdf"));
    out += defaultAlternative(QStringLiteral("dc:title"), metadata.title);
    if (!metadata.author.isEmpty())
        out +=
            QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                .arg(xmlText(metadata.author));
    if (!metadata.subject.isEmpty())
        out += defaultAlternative(QStringLiteral("dc:description"), metadata.subject);
    // The three XMP dates take one string, matching the CreationDate and ModDate that infoEntries
    // writes from the same moment.
    if (created.isValid()) {
        const QString date = xmpDate(created);
        out += element(QStringLiteral("xmp:CreateDate"), date);
        out += element(QStringLiteral("xmp:ModifyDate"), date);
        out += element(QStringLiteral("xmp:MetadataDate"), date);
    }
    out += element(QStringLiteral("xmp:CreatorTool"), metadata.creatorTool);
    out += element(QStringLiteral("pdf:Producer"), metadata.producer);
    // Part 2 with conformance U identifies the packet as PDF/A-2u.
    out += element(QStringLiteral("pdfaid:part"), QStringLiteral("2"));
    out += element(QStringLiteral("pdfaid:conformance"), QStringLiteral("U"));
    return out;
}

// Values are written as given, only escaped. A property marked isDate must already hold an xmpDate
// string, because nothing here formats it.
QString schemaProperties(const XmpSchema& schema) {
    QString out;
    for (const XmpProperty& property : schema.properties)
        out += element(schema.prefix + QLatin1Char(':') + property.name, property.value);
    return out;
}

// The PDF/A extension schema that describes the application's own properties.
QString extensionSchema(const XmpSchema& schema) {
    QString properties;
    for (const XmpProperty& property : schema.properties)
        properties +=
            QStringLiteral("       <rdf:li rdf:parseType=\"Resource\">\n"
                           "        <pdfaProperty:name>%1</pdfaProperty:name>\n"
                           "        <pdfaProperty:valueType>%2</pdfaProperty:valueType>\n"
                           "        <pdfaProperty:category>external</pdfaProperty:category>\n"
                           "        <pdfaProperty:description>%3</pdfaProperty:description>\n"
                           "       </rdf:li>\n")
                .arg(property.name,
                     property.isDate ? QStringLiteral("Date") : QStringLiteral("Text"),
                     xmlText(property.description));
    return QStringLiteral("  <rdf:Description rdf:about=\"\"\n"
                          "    xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
                          "    xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
                          "    xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                          "   <pdfaExtension:schemas><rdf:Bag>\n"
                          "    <rdf:li rdf:parseType=\"Resource\">\n"
                          "     <pdfaSchema:schema>%1</pdfaSchema:schema>\n"
                          "     <pdfaSchema:namespaceURI>%2</pdfaSchema:namespaceURI>\n"
                          "     <pdfaSchema:prefix>%3</pdfaSchema:prefix>\n"
                          "     <pdfaSchema:property><rdf:Seq>\n"
                          "%4"
                          "     </rdf:Seq></pdfaSchema:property>\n"
                          "    </rdf:li>\n"
                          "   </rdf:Bag></pdfaExtension:schemas>\n"
                          "  </rdf:Description>\n")
        .arg(xmlText(schema.description), xmlText(schema.namespaceUri), schema.prefix, properties);
}

} // namespace

// Each UTF-16 code unit becomes four lowercase hex digits after the byte-order mark. For example,
// "Aé" gives <FEFF004100e9>, and a character outside the BMP gives its two surrogate units.
QByteArray pdfTextString(QStringView text) {
    QByteArray hex("<FEFF");
    for (const QChar c : text)
        hex.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0'));
    return hex.append('>');
}

QByteArray pdfDate(const QDateTime& moment) {
    // The zone gets apostrophes around its minutes. An offset of +0 gives "+00'00'".
    QString zone = zoneOf(moment, QStringLiteral("'"));
    return "D:" + moment.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           zone.append(QLatin1Char('\'')).toLatin1();
}

QString xmpDate(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           zoneOf(moment, QStringLiteral(":"));
}

QByteArray infoEntries(const DocumentMetadata& metadata, const QDateTime& created) {
    // Title is written even when empty, while Author and Subject are written only when set, the
    // same rule standardProperties follows.
    QByteArray entries = "/Title " + pdfTextString(metadata.title);
    if (!metadata.author.isEmpty())
        entries += " /Author " + pdfTextString(metadata.author);
    if (!metadata.subject.isEmpty())
        entries += " /Subject " + pdfTextString(metadata.subject);
    entries += " /Creator " + pdfTextString(metadata.creatorTool);
    entries += " /Producer " + pdfTextString(metadata.producer);
    if (created.isValid()) {
        // The date holds only digits, signs, "D:" and apostrophes, so it can sit in a literal
        // string without escaping.
        const QByteArray date = "(" + pdfDate(created) + ")";
        entries += " /CreationDate " + date + " /ModDate " + date;
    }
    return entries;
}

QByteArray xmpPacket(const DocumentMetadata& metadata, const QDateTime& created) {
    const XmpSchema& schema = metadata.schema;
    // One test controls three parts of the packet: the namespace declaration, the property values
    // and the extension-schema description. A schema with no properties therefore leaves no trace.
    const bool ownSchema = !schema.properties.empty();
    // The begin attribute holds U+FEFF, which the UTF-8 conversion at the end writes as its
    // three-byte mark.
    QString packet =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\"\n"
                       "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                       "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                       "    xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
                       "    xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\"");
    if (ownSchema)
        packet += QStringLiteral("\n    xmlns:%1=\"%2\"")
                      .arg(schema.prefix, xmlText(schema.namespaceUri));
    packet += QStringLiteral(">\n") + standardProperties(metadata, created);
    if (ownSchema)
        packet += schemaProperties(schema);
    packet += QStringLiteral("  </rdf:Description>\n");
    // The extension schema is a second rdf:Description, placed after the first one closes.
    if (ownSchema)
        packet += extensionSchema(schema);
    // end="w" marks the packet as writable in place.
    packet += QStringLiteral(" </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return packet.toUtf8();
}

} // namespace engine
