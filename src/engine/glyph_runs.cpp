#include "engine/glyph_runs.h"

#include "engine/text_measurer.h"
#include "engine/units.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// From the combining marks on (U+0300), characters may need the shaper: marks placed over their
// base, right-to-left scripts, pairs of surrogates.
constexpr char16_t kFirstShapedCharacter = 0x0300;

bool drawnOneByOne(const QString& text, const QList<quint32>& glyphs) {
    if (glyphs.size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() >= kFirstShapedCharacter || glyphs[i] == 0)
            return false;
    }
    return true;
}

// One glyph as the shaper placed it, from the text's origin.
struct PlacedGlyph {
    QRawFont font;
    quint32 glyph = 0;
    QPointF at;
    bool rightToLeft = false;

    bool operator==(const PlacedGlyph& other) const {
        return glyph == other.glyph && at == other.at && font == other.font;
    }
};

// Collects the shaped glyphs of a text cluster by cluster into one run per face and direction.
class RunBuilder {
public:
    // Starts a cluster of the characters [from, from + count).
    void startCluster(qsizetype from, qsizetype count) {
        from_ = from;
        count_ = count;
        parts_.clear();
        glyphs_.clear();
    }

    // Adds the glyph to the current cluster.
    void add(const PlacedGlyph& placed) {
        glyphs_.push_back(placed);
        const std::size_t run = runOf(placed);
        Pending& pending = runs_[run];
        if (parts_.empty() || parts_.back().first != run) {
            pending.clusters.push_back(
                GlyphCluster{qsizetype(pending.glyphs.size()), 0, from_, count_, !parts_.empty()});
            parts_.emplace_back(run, pending.clusters.size() - 1);
        }
        ++pending.clusters.back().glyphCount;
        pending.glyphs.push_back(placed.glyph);
        pending.positions.push_back(placed.at);
    }

    bool inCluster(const PlacedGlyph& placed) const {
        return std::find(glyphs_.begin(), glyphs_.end(), placed) != glyphs_.end();
    }
    bool clusterStarted() const { return !parts_.empty(); }

    // Widens the current cluster by `count` characters (a ligature's second letter, a joiner).
    void widenCluster(qsizetype count) {
        count_ += count;
        for (const auto& [run, cluster] : parts_)
            runs_[run].clusters[cluster].characterCount = count_;
    }

    // The runs, their fonts brought from the shaper's whole pixels to `pixelSize`.
    TextGlyphs finish(double pixelSize) {
        TextGlyphs text;
        for (Pending& pending : runs_) {
            const double scale = pixelSize / pending.font.pixelSize();
            for (QPointF& at : pending.positions)
                at *= scale;
            QRawFont font = pending.font;
            font.setPixelSize(pixelSize);
            FaceRun run;
            run.glyphs.setRawFont(font);
            run.glyphs.setGlyphIndexes(pending.glyphs);
            run.glyphs.setPositions(pending.positions);
            run.glyphs.setRightToLeft(pending.rightToLeft);
            run.clusters = std::move(pending.clusters);
            text.runs.push_back(std::move(run));
        }
        return text;
    }

private:
    struct Pending {
        QRawFont font;
        bool rightToLeft = false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        std::vector<GlyphCluster> clusters;
    };

    std::size_t runOf(const PlacedGlyph& placed) {
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            if (runs_[r].rightToLeft == placed.rightToLeft && runs_[r].font == placed.font)
                return r;
        }
        runs_.push_back(Pending{placed.font, placed.rightToLeft, {}, {}, {}});
        return runs_.size() - 1;
    }

    std::vector<Pending> runs_;
    qsizetype from_ = 0;
    qsizetype count_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> parts_; // (run, cluster) of each part
    std::vector<PlacedGlyph> glyphs_;
};

} // namespace

GlyphRuns::Font::Font(const FontSpec& fontSpec)
    : fontSpec_(fontSpec), rawFont_(QRawFont::fromFont(reportFont(fontSpec))),
      shapingDevice_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    rawFont_.setPixelSize(fontSpec.pointSize * kHundredthsPerInch / 72.0);
    const int dotsPerMetre = int(std::lround(kHundredthsPerInch / 0.0254));
    shapingDevice_.setDotsPerMeterX(dotsPerMetre);
    shapingDevice_.setDotsPerMeterY(dotsPerMetre);
}

const TextGlyphs& GlyphRuns::Font::glyphs(const QString& text) const {
    const auto known = texts_.constFind(text);
    if (known != texts_.constEnd())
        return *known;
    // A page shows a few hundred texts and a report repeats most of them on every page; a long
    // report's readings (numbers, times) are seen once, and keeping them all held memory for each
    // reading of the day.
    constexpr qsizetype kMaximumRemembered = 4096;
    if (texts_.size() >= kMaximumRemembered)
        texts_.clear();
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text);
    return *texts_.insert(text, drawnOneByOne(text, glyphs) ? characterByCharacter(glyphs)
                                                            : shaped(text));
}

TextGlyphs GlyphRuns::Font::characterByCharacter(const QList<quint32>& glyphs) const {
    TextGlyphs text;
    if (glyphs.isEmpty())
        return text;
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions(glyphs.size());
    QPointF at;
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        positions[g] = at;
        at += advances[g];
    }
    FaceRun run;
    run.glyphs.setRawFont(rawFont_);
    run.glyphs.setGlyphIndexes(glyphs);
    run.glyphs.setPositions(positions);
    text.runs.push_back(std::move(run));
    return text;
}

// Qt's shaper places the glyphs, with its fallback faces for characters the report font lacks;
// its glyph runs of one grapheme at a time tell which glyphs draw which characters.
TextGlyphs GlyphRuns::Font::shaped(const QString& text) const {
    QTextLayout layout(text, reportFont(fontSpec_), &shapingDevice_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin(line.x(), line.y() + line.ascent());

    RunBuilder builder;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        std::vector<PlacedGlyph> placed;
        for (const QGlyphRun& piece : layout.glyphRuns(int(from), int(to - from))) {
            const QList<quint32> indexes = piece.glyphIndexes();
            const QList<QPointF> positions = piece.positions();
            for (qsizetype g = 0; g < indexes.size(); ++g)
                placed.push_back(PlacedGlyph{piece.rawFont(), indexes[g], positions[g] - origin,
                                             piece.isRightToLeft()});
        }
        // A glyph already drawn for the grapheme before is a ligature of both; a grapheme without
        // glyphs of its own (a joiner) belongs to the one before too.
        const bool sameCluster =
            builder.clusterStarted() && (placed.empty() || builder.inCluster(placed.front()));
        if (sameCluster)
            builder.widenCluster(to - from);
        else
            builder.startCluster(from, to - from);
        for (const PlacedGlyph& glyph : placed) {
            if (!builder.inCluster(glyph))
                builder.add(glyph);
        }
        from = to;
    }
    return builder.finish(rawFont_.pixelSize());
}

const GlyphRuns::Font& GlyphRuns::font(const FontSpec& fontSpec) {
    for (const auto& known : fonts_) {
        if (known->fontSpec() == fontSpec)
            return *known;
    }
    installFontSubstitutions();
    fonts_.push_back(std::make_unique<Font>(fontSpec));
    return *fonts_.back();
}

} // namespace engine
