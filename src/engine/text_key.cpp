#include "engine/text_key.h"

namespace engine {

size_t qHash(const TextKey& key, size_t seed) noexcept {
    const QStringView text = key.text;
    constexpr qsizetype kShortest = 8; // of the texts Qt's own hash takes quickly
    if (text.size() >= kShortest)
        return qHash(text, seed);
    // FNV-1a over the UTF-16 code units, from the seed.
    size_t hash = seed ^ 0xcbf29ce484222325ULL;
    for (const QChar character : text) {
        hash ^= character.unicode();
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace engine
