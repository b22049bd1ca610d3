// A text as the key of the engine's caches of advances, glyphs and PDF operators.
#pragma once

#include <QHash>
#include <QString>

namespace engine {

// The caches are looked up for every text laid out or drawn, and most report texts are short (a
// pH, a side, a count). Qt 6.4 hashes a string of fewer than eight characters some twenty-five
// times slower than a longer one (about 130 ns against 5 ns), so these keys hash short texts
// themselves.
struct TextKey {
    // Implicit: a cache is looked up with the text as it stands.
    TextKey(const QString& shown) : text(shown) {} // NOLINT(google-explicit-constructor)

    QString text;

    friend bool operator==(const TextKey& a, const TextKey& b) noexcept { return a.text == b.text; }
};

size_t qHash(const TextKey& key, size_t seed) noexcept;

} // namespace engine
