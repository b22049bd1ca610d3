// The glyphs every painting backend draws a report text with, kept per font and text.
#pragma once

#include "engine/font_spec.h"
#include "engine/text_key.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

namespace engine {

// The characters one glyph cluster draws: glyphs [firstGlyph, firstGlyph + glyphCount) of its run
// stand for characters [firstCharacter, firstCharacter + characterCount) of the text. A cluster
// whose glyphs come from two faces (a mark the base's face lacks) is split in one part per face;
// the parts after the first are continuations, which add no characters of their own.
struct GlyphCluster {
    qsizetype firstGlyph = 0;
    qsizetype glyphCount = 0;
    qsizetype firstCharacter = 0;
    qsizetype characterCount = 0;
    bool continuation = false;
};

// The glyphs of a text drawn from one face.
struct FaceRun {
    QGlyphRun glyphs;
    // In glyph order; empty when the run draws the whole text one glyph per character.
    std::vector<GlyphCluster> clusters;
};

// A text's glyphs, one run per face, the report font's first when it draws any.
struct TextGlyphs {
    std::vector<FaceRun> runs;
};

// Texts in the report font's own characters (figures, Latin words) are drawn one glyph per
// character, placed by the font's own advances: the layout already measured and broke them, so
// skipping the text shaper changes nothing but the time. Any other text (marks, right-to-left
// words, characters the font lacks) is shaped by Qt with the report font's fallback faces, as
// the layout measured it. Every backend (screen, printer, PDF) takes its glyphs and positions from
// here, so all place every glyph alike.
//
// Sizes are in the page model's unit: glyph positions are in hundredths of a millimetre from the
// text's origin (its left end on the baseline).
class GlyphRuns {
public:
    // One report font at the page model's scale.
    class Font {
    public:
        explicit Font(const FontSpec& fontSpec);

        const FontSpec& fontSpec() const { return fontSpec_; }
        const QRawFont& rawFont() const { return rawFont_; }
        // The glyphs of `text`; no runs for an empty text. Kept until the font has kept a few
        // thousand texts, then forgotten all at once.
        const TextGlyphs& glyphs(const QString& text) const;

    private:
        TextGlyphs characterByCharacter(const QList<quint32>& glyphs) const;
        TextGlyphs shaped(const QString& text) const;

        FontSpec fontSpec_;
        QRawFont rawFont_;
        QImage shapingDevice_; // of the model's resolution, so that shaping needs no scaling
        mutable QHash<TextKey, TextGlyphs> texts_;
    };

    // The font of fontSpec, made on its first use.
    const Font& font(const FontSpec& fontSpec);

private:
    std::vector<std::unique_ptr<Font>> fonts_;
};

} // namespace engine
