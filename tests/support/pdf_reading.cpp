/*
 * Reads back a PDF by matching its text rather than parsing it. The constructor indexes where each
 * "N 0 obj" body starts. object cuts a body at the next endobj, and stream takes /Length bytes
 * after the dictionary, inflating them when FlateDecode is named. pageContents joins each page's
 * streams. shownGlyphs decodes two-byte codes from the pages' literal strings. fonts gathers each
 * CIDFontType2 font's name, /W widths and FontFile2 program. widthsUnlikeAdvances compares those
 * widths with the advances of the embedded program. Only generation-0 objects with
 * newline-separated keywords are found.
 */
#include "pdf_reading.h"

#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <cmath>
#include <zlib.h>

namespace testing_support {

namespace {

// The integer after `key` in a dictionary (an object number of a reference, a length); -1 when
// the key is missing.
int numberAfter(const QByteArray& dictionary, const QByteArray& key) {
    // The key is escaped so that it matches literally, then followed by whitespace and a run of
    // digits; the first such match in the dictionary wins.
    const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(key)) +
                                     QStringLiteral("\\s+(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Inflates a zlib stream in 64 KiB rounds until inflate returns something other than Z_OK, either
// the stream's end or an error. The bytes produced so far are returned; the result is empty when
// initialisation fails.
QByteArray inflated(const QByteArray& packed) {
    QByteArray out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    char buffer[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // Only the bytes written in this round are appended: the buffer size minus the room
        // inflate left.
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return out;
}

// The literal strings of a content stream, unescaped, in order.
QList<QByteArray> literalStrings(const QByteArray& content) {
    // Each string runs from a '(' to the next ')'. After a backslash, 'r' becomes a carriage
    // return and any other character is kept as it stands, so "\(" yields '('.
    QList<QByteArray> strings;
    for (qsizetype at = 0; at < content.size(); ++at) {
        if (content[at] != '(')
            continue;
        QByteArray string;
        for (++at; at < content.size() && content[at] != ')'; ++at) {
            if (content[at] == '\\') {
                ++at;
                string.append(content[at] == 'r' ? '\r' : content[at]);
            } else {
                string.append(content[at]);
            }
        }
        strings.append(string);
    }
    return strings;
}

} // namespace

PdfReading::PdfReading(const QByteArray& file) : file_(file) {
    // A header counts only at the start of the file or right after a newline, and only with
    // generation 0.
    static const QRegularExpression start(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\n"));
    const QString text = QString::fromLatin1(file_);
    for (auto match = start.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // The stored offset is just past the header's newline; an object number seen twice keeps
        // the later offset.
        objects_.insert(found.captured(1).toInt(), found.capturedEnd());
    }
}

QByteArray PdfReading::object(int number) const {
    const auto at = objects_.constFind(number);
    if (at == objects_.constEnd())
        return {};
    const qsizetype end = file_.indexOf("\nendobj", *at);
    return file_.mid(*at, end - *at);
}

QByteArray PdfReading::stream(int number) const {
    const QByteArray body = object(number);
    // The 10 added below is the length of ">>\nstream\n" (2 + 1 + 6 + 1 characters), so the data
    // starts right after that line.
    const qsizetype dataAt = body.indexOf(">>\nstream\n");
    if (dataAt < 0)
        return {};
    // /Length and /FlateDecode are looked for only in the dictionary, before the stream keyword.
    const int length = numberAfter(body.left(dataAt), "/Length");
    const QByteArray data = body.mid(dataAt + 10, length);
    return body.left(dataAt).contains("/FlateDecode") ? inflated(data) : data;
}

QList<QByteArray> PdfReading::pageContents() const {
    QList<QByteArray> pages;
    // Pages come out in ascending object number, since objects_ is a map keyed by number.
    for (auto at = objects_.constBegin(); at != objects_.constEnd(); ++at) {
        const QByteArray body = object(at.key());
        // The trailing space keeps the pages tree node, "/Type /Pages", from matching.
        if (!body.contains("/Type /Page "))
            continue;
        // One stream, or an array of streams that read as one.
        const qsizetype contents = body.indexOf("/Contents");
        const qsizetype open = body.indexOf('[', contents);
        // When a reference "0 R" comes before any '[', /Contents names a single stream rather than
        // an array.
        if (open < 0 || body.indexOf("0 R", contents) < open) {
            pages.append(stream(numberAfter(body, "/Contents")));
            continue;
        }
        QByteArray content;
        static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
        const QString list = QString::fromLatin1(body.mid(open, body.indexOf(']', open) - open));
        for (auto found = reference.globalMatch(list); found.hasNext();)
            content += stream(found.next().captured(1).toInt());
        pages.append(content);
    }
    return pages;
}

QList<QList<quint32>> PdfReading::shownGlyphs() const {
    QList<QList<quint32>> pages;
    for (const QByteArray& content : pageContents()) {
        QList<quint32> glyphs;
        for (const QByteArray& string : literalStrings(content)) {
            for (qsizetype b = 0; b + 1 < string.size(); b += 2)
                glyphs.append(quint32(quint8(string[b])) << 8 | quint8(string[b + 1]));
        }
        pages.append(glyphs);
    }
    return pages;
}

QList<EmbeddedFont> PdfReading::fonts() const {
    QList<EmbeddedFont> fonts;
    static const QRegularExpression name(QStringLiteral("/BaseFont /(\\S+)"));
    // The greedy match takes everything between "/W [" and the last "] /CIDToGIDMap".
    static const QRegularExpression widthArray(QStringLiteral("/W \\[(.*)\\] /CIDToGIDMap"));
    // Only entries of the form "c [w]", one width per glyph, are read: "3 [277.83]" gives glyph 3
    // the width 277.83.
    static const QRegularExpression width(QStringLiteral("(\\d+) \\[([-\\d.]+) ?\\]"));
    for (auto at = objects_.constBegin(); at != objects_.constEnd(); ++at) {
        const QString body = QString::fromLatin1(object(at.key()));
        if (!body.contains(QStringLiteral("/Subtype /CIDFontType2")))
            continue;
        EmbeddedFont font;
        font.name = name.match(body).captured(1).toLatin1();
        const QString widths = widthArray.match(body).captured(1);
        for (auto entry = width.globalMatch(widths); entry.hasNext();) {
            const QRegularExpressionMatch found = entry.next();
            font.widths.insert(found.captured(1).toUInt(), found.captured(2).toDouble());
        }
        const int descriptor = numberAfter(body.toLatin1(), "/FontDescriptor");
        // The font program is the stream that the descriptor object's /FontFile2 refers to.
        font.program = stream(numberAfter(object(descriptor), "/FontFile2"));
        fonts.append(font);
    }
    return fonts;
}

QStringList widthsUnlikeAdvances(const PdfReading& pdf) {
    QStringList unlike;
    for (const EmbeddedFont& font : pdf.fonts()) {
        // At a pixel size of its em square the font's advances are its design units, unrounded.
        QRawFont program(font.program, 1000, QFont::PreferNoHinting);
        program.setPixelSize(program.unitsPerEm());
        if (!program.isValid()) {
            unlike << QStringLiteral("%1: no font program").arg(QString::fromLatin1(font.name));
            continue;
        }
        for (auto entry = font.widths.constBegin(); entry != font.widths.constEnd(); ++entry) {
            // The advance is scaled to thousandths of the em square, the unit of /W: with 2048
            // units per em, an advance of 1138 gives 555.66.
            const double advance = program.advancesForGlyphIndexes({entry.key()}).first().x() *
                                   1000.0 / program.unitsPerEm();
            // The tolerance is just over half of the 0.01 step of a two-decimal /W value, so
            // rounding alone never reports a glyph.
            if (std::abs(advance - entry.value()) > 0.006) // /W has two decimals
                unlike << QStringLiteral("%1 %2: width %3, advance %4")
                              .arg(QString::fromLatin1(font.name))
                              .arg(entry.key())
                              .arg(entry.value())
                              .arg(advance);
        }
    }
    return unlike;
}

} // namespace testing_support
