#include "engine/pdf_painter.h"

#include "engine/pdf_compressor.h"
#include "engine/pdf_tokens.h"
#include "engine/printing_clock.h"
#include "engine/report_output.h"
#include "engine/srgb_profile.h"
#include "engine/text_key.h"
#include "engine/true_type_subset.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// PDF points per hundredth of a millimetre: pages are drawn in the model's unit, y downwards.
constexpr double kPointsPerLength = 72.0 / kHundredthsPerInch;

// Paper sizes in whole points, as printers and Qt take them (A4 is 842 x 595), measured from the
// top-left corner.
qint64 wholePoints(Length length) {
    return qRound64(length * kPointsPerLength);
}

// A font face as the document embeds it (once for all its sizes): its metrics and, for every glyph
// used, the characters its ToUnicode map gives it (those of the first cluster that drew it).
struct DocumentFace {
    QRawFont rawFont;
    TrueTypeMetrics metrics;
    std::map<quint32, QString> used;
};

// A glyph's width as the font's /W array gives it, in thousandths of the font size.
double pdfWidth(const TrueTypeMetrics& metrics, quint32 glyph) {
    return std::round(metrics.advance(glyph) * 100000.0 / metrics.unitsPerEm) / 100.0;
}

// The part of a text drawn with one font selection from one point: the operators that show it,
// placed `offset` from the text's origin.
struct ShownPiece {
    std::size_t selection = 0;
    QPointF offset;
    std::string show;
};

// The texts of one font whose operators the writer keeps at once.
constexpr qsizetype kRememberedTexts = 4096;

// A model font: its glyphs and the operators each of its texts is shown with.
struct DocumentFont {
    const GlyphRuns::Font* glyphs = nullptr;
    QHash<TextKey, std::vector<ShownPiece>> texts;
};

// Appends a glyph number to a PDF string as two bytes, escaped where a string needs it.
void appendGlyph(std::string& string, quint32 glyph) {
    for (const char byte : {char(glyph >> 8), char(glyph & 0xff)}) {
        if (byte == '(' || byte == ')' || byte == '\\')
            string.push_back('\\');
        if (byte == '\r')
            string.append("\\r");
        else
            string.push_back(byte);
    }
}

// The glyphs of one piece: a string shown from its first glyph, with a TJ adjustment wherever a
// glyph run places a glyph elsewhere than the font's width of the one before would (marks, fallback
// faces the shaper widened, right-to-left words).
class PieceBuilder {
public:
    // byWidths: the glyphs were placed by the font's own advances, which /W repeats; their
    // positions differ from the widths' sums by the rounding of Qt's advances alone.
    PieceBuilder(double fontSize, bool byWidths) : fontSize_(fontSize), byWidths_(byWidths) {}

    bool empty() const { return string_.empty(); }
    double baseline() const { return start_.y(); }

    void add(quint32 glyph, QPointF at, double width) {
        // Below a twentieth of the model's unit (half a micrometre) a difference is rounding.
        constexpr double kTolerance = 0.05;
        if (string_.empty()) {
            start_ = at;
            pen_ = at.x();
            string_.push_back('(');
        } else if (!byWidths_ && std::abs(at.x() - pen_) > kTolerance) {
            PdfTokens adjustment;
            adjustment.real(-(at.x() - pen_) * 1000.0 / fontSize_, 2);
            string_.append(")").append(adjustment.text).append("(");
            adjusted_ = true;
            pen_ = at.x();
        }
        appendGlyph(string_, glyph);
        pen_ += width * fontSize_ / 1000.0;
    }

    // The piece, and the builder empty for the next one.
    ShownPiece take(std::size_t selection, const QByteArray& actualText = QByteArray()) {
        ShownPiece piece{selection, start_, {}};
        if (!actualText.isNull())
            piece.show.append("/Span<</ActualText ")
                .append(actualText.constData())
                .append(">>BDC ");
        if (adjusted_)
            piece.show.append("[").append(string_).append(")]TJ");
        else
            piece.show.append(string_).append(")Tj");
        piece.show.append(actualText.isNull() ? "\n" : " EMC\n");
        string_.clear();
        adjusted_ = false;
        return piece;
    }

private:
    double fontSize_;
    bool byWidths_;
    QPointF start_;
    double pen_ = 0;
    std::string string_;
    bool adjusted_ = false;
};

