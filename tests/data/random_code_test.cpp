// Playlist entry keys: six characters of the 46-character alphabet whose digits are
// listed twice, fresh for every key.
#include "data/random_code.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(RandomCode, PlaylistKeysAreSixCharactersOfTheAlphabet)
{
    ASSERT_EQ(randomcode::PlaylistKeyAlphabet.size(), 46);
    QSet<QString> keys;
    for (int i = 0; i < 200; ++i) {
        const QString key = randomcode::playlistKey();
        ASSERT_EQ(key.size(), 6) << key.toStdString();
        for (const QChar c : key)
            ASSERT_TRUE(randomcode::PlaylistKeyAlphabet.contains(c)) << key.toStdString();
        keys.insert(key);
    }
    // Keys drawn one right after another (the same song added twice) still differ.
    EXPECT_EQ(keys.size(), 200);
}

TEST(RandomCode, EachDigitIsTwiceAsLikelyAsEachLetter)
{
    int digits = 0;
    int total = 0;
    for (int i = 0; i < 2000; ++i) {
        for (const QChar c : randomcode::make(randomcode::PlaylistKeyAlphabet, 23)) {
            digits += c.isDigit() ? 1 : 0;
            ++total;
        }
    }
    // 20 of the 46 positions are digits: 43.5 %. A single list of digits would give 27.8 %.
    EXPECT_NEAR(double(digits) / total, 20.0 / 46.0, 0.02);
    EXPECT_EQ(randomcode::make(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 4).size(), 4);
}

} // namespace
