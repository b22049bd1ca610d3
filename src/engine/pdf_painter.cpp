#include "engine/pdf_painter.h"

#include "engine/printing_clock.h"
#include "engine/report_output.h"
#include "engine/srgb_profile.h"
#include "engine/true_type_subset.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace engine {

namespace {

// PDF points per hundredth of a millimetre: pages are drawn in the model's unit, y downwards.
constexpr double kPointsPerLength = 72.0 / kHundredthsPerInch;

// Paper sizes in whole points, as printers and Qt take them (A4 is 842 x 595), measured from the
// top-left corner.
qint64 wholePoints(Length length) {
    return qRound64(length * kPointsPerLength);
}

// Deflates the document's streams with one compressor, set up once rather than per stream.
class Compressor {
public:
    Compressor() {
        if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw OutputError("cannot start compressing the PDF streams");
        tune();
    }
    ~Compressor() { deflateEnd(&stream_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // The data as one zlib stream, as compress2 gives it.
    QByteArray compressed(QByteArrayView data) {
        QByteArray out(qsizetype(deflateBound(&stream_, uLong(data.size()))), Qt::Uninitialized);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = uInt(data.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = uInt(out.size());
        const int result = deflate(&stream_, Z_FINISH);
        const auto size = qsizetype(stream_.total_out);
        deflateReset(&stream_);
        tune();
        if (result != Z_STREAM_END)
            throw OutputError("cannot compress a PDF stream");
        out.truncate(size);
        return out;
    }

private:
    // Shorter match searches than the default level's, with longer lazy matches: on report pages,
    // lines of operators that repeat with other numbers, this deflates about a fifth faster and
    // a little smaller. A reset restores the level's own settings, so it follows every reset.
    void tune() { deflateTune(&stream_, 8, 32, 64, 32); }

    z_stream stream_{};
};

// Appends PDF tokens without passing numbers through a locale or a printf.
class Tokens {
public:
    std::string text;

    QByteArray bytes() const { return QByteArray(text.data(), qsizetype(text.size())); }

    Tokens& operator<<(const char* token) {
        text.append(token);
        return *this;
    }
    Tokens& operator<<(std::string_view token) {
        text.append(token);
        return *this;
    }
    Tokens& operator<<(const QByteArray& token) {
        text.append(token.constData(), std::size_t(token.size()));
        return *this;
    }
    Tokens& number(qint64 value) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text.append(buffer, std::size_t(end - buffer));
        text.push_back(' ');
        return *this;
    }
    // A number with up to `decimals` decimals, trailing zeros left out.
    Tokens& real(double value, int decimals = 3) {
        char buffer[48];
        auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
                .ptr;
        if (std::find(buffer, end, '.') != end) {
            while (end[-1] == '0')
                --end;
            if (end[-1] == '.')
                --end;
        }
        text.append(buffer, std::size_t(end - buffer));
        text.push_back(' ');
        return *this;
    }
    Tokens& colour(QRgb colour) {
        return real(qRed(colour) / 255.0).real(qGreen(colour) / 255.0).real(qBlue(colour) / 255.0);
    }
};

// A font face as the document embeds it (once for all its sizes): the glyphs used and the
// characters they stand for.
struct DocumentFace {
    QRawFont rawFont;
    std::map<quint32, char16_t> used;
};

// A model font: its size and face, and its texts as PDF strings of glyph numbers.
struct DocumentFont {
    const GlyphRuns::Font* glyphs = nullptr;
    DocumentFace* face = nullptr;
    std::string selection; // the operator that makes it the current font (/F0 for face 0...)
    QHash<QString, QByteArray> strings;
};

// One page's content stream, keeping track of the graphics state it set.
class PageContent {
public:
    PageContent(const PageModel& model, std::vector<DocumentFont>& fonts)
        : model_(model), fonts_(fonts) {}

    // The page's content, valid until the next page is painted.
    QByteArrayView paint(const Page& page) {
        out_.text.clear();
        out_.real(kPointsPerLength, 10) << "0 0 ";
        out_.real(-kPointsPerLength, 10) << "0 ";
        out_.number(wholePoints(model_.pageHeight)) << "cm\n";
        state_ = State{};
        for (const PageItem& item : page.items) {
            switch (item.kind) {
            case ItemKind::Text:
                text(item);
                break;
            case ItemKind::Box:
                box(item);
                break;
            case ItemKind::Line:
                line(item);
                break;
            case ItemKind::Image:
                endText();
                out_ << "q ";
                out_.number(item.width) << "0 0 ";
                out_.number(-item.height).number(item.x).number(item.y + item.height);
                out_ << "cm /Im";
                out_.number(item.image) << "Do Q\n";
                break;
            }
        }
        endText();
        return QByteArrayView(out_.text.data(), qsizetype(out_.text.size()));
    }

private:
    struct State {
        int font = -1;
        QRgb fill = 0xff000000;
        QRgb stroke = 0xff000000;
        int lineWidth = -1;
        bool inText = false;
    };

    void text(const PageItem& item) {
        if (item.text.isEmpty())
            return;
        DocumentFont& font = fonts_[item.font];
        if (item.clip) {
            endText();
            saved_ = state_;
            out_ << "q ";
            out_.number(item.x).number(item.y).number(item.width).number(item.height) << "re W n\n";
        }
        if (!state_.inText) {
            out_ << "BT\n";
            state_.inText = true;
        }
        if (state_.font != item.font) {
            out_ << font.selection;
            state_.font = item.font;
        }
        useFill(item.color);
        out_ << "1 0 0 -1 ";
        out_.number(item.textLeft).number(item.y + model_.fonts[item.font].ascent) << "Tm ";
        out_ << stringOf(font, item.text) << "Tj\n";
        if (item.clip) {
            out_ << "ET Q\n";
            state_ = saved_;
        }
    }

    void box(const PageItem& item) {
        const bool filled = qAlpha(item.fill) != 0;
        if (!filled && item.penWidth == 0)
            return;
        endText();
        if (filled)
            useFill(item.fill);
        if (item.penWidth != 0)
            usePen(item.color, item.penWidth);
        out_.number(item.x).number(item.y).number(item.width).number(item.height);
        out_ << (filled ? (item.penWidth != 0 ? "re B\n" : "re f\n") : "re S\n");
    }

    void line(const PageItem& item) {
        if (item.penWidth == 0)
            return;
        endText();
        usePen(item.color, item.penWidth);
        out_.number(item.x).number(item.y) << "m ";
        out_.number(item.x + item.width).number(item.y + item.height) << "l S\n";
    }

    void endText() {
        if (state_.inText) {
            out_ << "ET\n";
            state_.inText = false;
        }
    }

    void useFill(QRgb colour) {
        if (state_.fill == colour)
            return;
        out_ << colourText(colour) << "rg\n";
        state_.fill = colour;
    }

    void usePen(QRgb colour, int width) {
        if (state_.stroke != colour) {
            out_ << colourText(colour) << "RG\n";
            state_.stroke = colour;
        }
        if (state_.lineWidth != width) {
            out_.number(width) << "w\n";
            state_.lineWidth = width;
        }
    }

    // A colour's operands, written once: pages switch between a few colours at every cell.
    const std::string& colourText(QRgb colour) {
        for (const auto& [known, text] : colours_)
            if (known == colour)
                return text;
        Tokens operands;
        operands.colour(colour);
        return colours_.emplace_back(colour, std::move(operands.text)).second;
    }

    // The text as a string of two-byte glyph numbers, noting the glyphs it uses.
    static const QByteArray& stringOf(DocumentFont& font, const QString& text) {
        const auto known = font.strings.constFind(text);
        if (known != font.strings.constEnd())
            return *known;
        const QList<quint32> glyphs = font.glyphs->run(text).glyphIndexes();
        QByteArray string("(");
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const quint32 glyph = glyphs[g];
            const char16_t character = glyphs.size() == text.size() ? text[g].unicode() : 0;
            font.face->used.emplace(glyph, character);
            for (const char byte : {char(glyph >> 8), char(glyph & 0xff)}) {
                if (byte == '(' || byte == ')' || byte == '\\')
                    string.append('\\').append(byte);
                else if (byte == '\r')
                    string.append("\\r");
                else
                    string.append(byte);
            }
        }
        string.append(")");
        return *font.strings.insert(text, string);
    }

    const PageModel& model_;
    std::vector<DocumentFont>& fonts_;
    Tokens out_;
    std::vector<std::pair<QRgb, std::string>> colours_;
    State state_;
    State saved_;
};

// The objects of the document and where each begins.
class Document {
public:
    int reserve() {
        offsets_.push_back(-1);
        return int(offsets_.size());
    }

