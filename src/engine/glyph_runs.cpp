#include "engine/glyph_runs.h"

#include "engine/text_measurer.h"
#include "engine/units.h"

namespace engine {

GlyphRuns::Font::Font(const FontSpec& fontSpec)
    : fontSpec_(fontSpec), rawFont_(QRawFont::fromFont(reportFont(fontSpec))) {
    rawFont_.setPixelSize(fontSpec.pointSize * kHundredthsPerInch / 72.0);
}

const QGlyphRun& GlyphRuns::Font::run(const QString& text) const {
    const auto known = runs_.constFind(text);
    if (known != runs_.constEnd())
        return *known;
    constexpr qsizetype kMaximumRemembered = 50000;
    if (runs_.size() >= kMaximumRemembered)
        runs_.clear();
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text);
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions(glyphs.size());
    QPointF at;
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        positions[g] = at;
        at += advances[g];
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return *runs_.insert(text, run);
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