// The document's faces, font selections and the operators of every text: glyph strings placed as
// the glyph runs place them, a ToUnicode entry for every glyph, and an /ActualText span around a
// cluster its glyphs' entries do not spell (a cluster of several glyphs, a glyph that stands for
// other characters elsewhere), so that the text layer holds each text exactly once.
class DocumentText {
public:
    // The model's fonts grow while its pages are laid out; each is taken up on its first text.
    const std::vector<ShownPiece>& shown(const PageModel& model, std::uint16_t font,
                                         const QString& text) {
        if (font >= fonts_.size())
            fonts_.resize(std::size_t(font) + 1);
        DocumentFont& documentFont = fonts_[font];
        if (documentFont.glyphs == nullptr)
            documentFont.glyphs = &model.glyphRuns().font(model.fonts[font].fontSpec);
        const auto known = documentFont.texts.constFind(text);
        if (known != documentFont.texts.constEnd())
            return *known;
        // Forgotten all at once, as the glyph runs are: showing a text again gives the same
        // operators, since the map of a glyph never changes once made.
        if (documentFont.texts.size() >= kRememberedTexts)
            documentFont.texts.clear();
        std::vector<ShownPiece> pieces;
        for (const FaceRun& run : documentFont.glyphs->glyphs(text).runs)
            show(run, text, pieces);
        return *documentFont.texts.insert(text, std::move(pieces));
    }

    const std::string& selection(std::size_t index) const { return selections_[index].second; }
    const std::vector<std::unique_ptr<DocumentFace>>& faces() const { return faces_; }

private:
    void show(const FaceRun& run, const QString& text, std::vector<ShownPiece>& pieces) {
        const QRawFont& raw = run.glyphs.rawFont();
        const std::size_t face = faceOf(raw);
        DocumentFace& documentFace = *faces_[face];
        const std::size_t selection = selectionOf(face, raw.pixelSize());
        const QList<quint32> glyphs = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        const auto clusterCount =
            run.clusters.empty() ? glyphs.size() : qsizetype(run.clusters.size());
        PieceBuilder piece(raw.pixelSize(), run.clusters.empty());
        for (qsizetype c = 0; c < clusterCount; ++c) {
            const GlyphCluster cluster =
                run.clusters.empty() ? GlyphCluster{c, 1, c, 1, false} : run.clusters[c];
            const QStringView characters =
                QStringView(text).mid(cluster.firstCharacter, cluster.characterCount);
            const bool spanned =
                cluster.continuation ||
                mappedCharacters(documentFace, glyphs, cluster, characters) != characters;
            if (!piece.empty() &&
                (spanned || positions[cluster.firstGlyph].y() != piece.baseline()))
                pieces.push_back(piece.take(selection));
            for (qsizetype g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.glyphCount; ++g)
                piece.add(glyphs[g], positions[g], pdfWidth(documentFace.metrics, glyphs[g]));
            if (spanned)
                pieces.push_back(piece.take(
                    selection, pdfTextString(cluster.continuation ? QStringView() : characters)));
        }
        if (!piece.empty())
            pieces.push_back(piece.take(selection));
    }

    // The characters the ToUnicode map gives the cluster's glyphs, each glyph's made those of
    // the first cluster that draws it; valid until the next cluster. Most clusters are one
    // glyph, which gives its own entry.
    QStringView mappedCharacters(DocumentFace& face, const QList<quint32>& glyphs,
                                 const GlyphCluster& cluster, QStringView characters) {
        const auto mapOf = [&](quint32 glyph) -> const QString& {
            const auto [entry, made] = face.used.try_emplace(glyph);
            if (made)
                entry->second = characters.toString();
            return entry->second;
        };
        if (cluster.glyphCount == 1)
            return mapOf(glyphs[cluster.firstGlyph]);
        mapped_.clear();
        for (qsizetype g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.glyphCount; ++g)
            mapped_ += mapOf(glyphs[g]);
        return mapped_;
    }

