// What an archival (PDF/A-2u) document says about itself: its information dictionary and the XMP
// packet that must agree with it, including an application's own XMP schema.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace engine {

// One property of an application's own XMP schema; the packet describes it in its PDF/A extension
// schema, as PDF/A requires of every property outside the standard schemas.
struct XmpProperty {
    QString name; // an XML name: letters and digits, no prefix
    QString value;
    QString description; // what the property holds, for a reader of the extension schema
    bool isDate = false; // an XMP date (value written by xmpDate)
};

struct XmpSchema {
    QString namespaceUri;
    QString prefix;
    QString description;
    std::vector<XmpProperty> properties;
};

// The document's identity. Empty author and subject are left out of both Info and XMP.
struct DocumentMetadata {
    QString title;
    QString author;
    QString subject;
    QString creatorTool = QStringLiteral("r10ph");
    QString producer = QStringLiteral("r10ph");
    QString language; // BCP 47, e.g. pt-BR; none when empty
    XmpSchema schema; // left out when it has no property
};

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray pdfTextString(QStringView text);
// A PDF date with its zone, e.g. D:20261201143000-03'00'.
QByteArray pdfDate(const QDateTime& moment);
// An XMP (ISO 8601) date with its zone, e.g. 2026-12-01T14:30:00-03:00.
QString xmpDate(const QDateTime& moment);

// The entries of the information dictionary (without << >>): Title, Author, Subject, Creator,
// Producer and, when `created` is valid, CreationDate and ModDate.
QByteArray infoEntries(const DocumentMetadata& metadata, const QDateTime& created);

// The XMP packet of a PDF/A-2u document created at `created`: Dublin Core title, creator and
// description, the XMP and PDF properties matching infoEntries, the PDF/A identification and the
// application's schema with its extension-schema description. UTF-8.
QByteArray xmpPacket(const DocumentMetadata& metadata, const QDateTime& created);

} // namespace engine