    void object(int number, const QByteArray& body) {
        offsets_[std::size_t(number - 1)] = out_.size();
        out_.append(QByteArray::number(number))
            .append(" 0 obj\n")
            .append(body)
            .append("\nendobj\n");
    }

    void stream(int number, const QByteArray& dictionary, QByteArrayView data) {
        uncompressedStream(number, dictionary + " /Filter /FlateDecode",
                           compressor_.compressed(data));
    }

    // A stream as it is given: XMP metadata must stay readable to tools that do not parse PDF.
    void uncompressedStream(int number, const QByteArray& dictionary, QByteArrayView data) {
        offsets_[std::size_t(number - 1)] = out_.size();
        out_.append(QByteArray::number(number)).append(" 0 obj\n<< ").append(dictionary);
        out_.append(" /Length ").append(QByteArray::number(data.size()));
        out_.append(" >>\nstream\n").append(data).append("\nendstream\nendobj\n");
    }

    // The trailer; `identified` adds an /ID of the document's own bytes, so that equal documents
    // have equal identifiers and a file can be checked against it.
    QByteArray finish(int catalog, int info, bool identified) {
        const qsizetype xref = out_.size();
        out_.append("xref\n0 ").append(QByteArray::number(qsizetype(offsets_.size()) + 1));
        out_.append("\n0000000000 65535 f \n");
        for (const qsizetype offset : offsets_)
            out_.append(QByteArray::number(offset).rightJustified(10, '0')).append(" 00000 n \n");
        out_.append("trailer\n<< /Size ")
            .append(QByteArray::number(qsizetype(offsets_.size()) + 1));
        out_.append(" /Root ").append(reference(catalog)).append(" /Info ").append(reference(info));
        if (identified) {
            const QByteArray id =
                "<" + QCryptographicHash::hash(out_, QCryptographicHash::Md5).toHex() + ">";
            out_.append(" /ID [").append(id).append(' ').append(id).append(']');
        }
        out_.append(" >>\nstartxref\n").append(QByteArray::number(xref)).append("\n%%EOF\n");
        return out_;
    }

