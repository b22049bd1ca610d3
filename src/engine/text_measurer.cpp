#include "engine/text_measurer.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace engine {

void installFontSubstitutions() {
    const QString liberation = QStringLiteral("Liberation Sans");
    for (const char* name : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "Helvetica"}) {
        const QString family = QString::fromLatin1(name);
        if (!QFont::substitutes(family).contains(liberation))
            QFont::insertSubstitution(family, liberation);
    }
}

QFont reportFont(const FontSpec& fontSpec) {
    // Characters the report font lacks (symbols, emoji, other scripts) come from the fallback
    // faces in this order before any face fontconfig would pick, so that every machine with the
    // module's fonts draws and measures them alike. The family's substitutes come first: a list
    // of families is not substituted.
    static const QStringList kFallbackFamilies{QStringLiteral("DejaVu Sans"),
                                               QStringLiteral("Symbola")};
    QFont font(fontSpec.family);
    font.setFamilies(QStringList{fontSpec.family} + QFont::substitutes(fontSpec.family) +
                     kFallbackFamilies);
    font.setPointSizeF(fontSpec.pointSize);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

TextMeasurer::TextMeasurer(int dotsPerInch)
    : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 1200),
      device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
    installFontSubstitutions();
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch_ / 0.0254));
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
}

namespace {

// Whether the font's face draws every character of its Latin ranges with the same glyph and
// advance wherever it stands: Liberation Sans (the face of Arial and MS Sans Serif) substitutes no
// glyphs and its only positioning, kerning, is off in report fonts.
// The font is asked at the device's resolution, whose face its metrics have already loaded.
bool measuredByCharacters(const QFont& font, QPaintDevice* device) {
    return QFontInfo(QFont(font, device)).family() == QStringLiteral("Liberation Sans");
}

} // namespace

const TextMeasurer::Entry& TextMeasurer::entry(const FontSpec& font) const {
    if (last_ != nullptr && last_->fontSpec == font)
        return *last_;
    for (const auto& candidate : entries_) {
        if (candidate->fontSpec == font) {
            last_ = candidate.get();
            return *last_;
        }
    }
    QFont qfont = reportFont(font);
    QFontMetricsF metrics(qfont, const_cast<QImage*>(&device_));
    const Length ascent = toLength(metrics.ascent());
    const Length lineHeight = toLength(metrics.height());
    auto made =
        std::make_unique<Entry>(Entry{font,
                                      qfont,
                                      metrics,
                                      ascent,
                                      lineHeight,
                                      measuredByCharacters(qfont, const_cast<QImage*>(&device_)),
                                      {},
                                      {},
                                      {}});
    made->characterAdvances.fill(-1);
    entries_.push_back(std::move(made));
    last_ = entries_.back().get();
    return *last_;
}

Length TextMeasurer::toLength(qreal pixels) const {
    return static_cast<Length>(std::lround(pixels * kHundredthsPerInch / dotsPerInch_));
}

namespace {

constexpr qsizetype kMaximumRemembered = 50000;

template <class Key, class Value> void makeRoom(QHash<Key, Value>& cache) {
    if (cache.size() >= kMaximumRemembered)
        cache.clear();
}

} // namespace

// A character of the Latin ranges such a face draws alike wherever it stands. Control characters
// (tabs go to the next tab stop), the soft hyphen and everything past Latin Extended-A (marks,
// other scripts, fallback faces) are left to the shaper.
bool TextMeasurer::drawnAlike(QChar character) {
    const char16_t code = character.unicode();
    return code < kCharactersAlike &&
           ((code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code != 0xad));
}

qreal TextMeasurer::characterAdvance(const Entry& e, QChar character) const {
    qreal& known = e.characterAdvances[character.unicode()];
    if (known < 0)
        known = e.metrics.horizontalAdvance(QString(character));
    return known;
}

// A text of characters drawn alike measures the sum of their advances: the shaper adds the same
// advances in fixed point (sixty-fourths of a pixel), which a double sums exactly.
qreal TextMeasurer::advance(const Entry& e, const QString& text) const {
    qreal sum = 0;
    bool alike = e.byCharacters;
    for (qsizetype i = 0; alike && i < text.size(); ++i) {
        const QChar character = text[i];
        if (!drawnAlike(character))
            alike = false;
        else
            sum += characterAdvance(e, character);
    }
    if (alike)
        return sum;
    const auto known = e.advances.constFind(text);
    if (known != e.advances.constEnd())
        return *known;
    makeRoom(e.advances);
    const qreal measured = e.metrics.horizontalAdvance(text);
    e.advances.insert(text, measured);
    return measured;
}

Length TextMeasurer::width(const FontSpec& font, const QString& text) const {
    return toLength(advance(entry(font), text));
}

Length TextMeasurer::ascent(const FontSpec& font) const {
    return entry(font).ascent;
}

Length TextMeasurer::lineHeight(const FontSpec& font) const {
    return entry(font).lineHeight;
}

QString TextMeasurer::elided(const FontSpec& font, const QString& text, Length width,
                             Qt::TextElideMode mode) const {
    const Entry& e = entry(font);
    qreal limit = static_cast<qreal>(width) * dotsPerInch_ / kHundredthsPerInch;
    QString shortened = e.metrics.elidedText(text, mode, limit);
    // Rounded to hundredths the elided text may still measure a hair wider than the box.
    while (!shortened.isEmpty() && this->width(font, shortened) > width)
        shortened = e.metrics.elidedText(text, mode, limit -= dotsPerInch_ / 254.0);
    return shortened;
}

QStringList TextMeasurer::wrap(const FontSpec& font, const QString& text, Length width) const {
    QStringList lines;
    const Entry& e = entry(font);
    const qreal limit = static_cast<qreal>(width) * dotsPerInch_ / kHundredthsPerInch;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& raw : paragraphs) {
        const QString paragraph = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (paragraph.isEmpty() || advance(e, paragraph) <= limit) {
            lines << paragraph;
            continue;
        }
        const QPair<QString, Length> key(paragraph, width);
        auto known = e.wrapped.constFind(key);
        if (known == e.wrapped.constEnd()) {
            makeRoom(e.wrapped);
            known = e.wrapped.insert(key, wrapParagraph(e, paragraph, limit));
        }
        lines << *known;
    }
    return lines;
}

QStringList TextMeasurer::wrapParagraph(const Entry& e, const QString& paragraph,
                                        qreal limit) const {
    QStringList lines;
    QTextLayout layout(paragraph, e.font, const_cast<QImage*>(&device_));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(limit);
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace engine