    // The face of a raw font, known by its family and style.
    std::size_t faceOf(const QRawFont& raw) {
        for (std::size_t face = 0; face < faces_.size(); ++face) {
            const QRawFont& known = faces_[face]->rawFont;
            if (known.familyName() == raw.familyName() && known.styleName() == raw.styleName())
                return face;
        }
        faces_.push_back(
            std::make_unique<DocumentFace>(DocumentFace{raw, trueTypeMetrics(raw), {}}));
        return faces_.size() - 1;
    }

    // The operator that makes a face at a size the current font (/F0 for face 0...).
    std::size_t selectionOf(std::size_t face, double pixelSize) {
        const auto key = std::make_pair(face, pixelSize);
        for (std::size_t s = 0; s < selections_.size(); ++s) {
            if (selections_[s].first == key)
                return s;
        }
        PdfTokens selection;
        selection << "/F";
        selection.number(qint64(face));
        selection.real(pixelSize, 4) << "Tf\n";
        selections_.emplace_back(key, std::move(selection.text));
        return selections_.size() - 1;
    }

    std::vector<DocumentFont> fonts_;
    std::vector<std::unique_ptr<DocumentFace>> faces_;
    QString mapped_;
    std::vector<std::pair<std::pair<std::size_t, double>, std::string>> selections_;
};

// A row of a table is placed relative to an origin of its own (see PageContent::placeAt); the
// next origin starts where an item lies above the current one or this far below it, less than
// the height of the report's shortest row.
constexpr Length kOriginReach = 300;

// A page's content in pieces: where a page-count text waits for its wording, the content before
// it ends and the content after it starts a piece of its own (see PageContent::paint).
struct ContentPieces {
    // Where each piece of the content ends; the next starts there.
    std::vector<std::size_t> ends;
    // The origin each waiting text is drawn from, one per cut; kOwnOrigin where the text comes
    // after the page's whole content and sets its own.
    std::vector<Length> origins;
};

constexpr Length kOwnOrigin = std::numeric_limits<Length>::min();

// Whether the waiting texts can be drawn after everything else on their page without changing it:
// nothing drawn after one of them reaches into its lines (settling a text moves it only sideways).
bool drawnLastAlike(const Page& page, const std::vector<std::size_t>& later) {
    for (const std::size_t waiting : later) {
        const PageItem& text = page.items[waiting];
        for (std::size_t i = waiting + 1; i < page.items.size(); ++i) {
            const PageItem& item = page.items[i];
            if (std::find(later.begin(), later.end(), i) != later.end())
                continue;
            const Length top = std::min(item.y, item.y + item.height);
            const Length bottom = std::max(item.y, item.y + item.height);
            if (top < text.y + text.height && bottom >= text.y)
                return false;
        }
    }
    return true;
}

// One page's content stream, keeping track of the graphics state it set.
class PageContent {
public:
    explicit PageContent(DocumentText& texts) : texts_(texts) {}