    static QByteArray reference(int number) { return QByteArray::number(number) + " 0 R"; }

private:
    QByteArray out_ = QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    std::vector<qsizetype> offsets_;
    Compressor compressor_;
};

QByteArray hex4(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray toUnicodeMap(const std::map<quint32, char16_t>& used) {
    QByteArray map("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                   "1 begincodespacerange <0000> <FFFF> endcodespacerange\n");
    std::vector<std::pair<quint32, char16_t>> mapped;
    for (const auto& [glyph, character] : used)
        if (character != 0)
            mapped.emplace_back(glyph, character);
    for (std::size_t at = 0; at < mapped.size(); at += 100) {
        const std::size_t end = std::min(mapped.size(), at + 100);
        map.append(QByteArray::number(qsizetype(end - at))).append(" beginbfchar\n");
        for (std::size_t i = at; i < end; ++i)
            map.append('<')
                .append(hex4(mapped[i].first))
                .append("> <")
                .append(hex4(mapped[i].second))
                .append(">\n");
        map.append("endbfchar\n");
    }
    return map.append("endcmap CMapName currentdict /CMap defineresource pop end end\n");
}

// The embedded font: Type0 over a CIDFontType2 of the subset, glyph numbers as CIDs.
QByteArray writeFont(Document& document, const DocumentFace& face, int index) {
    const QRawFont& raw = face.rawFont;
    std::set<quint32> glyphs;
    for (const auto& entry : face.used)
        glyphs.insert(entry.first);
    const QByteArray program = trueTypeSubset(raw, glyphs);
    const TrueTypeMetrics metrics = trueTypeMetrics(raw);
    if (program.isEmpty() || metrics.advances.isEmpty())
        throw OutputError("the font " + raw.familyName().toStdString() + " " +
                          raw.styleName().toStdString() + " has no TrueType outlines to embed");
    // A subset is named after its font, behind a tag of six capitals.
    const QByteArray name =
        "RPHAA" + QByteArray(1, char('A' + index % 26)) + "+" +
        (metrics.postScriptName.isEmpty() ? QByteArray("Font") : metrics.postScriptName);
    const double scale = 1000.0 / metrics.unitsPerEm;
    Tokens widths;
    widths << "[";
    for (const quint32 glyph : glyphs) {
        widths.number(glyph) << "[";
        widths.real(metrics.advance(glyph) * scale, 2) << "] ";
    }
    widths << "]";
    Tokens box;
    box << "[";
    box.real(metrics.xMin * scale, 0).real(metrics.yMin * scale, 0);
    box.real(metrics.xMax * scale, 0).real(metrics.yMax * scale, 0) << "]";

    const int fontFile = document.reserve();
    document.stream(fontFile, "/Length1 " + QByteArray::number(program.size()), program);
    const int descriptor = document.reserve();
    document.object(descriptor,
                    "<< /Type /FontDescriptor /FontName /" + name + " /Flags 32 /FontBBox " +
                        box.bytes() + " /ItalicAngle " +
                        (raw.style() == QFont::StyleNormal ? "0" : "-12") + " /Ascent " +
                        QByteArray::number(qRound(metrics.ascent * scale)) + " /Descent " +
                        QByteArray::number(qRound(metrics.descent * scale)) + " /CapHeight " +
                        QByteArray::number(qRound(metrics.ascent * scale)) +
                        " /StemV 80 /FontFile2 " + Document::reference(fontFile) + " >>");
    const int cidFont = document.reserve();
    document.object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity)"
                                 " /Supplement 0 >> /FontDescriptor " +
                                 Document::reference(descriptor) + " /W " + widths.bytes() +
                                 " /CIDToGIDMap /Identity >>");
    const int toUnicode = document.reserve();
    document.stream(toUnicode, QByteArray(), toUnicodeMap(face.used));
    const int type0 = document.reserve();
    document.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                               " /Encoding /Identity-H /DescendantFonts [" +
                               Document::reference(cidFont) + "] /ToUnicode " +
                               Document::reference(toUnicode) + " >>");
    return Document::reference(type0);
}

// An image as RGB samples with its alpha as a soft mask when it has one.
QByteArray writeImage(Document& document, const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rgb;
    QByteArray alpha;
    bool transparent = false;
    rgb.reserve(qsizetype(rgba.width()) * rgba.height() * 3);
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x) {
            rgb.append(reinterpret_cast<const char*>(row + x * 4), 3);
            alpha.append(char(row[x * 4 + 3]));
            transparent = transparent || row[x * 4 + 3] != 0xff;
        }
    }
    const QByteArray size = "/Width " + QByteArray::number(rgba.width()) + " /Height " +
                            QByteArray::number(rgba.height()) + " /BitsPerComponent 8";
    QByteArray mask;
    if (transparent) {
        const int number = document.reserve();
        document.stream(
            number, "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceGray", alpha);
        mask = " /SMask " + Document::reference(number);
    }
    const int number = document.reserve();
    document.stream(
        number, "/Type /XObject /Subtype /Image " + size + " /ColorSpace /DeviceRGB" + mask, rgb);
    return Document::reference(number);
}

