#include "engine/text_key.h"

#include <QSet>
#include <gtest/gtest.h>

using engine::TextKey;

namespace {

// The short texts a report repeats most: pH values, sides, counts, verdict codes.
const QStringList kShortTexts = {"5,76", "5,77", "6,76", "A",  "B",      "AB", "BA", "218",
                                 "281",  "EX",   "LG",   "HL", "HL, MI", "0",  "00", "1234567"};

TEST(TextKey, EqualTextsHashAlikeAndShortOnesApart) {
    constexpr size_t kSeed = 0x5eed;
    QSet<size_t> hashes;
    for (const QString& text : kShortTexts) {
        EXPECT_EQ(qHash(TextKey(text), kSeed), qHash(TextKey(QString(text)), kSeed))
            << text.toStdString();
        hashes.insert(qHash(TextKey(text), kSeed));
    }
    EXPECT_EQ(hashes.size(), kShortTexts.size());
    EXPECT_NE(qHash(TextKey("5,76"), kSeed), qHash(TextKey("5,76"), kSeed + 1));
    // Texts of eight characters and more take Qt's own hash.
    EXPECT_EQ(qHash(TextKey("12345678"), kSeed), qHash(QStringView(u"12345678"), kSeed));
}

TEST(TextKey, KeysACacheByTheirText) {
    QHash<TextKey, int> cache;
    for (int i = 0; i < kShortTexts.size(); ++i)
        cache.insert(kShortTexts[i], i);
    for (int i = 0; i < kShortTexts.size(); ++i)
        EXPECT_EQ(cache.value(QString(kShortTexts[i]), -1), i);
    EXPECT_EQ(cache.value(QStringLiteral("5,78"), -1), -1);
}

} // namespace