    // The page's content (pieces of painted()), valid until the next page is painted. The items
    // `later` (ascending) are left out, to be drawn alone (paintAlone) where the pieces part:
    // after the whole content when that looks the same (one piece, then one empty piece per
    // text), otherwise at a cut of the content at each.
    const ContentPieces& paint(const PageModel& model, const Page& page,
                               const std::vector<std::size_t>& later) {
        model_ = &model;
        const bool last = drawnLastAlike(page, later);
        content_.ends.clear();
        content_.origins.clear();
        out_.text.clear();
        out_.real(kPointsPerLength, 10) << "0 0 ";
        out_.real(-kPointsPerLength, 10) << "0 ";
        out_.number(wholePoints(model.pageHeight)) << "cm\n";
        state_ = State{};
        originOpen_ = false;
        auto cut = later.begin();
        for (std::size_t i = 0; i < page.items.size(); ++i) {
            const PageItem& item = page.items[i];
            if (cut != later.end() && *cut == i) {
                ++cut;
                if (last)
                    continue;
                placeAt(item.y);
                endText();
                content_.ends.push_back(out_.text.size());
                content_.origins.push_back(origin_);
                continue;
            }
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
                placeAt(item.y);
                endText();
                out_ << "q ";
                out_.number(item.width) << "0 0 ";
                out_.number(-item.height).number(item.x).number(item.y - origin_ + item.height);
                out_ << "cm /Im";
                out_.number(item.image) << "Do Q\n";
                break;
            }
        }
        endText();
        if (originOpen_)
            out_ << "Q\n";
        content_.ends.push_back(out_.text.size());
        if (last) {
            content_.ends.resize(later.size() + 1, out_.text.size());
            content_.origins.assign(later.size(), kOwnOrigin);
        }
        return content_;
    }

    // The content paint() made, its pieces one after the other.
    const std::string& painted() const { return out_.text; }

    // One text drawn from `origin` between two pieces of its page's content: it sets every state
    // it needs and gives back the state it found.
    std::string paintAlone(const PageModel& model, const PageItem& item, Length origin) {
        model_ = &model;
        out_.text.clear();
        out_ << "q\n";
        state_ = State{};
        state_.fill = ~item.color;
        origin_ = origin;
        originOpen_ = origin != kOwnOrigin;
        const bool ownOrigin = !originOpen_;
        text(item);
        endText();
        if (ownOrigin && originOpen_)
            out_ << "Q\n";
        out_ << "Q\n";
        return out_.text;
    }

private:
    struct State {
        std::size_t font = std::size_t(-1); // the selection

        QRgb fill = 0xff000000;
        QRgb stroke = 0xff000000;
        int lineWidth = -1;
        bool inText = false;
    };

    // Items from `top` down are drawn relative to an origin near it, so that the rows of a table
    // give the same operators and numbers wherever they stand and the stream's compression stores
    // them once. The origin's q and Q bring back the graphics state that was set before it.
    void placeAt(Length top) {
        if (originOpen_ && top >= origin_ && top < origin_ + kOriginReach)
            return;
        endText();
        if (originOpen_) {
            out_ << "Q\n";
            state_ = beforeOrigin_;
        }
        beforeOrigin_ = state_;
        origin_ = top;
        originOpen_ = true;
        out_ << "q 1 0 0 1 0 ";
        out_.number(top) << "cm\n";
    }

    void text(const PageItem& item) {
        if (item.text.isEmpty())
            return;
        placeAt(item.y);
        const Length top = item.y - origin_;
        if (item.clip) {
            endText();
            saved_ = state_;
            out_ << "q ";
            out_.number(item.x).number(top).number(item.width).number(item.height) << "re W n\n";
        }
        if (!state_.inText) {
            out_ << "BT\n";
            state_.inText = true;
        }
        useFill(item.color);
        const Length baseline = top + model_->fonts[item.font].ascent;
        for (const ShownPiece& piece : texts_.shown(*model_, item.font, item.text)) {
            if (state_.font != piece.selection) {
                out_ << texts_.selection(piece.selection);
                state_.font = piece.selection;
            }
            out_ << "1 0 0 -1 ";
            out_.real(item.textLeft + piece.offset.x(), 2).real(baseline + piece.offset.y(), 2);
            out_ << "Tm " << piece.show;
        }
        if (item.clip) {
            out_ << "ET Q\n";
            state_ = saved_;
        }
    }

    void box(const PageItem& item) {
        const bool filled = qAlpha(item.fill) != 0;
        if (!filled && item.penWidth == 0)
            return;
        placeAt(item.y);
        endText();
        if (filled)
            useFill(item.fill);
        if (item.penWidth != 0)
            usePen(item.color, item.penWidth);
        out_.number(item.x).number(item.y - origin_).number(item.width).number(item.height);
        out_ << (filled ? (item.penWidth != 0 ? "re B\n" : "re f\n") : "re S\n");
    }

    void line(const PageItem& item) {
        if (item.penWidth == 0)
            return;
        placeAt(item.y);
        endText();
        usePen(item.color, item.penWidth);
        out_.number(item.x).number(item.y - origin_) << "m ";
        out_.number(item.x + item.width).number(item.y - origin_ + item.height) << "l S\n";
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
        PdfTokens operands;
        operands.colour(colour);
        return colours_.emplace_back(colour, std::move(operands.text)).second;
    }

    const PageModel* model_ = nullptr;
    DocumentText& texts_;
    PdfTokens out_;
    ContentPieces content_;
    std::vector<std::pair<QRgb, std::string>> colours_;
    State state_;
    State saved_;
    // The origin items are placed from, and the state its q saved.
    Length origin_ = 0;
    bool originOpen_ = false;
    State beforeOrigin_;
};