// An image with transparency painted on white paper: PDF/A files keep no soft masks, and the
// page under every image is white.
QImage opaqueOnWhite(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// The objects only an archival document has; returns their entries of the catalog.
QByteArray writeArchivalParts(Document& document, const DocumentMetadata& metadata,
                              const QDateTime& created) {
    const int xmp = document.reserve();
    document.uncompressedStream(xmp, "/Type /Metadata /Subtype /XML", xmpPacket(metadata, created));
    const int profile = document.reserve();
    document.stream(profile, "/N 3", srgbProfile());
    const int intent = document.reserve();
    document.object(intent, "<< /Type /OutputIntent /S /GTS_PDFA1"
                            " /OutputConditionIdentifier (sRGB IEC61966-2.1) /Info (sRGB)"
                            " /RegistryName (http://www.color.org) /DestOutputProfile " +
                                Document::reference(profile) + " >>");
    return " /Metadata " + Document::reference(xmp) + " /OutputIntents [" +
           Document::reference(intent) + "]";
}

} // namespace

QByteArray pdfDocument(const PageModel& model, const PdfOptions& options) {
    const bool archival = options.flavour == PdfFlavour::Archival;
    Document document;
    const int catalog = document.reserve();
    const int pages = document.reserve();
    const int info = document.reserve();
    const int resources = document.reserve();

    std::vector<std::unique_ptr<DocumentFace>> faces;
    std::vector<DocumentFont> fonts(model.fonts.size());
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        fonts[f].glyphs = &model.glyphRuns().font(model.fonts[f].fontSpec);
        const QRawFont& raw = fonts[f].glyphs->rawFont();
        std::size_t face = 0;
        while (face < faces.size() && !(faces[face]->rawFont.familyName() == raw.familyName() &&
                                        faces[face]->rawFont.styleName() == raw.styleName()))
            ++face;
        if (face == faces.size())
            faces.push_back(std::make_unique<DocumentFace>(DocumentFace{raw, {}}));
        fonts[f].face = faces[face].get();
        Tokens selection;
        selection << "/F";
        selection.number(qint64(face));
        selection.real(raw.pixelSize(), 4) << "Tf\n";
        fonts[f].selection = std::move(selection.text);
    }
    PageContent content(model, fonts);
    QByteArray kids;
    for (const Page& page : model.pages) {
        const int stream = document.reserve();
        document.stream(stream, QByteArray(), content.paint(page));
        const int object = document.reserve();
        document.object(object, "<< /Type /Page /Parent " + Document::reference(pages) +
                                    " /Resources " + Document::reference(resources) +
                                    " /Contents " + Document::reference(stream) + " >>");
        kids.append(Document::reference(object)).append(' ');
    }

    QByteArray fontResources;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        if (!faces[face]->used.empty())
            fontResources.append("/F" + QByteArray::number(qsizetype(face)) + " " +
                                 writeFont(document, *faces[face], int(face)) + " ");
    }
    QByteArray imageResources;
    for (std::size_t i = 0; i < model.images.size(); ++i)
        imageResources.append(
            "/Im" + QByteArray::number(qsizetype(i)) + " " +
            writeImage(document, archival ? opaqueOnWhite(model.images[i]) : model.images[i]) +
            " ");
    document.object(resources, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fontResources +
                                   ">> /XObject << " + imageResources + ">> >>");
    Tokens mediaBox;
    mediaBox << "[0 0 ";
    mediaBox.number(wholePoints(model.pageWidth)).number(wholePoints(model.pageHeight)) << "]";
    document.object(pages, "<< /Type /Pages /MediaBox " + mediaBox.bytes() + " /Count " +
                               QByteArray::number(model.pageCount()) + " /Kids [" + kids + "] >>");
    DocumentMetadata metadata = options.metadata;
    if (metadata.title.isEmpty())
        metadata.title = model.documentName;
    const QDateTime created = !archival                 ? QDateTime()
                              : model.printed.isValid() ? model.printed
                                                        : printingMoment();
    QByteArray catalogEntries = archival ? writeArchivalParts(document, metadata, created) : "";
    catalogEntries += " /ViewerPreferences << /DisplayDocTitle true >>";
    if (!metadata.language.isEmpty())
        catalogEntries += " /Lang " + pdfTextString(metadata.language);
    document.object(catalog, "<< /Type /Catalog /Pages " + Document::reference(pages) +
                                 catalogEntries + " >>");
    document.object(info, "<< " + infoEntries(metadata, created) + " >>");
    return document.finish(catalog, info, archival);
}

} // namespace engine
