// Measures and wraps report texts with the metrics of the output device's resolution.
#pragma once

#include "engine/font_spec.h"
#include "engine/text_key.h"
#include "engine/units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace engine {

// Maps the report's Windows font names to the installed metric-compatible family (Liberation Sans
// for Arial and MS Sans Serif): fontconfig would otherwise pick a wider face for MS Sans Serif and
// change where lines and pages break. Needs a QGuiApplication; safe to call repeatedly.
void installFontSubstitutions();

// The QFont a report font stands for, with DejaVu Sans and Symbola as its fallback faces; hinting
// is off so sizes scale linearly across devices.
QFont reportFont(const FontSpec& fontSpec);

class TextMeasurer {
public:
    // dotsPerInch: the logical resolution of the output device the layout is made for
    // (QPdfWriter's resolution, a printer's logicalDpiY()).
    explicit TextMeasurer(int dotsPerInch);

    Length width(const FontSpec& font, const QString& text) const;
    Length ascent(const FontSpec& font) const;
    Length lineHeight(const FontSpec& font) const;
    // The text broken into lines no wider than `width` (at word boundaries, else anywhere);
    // explicit line breaks are kept.
    QStringList wrap(const FontSpec& font, const QString& text, Length width) const;
    // The text shortened to `width` with an ellipsis ("…") where characters were left out, cut
    // between grapheme clusters (never inside a letter); the text itself when it fits.
    QString elided(const FontSpec& font, const QString& text, Length width,
                   Qt::TextElideMode mode) const;

private:
    // Characters below this code (Basic Latin, Latin-1, Latin Extended-A) may be drawn alike
    // wherever they stand.
    static constexpr char16_t kCharactersAlike = 0x180;

    struct Entry {
        FontSpec fontSpec;
        QFont font;
        QFontMetricsF metrics;
        Length ascent;
        Length lineHeight;
        // Whether the face measures a text of characters drawn alike as the sum of their
        // advances.
        bool byCharacters;
        // The advance of each character drawn alike wherever it stands (see advance()), in device
        // pixels, made on its first use; negative until then.
        mutable std::array<qreal, kCharactersAlike> characterAdvances;
        // Report texts repeat (sides, verdicts, captions): shaping each once saves most of the
        // measuring time. Advances in device pixels; each cache is cleared when it grows past a
        // few tens of thousands of texts.
        mutable QHash<TextKey, qreal> advances;
        // The lines of the texts wider than their box, by text and box width.
        mutable QHash<QPair<QString, Length>, QStringList> wrapped;
    };
    const Entry& entry(const FontSpec& font) const;
    qreal advance(const Entry& entry, const QString& text) const;
    qreal characterAdvance(const Entry& entry, QChar character) const;
    static bool drawnAlike(QChar character);
    QStringList wrapParagraph(const Entry& entry, const QString& paragraph, qreal limit) const;
    Length toLength(qreal pixels) const;

    int dotsPerInch_;
    QImage device_;
    mutable std::vector<std::unique_ptr<Entry>> entries_;
    mutable const Entry* last_ = nullptr;
};

} // namespace engine