// The objects of the document and where each begins. The bytes go out in pieces as they are
// made; an identified document also hashes them on the way.
class Document {
public:
    Document(std::function<void(QByteArrayView)> out, bool identified)
        : out_(std::move(out)), identified_(identified) {}

    int reserve() {
        offsets_.push_back(-1);
        return int(offsets_.size());
    }

    void object(int number, const QByteArray& body) {
        offsets_[std::size_t(number - 1)] = size();
        pending_.append(QByteArray::number(number))
            .append(" 0 obj\n")
            .append(body)
            .append("\nendobj\n");
        sendFull();
    }

    void stream(int number, const QByteArray& dictionary, QByteArrayView data) {
        uncompressedStream(number, dictionary + " /Filter /FlateDecode",
                           compressor_.compressed(data));
    }

    // A stream as it is given: XMP metadata must stay readable to tools that do not parse PDF.
    void uncompressedStream(int number, const QByteArray& dictionary, QByteArrayView data) {
        offsets_[std::size_t(number - 1)] = size();
        pending_.append(QByteArray::number(number)).append(" 0 obj\n<< ").append(dictionary);
        pending_.append(" /Length ").append(QByteArray::number(data.size()));
        pending_.append(" >>\nstream\n").append(data).append("\nendstream\nendobj\n");
        sendFull();
    }

    // The trailer; an identified document gets an /ID of its own bytes, so that equal documents
    // have equal identifiers and a file can be checked against it.
    void finish(int catalog, int info) {
        const qsizetype xref = size();
        pending_.append("xref\n0 ").append(QByteArray::number(qsizetype(offsets_.size()) + 1));
        pending_.append("\n0000000000 65535 f \n");
        for (const qsizetype offset : offsets_)
            pending_.append(QByteArray::number(offset).rightJustified(10, '0'))
                .append(" 00000 n \n");
        pending_.append("trailer\n<< /Size ")
            .append(QByteArray::number(qsizetype(offsets_.size()) + 1));
        pending_.append(" /Root ")
            .append(reference(catalog))
            .append(" /Info ")
            .append(reference(info));
        if (identified_) {
            send();
            const QByteArray id = "<" + hash_.result().toHex() + ">";
            pending_.append(" /ID [").append(id).append(' ').append(id).append(']');
        }
        pending_.append(" >>\nstartxref\n").append(QByteArray::number(xref)).append("\n%%EOF\n");
        send();
    }

    static QByteArray reference(int number) { return QByteArray::number(number) + " 0 R"; }

private:
    qsizetype size() const { return sent_ + pending_.size(); }

    // Bytes go out in pieces of about this size.
    static constexpr qsizetype kPieceBytes = 256 * 1024;

    void sendFull() {
        if (pending_.size() >= kPieceBytes)
            send();
    }

    void send() {
        if (identified_)
            hash_.addData(pending_);
        out_(pending_);
        sent_ += pending_.size();
        pending_.clear();
    }

