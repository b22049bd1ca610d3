/*
 * Reads and writes the big-endian fields of TrueType tables for two jobs: collecting the design
 * metrics a PDF font descriptor needs, and building a smaller font file from the tables of a
 * QRawFont. Every read goes through read16, which returns 0 outside the table, so short or damaged
 * tables yield zeros instead of failing. trueTypeSubset first expands the used glyphs with the
 * parts of composite glyphs (addComponents), then rewrites glyf and loca with the same glyph
 * numbers and writes a fresh table directory, checksumming each table.
 */
#include "engine/true_type_subset.h"

#include <QtEndian>
#include <vector>

namespace engine {

namespace {

// A read that would run past either end gives 0; the callers count on this for truncated tables.
quint16 read16(const QByteArray& data, qsizetype at) {
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

// Reinterprets the two bytes as two's complement, so 0xFFFF reads as -1.
qint16 readSigned16(const QByteArray& data, qsizetype at) {
    return static_cast<qint16>(read16(data, at));
}

// Each half is bounds-checked on its own, so a read straddling the end keeps the high half and
// zeroes the low one.
quint32 read32(const QByteArray& data, qsizetype at) {
    return (quint32{read16(data, at)} << 16) | read16(data, at + 2);
}

void append16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void append32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Sum of the table as big-endian 32-bit words, the last word padded with zero bytes, wrapping
// modulo 2^32; a 5-byte table adds its fifth byte shifted left by 24.
quint32 checksum(const QByteArray& table) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (qsizetype i = 0; i < 4; ++i)
            word = (word << 8) |
                   (at + i < table.size() ? static_cast<quint8>(table[at + i]) : quint8{0});
        sum += word;
    }
    return sum;
}

// Where each glyph's outline starts in glyf, from loca (count + 1 offsets).
std::vector<quint32> glyphOffsets(const QByteArray& loca, bool longOffsets, int count) {
    // One entry more than there are glyphs, so glyph g's outline is [offsets[g], offsets[g + 1]);
    // short loca stores half the offset, hence the doubling (0x0010 gives 32).
    std::vector<quint32> offsets(static_cast<std::size_t>(count) + 1);
    for (int g = 0; g <= count; ++g)
        offsets[std::size_t(g)] = longOffsets ? read32(loca, qsizetype(g) * 4)
                                              : quint32{read16(loca, qsizetype(g) * 2)} * 2;
    return offsets;
}

// Adds the glyphs a composite glyph is built of to `glyphs`, and theirs in turn.
void addComponents(const QByteArray& glyf, const std::vector<quint32>& offsets,
                   std::set<quint32>& glyphs) {
    constexpr quint16 kArgumentsAreWords = 0x0001, kScale = 0x0008, kMoreComponents = 0x0020,
                      kXAndYScale = 0x0040, kTwoByTwo = 0x0080;
    // Every glyph starts on the worklist; a component is queued only when newly inserted, so
    // shared or cyclic references end the walk.
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        // Glyph numbers past loca and glyphs with no outline have no components.
        if (glyph + 1 >= offsets.size() || offsets[glyph] == offsets[glyph + 1])
            continue;
        qsizetype at = offsets[glyph];
        // A negative contour count marks a composite glyph.
        if (readSigned16(glyf, at) >= 0)
            continue; // a simple glyph
        // Skips the glyph header: the contour count and the bounding box.
        at += 10;
        quint16 flags = kMoreComponents;
        // Stops after the record whose flags lack kMoreComponents, or when a record would run past
        // glyf.
        while ((flags & kMoreComponents) != 0 && at + 4 <= glyf.size()) {
            flags = read16(glyf, at);
            const quint32 component = read16(glyf, at + 2);
            if (glyphs.insert(component).second)
                pending.push_back(component);
            // Four bytes of flags and glyph index, then the two offsets as words or bytes, then
            // the optional transform of one, two or four 2-byte values.
            at += 4 + ((flags & kArgumentsAreWords) != 0 ? 4 : 2);
            if ((flags & kScale) != 0)
                at += 2;
            else if ((flags & kXAndYScale) != 0)
                at += 4;
            else if ((flags & kTwoByTwo) != 0)
                at += 8;
        }
    }
}

