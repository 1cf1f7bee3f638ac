/*
 * Writes the lagu table rows of the demo catalogue. First it builds a pool of artist names for
 * each vocabulary. Then, for each song, it picks a category by share, a pool artist skewed toward
 * the front of the pool, a title, an age in days and the flags and play count, and sends the row
 * to an InsertWriter. All randomness comes from the one Rng passed in, in a fixed order of calls,
 * so the same seed and count give the same SQL. Adding, removing or reordering any draw changes
 * every row after it.
 */
#include "catalogue.h"

#include "sql_writer.h"
#include "vocabulary.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// The newest songs joined on this day; the list mode "New" looks back from the newest.
constexpr sys_days newestDay = 2024y / June / 28;

// items must not be empty, because below needs n > 0.
template <typename T> const T &pick(std::span<const T> items, Rng &rng)
{
    return items[rng.below(items.size())];
}

// Formats the day as zero-padded YYYY-MM-DD text for the tglmasuk column.
std::string dateText(sys_days day)
{
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// A part equal to the one just added is skipped, not redrawn, so the name can have fewer parts
// than drawn: drawing A, A, B over three parts gives A, the separator, then B.
std::string makeArtist(const Vocabulary &v, Rng &rng)
{
    std::string given;
    const int parts = rng.between(v.minGivenParts, v.maxGivenParts);
    std::string_view previous;
    for (int i = 0; i < parts; ++i) {
        std::string_view part = pick(v.givenNames, rng);
        if (part == previous)
            continue;
        if (i > 0)
            given += v.nameSeparator;
        given += part;
        previous = part;
    }
    // familyFirst puts the family name before the given names, with the same separator between
    // them.
    const std::string family(pick(v.familyNames, rng));
    return v.familyFirst ? family + std::string(v.nameSeparator) + given
                         : given + std::string(v.nameSeparator) + family;
}

// A word that repeats the previous one is redrawn only once, so a repeat can still occur. The
// suffix is added to about 40 % of titles, and only when the vocabulary has one.
std::string makeTitle(const Vocabulary &v, Rng &rng)
{
    std::string title;
    const int words = rng.between(v.minWords, v.maxWords);
    std::string_view previous;
    for (int i = 0; i < words; ++i) {
        std::string_view word = pick(v.titleWords, rng);
        if (word == previous)
            word = pick(v.titleWords, rng);
        if (i > 0)
            title += v.wordSeparator;
        title += word;
        previous = word;
    }
    if (!v.titleSuffix.empty() && rng.chance(0.4))
        title += v.titleSuffix;
    return title;
}

// Each category gets a pool of artists; a few of them sing many of its songs.
std::vector<std::vector<std::string>> makeArtistPools(long count, Rng &rng)
{
    std::vector<std::vector<std::string>> pools;
    for (const Vocabulary &v : vocabularies()) {
        // The pool holds about one artist per six expected songs, with at least 4. For example,
        // 1000 songs at a share of 120 per mille expect 120 songs, which gives 20 artists.
        const long expected = count * v.shareMille / 1000;
        const long size = std::max(4L, expected / 6);
        std::vector<std::string> pool;
        pool.reserve(static_cast<std::size_t>(size));
        for (long i = 0; i < size; ++i)
            pool.push_back(makeArtist(v, rng));
        pools.push_back(std::move(pool));
    }
    return pools;
}

// The leading songs take one category each, in order. After that, a roll in 0..999 has each share
// subtracted in turn: with shares 300 and 200, a roll of 450 becomes 150, then -50, which picks
// index 1. Rolls left over when the shares sum below 1000 fall to category 0.
std::size_t pickCategory(long songIndex, Rng &rng)
{
    const auto all = vocabularies();
    // The first twelve songs give every category at least one song.
    if (songIndex < static_cast<long>(all.size()))
        return static_cast<std::size_t>(songIndex);
    int roll = static_cast<int>(rng.below(1000));
    for (std::size_t i = 0; i < all.size(); ++i) {
        roll -= all[i].shareMille;
        if (roll < 0)
            return i;
    }
    return 0;
}

} // namespace

void writeCatalogue(std::ostream &out, long count, Rng &rng)
{
    const auto all = vocabularies();
    const auto pools = makeArtistPools(count, rng);
    InsertWriter lagu(
        out, "INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, hits, hd, tglmasuk, diputar)");
    for (long i = 0; i < count; ++i) {
        const std::size_t category = pickCategory(i, rng);
        const Vocabulary &v = all[category];
        const auto &pool = pools[category];
        // Squaring a unit value keeps the index below the pool size and biases it toward the
        // front. Any skew under 0.5 lands in the first quarter, so about half the songs go to a
        // quarter of the artists.
        const double skew = rng.unit();
        const std::string &artist =
            pool[static_cast<std::size_t>(skew * skew * static_cast<double>(pool.size()))];
        const std::string title = makeTitle(v, rng);

        // About 3 % joined in the last 90 days; the rest over ten years before.
        const int age = rng.chance(0.03) ? rng.between(0, 89) : rng.between(90, 3650);
        // Songs under 1000 days old are HD with chance 0.6, older ones with chance 0.2.
        const bool hd = rng.chance(age < 1000 ? 0.6 : 0.2);
        const bool hits = rng.chance(0.04);
        const double u = rng.unit();
        // 45 % of songs were never played. The rest get floor(2000*u^4)+1, which runs from 1 to
        // 2000 and is mostly small: u = 0.5 gives 125 + 1 = 126.
        const long played = rng.chance(0.45) ? 0 : static_cast<long>(std::floor(2000.0 * u * u * u * u)) + 1;

        // Values must follow the column order in the head above, and the bools hits and hd are
        // written as the numbers 0 and 1.
        lagu.add(Row()
                     .number(i + 1)
                     .text(title)
                     .text(artist)
                     .number(v.idgolongan)
                     .number(pick(v.genres, rng))
                     .number(hits)
                     .number(hd)
                     .text(dateText(newestDay - days{age}))
                     .number(played));
    }
}