    std::function<void(QByteArrayView)> out_;
    bool identified_;
    QCryptographicHash hash_{QCryptographicHash::Md5};
    QByteArray pending_ = QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    qsizetype sent_ = 0;
    std::vector<qsizetype> offsets_;
    PdfCompressor compressor_;
};

QByteArray hex4(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

// A bfchar destination: the characters as UTF-16 in hexadecimal.
QByteArray utf16Hex(const QString& characters) {
    QByteArray hex;
    for (const QChar c : characters)
        hex.append(hex4(c.unicode()));
    return hex;
}

QByteArray toUnicodeMap(const std::map<quint32, QString>& used) {
    QByteArray map("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                   "1 begincodespacerange <0000> <FFFF> endcodespacerange\n");
    std::vector<std::pair<quint32, QString>> mapped;
    for (const auto& [glyph, characters] : used)
        if (!characters.isEmpty())
            mapped.emplace_back(glyph, characters);
    for (std::size_t at = 0; at < mapped.size(); at += 100) {
        const std::size_t end = std::min(mapped.size(), at + 100);
        map.append(QByteArray::number(qsizetype(end - at))).append(" beginbfchar\n");
        for (std::size_t i = at; i < end; ++i)
            map.append('<')
                .append(hex4(mapped[i].first))
                .append("> <")
                .append(utf16Hex(mapped[i].second))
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
    const TrueTypeMetrics& metrics = face.metrics;
    if (program.isEmpty() || metrics.advances.isEmpty())
        throw OutputError("the font " + raw.familyName().toStdString() + " " +
                          raw.styleName().toStdString() + " has no TrueType outlines to embed");
    // A subset is named after its font, behind a tag of six capitals.
    const QByteArray name =
        "RPHAA" + QByteArray(1, char('A' + index % 26)) + "+" +
        (metrics.postScriptName.isEmpty() ? QByteArray("Font") : metrics.postScriptName);
    const double scale = 1000.0 / metrics.unitsPerEm;
    PdfTokens widths;
    widths << "[";
    for (const quint32 glyph : glyphs) {
        widths.number(glyph) << "[";
        widths.real(pdfWidth(metrics, glyph), 2) << "] ";
    }
    widths << "]";
    PdfTokens box;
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

// What the writer keeps between pages: the objects every page refers to, the texts' glyphs and
// the page-count texts still to draw.
struct PdfWriter::Parts {
    Parts(std::function<void(QByteArrayView)> out, PdfFlavour flavour)
        : archival(flavour == PdfFlavour::Archival), document(std::move(out), archival),
          catalog(document.reserve()), pages(document.reserve()), info(document.reserve()),
          resources(document.reserve()), content(texts) {}

    // A page-count text's own stream, written when the text is settled, and where it is drawn
    // from.
    struct LaterText {
        int stream;
        Length origin;
    };

    bool archival;
    Document document;
    int catalog;
    int pages;
    int info;
    int resources;
    DocumentText texts;
    PageContent content;
    QByteArray kids;
    // By page and item.
    std::map<std::pair<int, std::size_t>, LaterText> later;
    // The /Contents of each page written, by page: a page that comes again for another copy
    // shares them.
    std::map<int, QByteArray> contentsOf;
    int pageObjects = 0;
};

PdfWriter::PdfWriter(std::function<void(QByteArrayView)> out, PdfFlavour flavour)
    : parts_(std::make_unique<Parts>(std::move(out), flavour)) {}

PdfWriter::~PdfWriter() = default;

void PdfWriter::page(const PageModel& model, int index, const std::vector<std::size_t>& later) {
    Parts& parts = *parts_;
    Document& document = parts.document;
    const auto written = parts.contentsOf.find(index);
    if (written != parts.contentsOf.end()) {
        addPage(written->second);
        return;
    }
    const ContentPieces& content =
        parts.content.paint(model, model.pages[std::size_t(index)], later);
    const std::string& painted = parts.content.painted();
    QByteArray contents;
    for (std::size_t piece = 0; piece < content.ends.size(); ++piece) {
        if (piece > 0) {
            const int text = document.reserve();
            parts.later.emplace(std::make_pair(index, later[piece - 1]),
                                Parts::LaterText{text, content.origins[piece - 1]});
            contents.append(Document::reference(text)).append(' ');
        }
        const std::size_t start = piece > 0 ? content.ends[piece - 1] : 0;
        if (content.ends[piece] == start)
            continue;
        const int stream = document.reserve();
        document.stream(
            stream, QByteArray(),
            QByteArrayView(painted.data() + start, qsizetype(content.ends[piece] - start)));
        contents.append(Document::reference(stream)).append(' ');
    }
    contents.chop(1);
    if (!later.empty())
        contents = "[" + contents + "]";
    parts.contentsOf.emplace(index, contents);
    addPage(contents);
}

void PdfWriter::addPage(const QByteArray& contents) {
    Parts& parts = *parts_;
    const int object = parts.document.reserve();
    parts.document.object(object, "<< /Type /Page /Parent " + Document::reference(parts.pages) +
                                      " /Resources " + Document::reference(parts.resources) +
                                      " /Contents " + contents + " >>");
    parts.kids.append(Document::reference(object)).append(' ');
    ++parts.pageObjects;
}

void PdfWriter::settled(const PageModel& model, int index, std::size_t item, const PageItem& text) {
    Parts& parts = *parts_;
    const auto waiting = parts.later.find(std::make_pair(index, item));
    if (waiting == parts.later.end())
        return;
    // A few dozen bytes: compression would only add to them.
    const std::string drawn = parts.content.paintAlone(model, text, waiting->second.origin);
    parts.document.uncompressedStream(waiting->second.stream, QByteArray(),
                                      QByteArrayView(drawn.data(), qsizetype(drawn.size())));
}

void PdfWriter::finish(const PageModel& model, DocumentMetadata metadata) {
    Parts& parts = *parts_;
    Document& document = parts.document;
    const bool archival = parts.archival;
    QByteArray fontResources;
    const std::vector<std::unique_ptr<DocumentFace>>& faces = parts.texts.faces();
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
    document.object(parts.resources, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fontResources +
                                         ">> /XObject << " + imageResources + ">> >>");
    PdfTokens mediaBox;
    mediaBox << "[0 0 ";
    mediaBox.number(wholePoints(model.pageWidth)).number(wholePoints(model.pageHeight)) << "]";
    document.object(parts.pages, "<< /Type /Pages /MediaBox " + mediaBox.bytes() + " /Count " +
                                     QByteArray::number(parts.pageObjects) + " /Kids [" +
                                     parts.kids + "] >>");
    if (metadata.title.isEmpty())
        metadata.title = model.documentName;
    const QDateTime created = !archival                 ? QDateTime()
                              : model.printed.isValid() ? model.printed
                                                        : printingMoment();
    QByteArray catalogEntries = archival ? writeArchivalParts(document, metadata, created) : "";
    catalogEntries += " /ViewerPreferences << /DisplayDocTitle true >>";
    if (!metadata.language.isEmpty())
        catalogEntries += " /Lang " + pdfTextString(metadata.language);
    document.object(parts.catalog, "<< /Type /Catalog /Pages " + Document::reference(parts.pages) +
                                       catalogEntries + " >>");
    document.object(parts.info, "<< " + infoEntries(metadata, created) + " >>");
    document.finish(parts.catalog, parts.info);
}

QByteArray pdfDocument(const PageModel& model, const PdfOptions& options) {
    QByteArray bytes;
    PdfWriter writer([&bytes](QByteArrayView piece) { bytes.append(piece); }, options.flavour);
    for (const int number : printOrder(model.pageCount(), options.pages))
        writer.page(model, number - 1, {});
    writer.finish(model, options.metadata);
    return bytes;
}

} // namespace engine