// The PostScript name (name 6) of the name table, from its Windows record (UTF-16).
QByteArray postScriptNameOf(const QByteArray& name) {
    // The record count sits at 2 and the string storage offset at 4; 12-byte records follow from
    // 6.
    const int count = read16(name, 2);
    const int strings = read16(name, 4);
    for (int record = 0; record < count; ++record) {
        const qsizetype at = 6 + qsizetype(record) * 12;
        const int platform = read16(name, at);
        // Only the Windows platform record with name ID 6 is used.
        if (read16(name, at + 6) != 6 || platform != 3)
            continue;
        const int length = read16(name, at + 8);
        const qsizetype start = strings + read16(name, at + 10);
        if (start + length > name.size())
            continue;
        QByteArray text;
        // Takes the low byte of each UTF-16 code unit (0x00 0x41 gives 'A') and keeps printable
        // ASCII other than the PDF delimiters; a record that yields nothing lets the search go on.
        for (qsizetype i = 1; i < length; i += 2) {
            const char c = name[start + i];
            if (c > ' ' && c < 127 && c != '/' && c != '(' && c != ')' && c != '[' && c != ']' &&
                c != '<' && c != '>' && c != '{' && c != '}' && c != '%')
                text.append(c);
        }
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

int TrueTypeMetrics::advance(quint32 glyph) const {
    if (advances.isEmpty())
        return 0;
    // An empty list gives 0 for every glyph.
    return glyph < quint32(advances.size()) ? advances[qsizetype(glyph)] : advances.last();
}

TrueTypeMetrics trueTypeMetrics(const QRawFont& font) {
    TrueTypeMetrics metrics;
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    // Too-short tables leave the defaults: 2048 units per em, zero bounds and no advances.
    if (head.size() < 54 || hhea.size() < 36)
        return metrics;
    metrics.unitsPerEm = read16(head, 18);
    metrics.xMin = readSigned16(head, 36);
    metrics.yMin = readSigned16(head, 38);
    metrics.xMax = readSigned16(head, 40);
    metrics.yMax = readSigned16(head, 42);
    metrics.ascent = readSigned16(hhea, 4);
    metrics.descent = readSigned16(hhea, 6);
    metrics.postScriptName = postScriptNameOf(font.fontTable("name"));
    // Each horizontal metric is 4 bytes with the advance first; a short hmtx gives advances of 0.
    const int horizontalMetrics = read16(hhea, 34);
    for (int g = 0; g < horizontalMetrics; ++g)
        metrics.advances.append(read16(hmtx, qsizetype(g) * 4));
    return metrics;
}

QByteArray trueTypeSubset(const QRawFont& font, const std::set<quint32>& used) {
    QByteArray head = font.fontTable("head");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    if (head.size() < 54 || maxp.size() < 6 || glyf.isEmpty())
        return {};
    const int count = read16(maxp, 4);
    // Whether the source loca holds 32-bit offsets.
    const bool longOffsets = read16(head, 50) == 1;
    const std::vector<quint32> offsets = glyphOffsets(loca, longOffsets, count);
    std::set<quint32> glyphs = used;
    glyphs.insert(0); // .notdef is always there
    addComponents(glyf, offsets, glyphs);

    QByteArray newGlyf;
    QByteArray newLoca;
    // Every glyph number keeps a loca entry; an unused glyph gets the same offset as the next, so
    // it is empty. Outlines pointing past glyf are left out too, and each kept outline is padded
    // to 4 bytes.
    for (int g = 0; g < count; ++g) {
        append32(newLoca, quint32(newGlyf.size()));
        const quint32 from = offsets[std::size_t(g)];
        const quint32 to = offsets[std::size_t(g) + 1];
        if (glyphs.count(quint32(g)) != 0 && to > from && to <= quint32(glyf.size())) {
            newGlyf.append(glyf.constData() + from, to - from);
            while (newGlyf.size() % 4 != 0)
                newGlyf.append('\0');
        }
    }
    // The closing offset, making count + 1 entries.
    append32(newLoca, quint32(newGlyf.size()));
    head[50] = 0; // long loca offsets
    head[51] = 1;
    head[8] = head[9] = head[10] = head[11] = 0; // checksum adjustment, left out

    struct Table {
        const char* tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    // The tags are in ascending order, as the table directory expects; tables the font lacks are
    // dropped, so a font without hinting programs gives six tables.
    for (const char* tag :
         {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
        QByteArray data = qstrcmp(tag, "glyf") == 0   ? newGlyf
                          : qstrcmp(tag, "loca") == 0 ? newLoca
                          : qstrcmp(tag, "head") == 0 ? head
                                                      : font.fontTable(tag);
        if (!data.isEmpty())
            tables.push_back({tag, std::move(data)});
    }
    QByteArray file;
    const auto tableCount = quint16(tables.size());
    // searchRange becomes the largest power of two not above the table count: 9 tables give 8 and
    // entrySelector 3, written as 128 and a range shift of 144 - 128 = 16.
    quint16 searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= tableCount) {
        searchRange = quint16(searchRange * 2);
        ++entrySelector;
    }
    append32(file, 0x00010000);
    append16(file, tableCount);
    append16(file, quint16(searchRange * 16));
    append16(file, entrySelector);
    append16(file, quint16(tableCount * 16 - searchRange * 16));
    // The first table follows the 12-byte header and one 16-byte entry per table; each offset
    // advances by the length rounded up to 4, matching the padding written below, while the length
    // field keeps the unpadded size.
    quint32 offset = 12 + 16 * quint32(tableCount);
    for (const Table& table : tables) {
        file.append(table.tag, 4);
        append32(file, checksum(table.data));
        append32(file, offset);
        append32(file, quint32(table.data.size()));
        offset += quint32((table.data.size() + 3) & ~qsizetype(3));
    }
    for (const Table& table : tables) {
        file.append(table.data);
        while (file.size() % 4 != 0)
            file.append('\0');
    }
    return file;
}

} // namespace engine
