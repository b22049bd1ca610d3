// The glyphs every painting backend draws a report text with, kept per font and text.
#pragma once

#include "engine/font_spec.h"

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

namespace engine {

// Texts are drawn as glyph runs of the report font, placed by the font's own advances: the layout
// already measured and broke them, so skipping the text shaper changes nothing but the time. Every
// backend (screen, printer, PDF) takes its glyphs and positions from here, so all place every
// glyph alike. Report fonts cover Latin scripts; there is no fallback to other fonts.
//
// Sizes are in the page model's unit: a glyph run's positions are in hundredths of a millimetre
// from the text's origin (its left end on the baseline).
class GlyphRuns {
public:
    // One report font at the page model's scale.
    class Font {
    public:
        explicit Font(const FontSpec& fontSpec);

        const FontSpec& fontSpec() const { return fontSpec_; }
        const QRawFont& rawFont() const { return rawFont_; }
        // The glyph run of `text`; empty for an empty text. Kept until the font has kept a few
        // tens of thousands of texts, then forgotten all at once.
        const QGlyphRun& run(const QString& text) const;

    private:
        FontSpec fontSpec_;
        QRawFont rawFont_;
        mutable QHash<QString, QGlyphRun> runs_;
    };

    // The font of fontSpec, made on its first use.
    const Font& font(const FontSpec& fontSpec);

private:
    std::vector<std::unique_ptr<Font>> fonts_;
};

} // namespace engine
