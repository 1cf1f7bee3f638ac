// The display texts of search results and playlist entries, and the cut of long titles.
#include "catalogue/list_markup.h"

#include <gtest/gtest.h>

namespace {

// U+2026, a single character, so a cut adds one character to the length, not three.
const QChar ellipsis(0x2026);

TEST(CutWithEllipsis, KeepsShortTextsAndCutsLongOnesToExactlyN)
{
    const QString thirty(30, QLatin1Char('A'));
    struct Case
    {
        const char *what;
        QString text;
        int n;
        QString expected;
    };
    // With n = 30, a 31-character text keeps 29 characters plus the ellipsis, 30 in all. Each
    // four-byte UTF-8 sequence is one character but two UTF-16 units, so n = 2 keeps one of them
    // plus the ellipsis.
    const Case cases[] = {
        {"exactly N stays whole", thirty, 30, thirty},
        {"one more keeps N - 1 and the ellipsis", thirty + QLatin1Char('B'), 30,
         QString(29, QLatin1Char('A')) + ellipsis},
        {"empty", QString(), 15, QString()},
        {"N counts characters, not UTF-16 units",
         QString::fromUtf8("\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4"), 2,
         QString::fromUtf8("\xF0\x9F\x8E\xA4") + ellipsis},
        {"three emoji fit in three", QString::fromUtf8("\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4"), 3,
         QString::fromUtf8("\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4\xF0\x9F\x8E\xA4")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listmarkup::CutWithEllipsis(c.text, c.n), c.expected) << c.what;
}

TEST(ListMarkup, SongAndPlaylistEntriesCutTitleAndArtistSeparately)
{
    const QString title = QStringLiteral("SELAMANYA CINTA DI UJUNG JALAN KITA"); // 35 characters
    const QString artist = QStringLiteral("DEWI SURYANI");
    // The song entry cuts the 35-character title to 29 characters plus the ellipsis (30). The
    // playlist entry cuts it to 14 plus the ellipsis (15). The 12-character artist stays whole in
    // both.
    EXPECT_EQ(listmarkup::songEntry(title, artist), QStringLiteral("<html>SELAMANYA CINTA DI UJUNG JALA") +
                                                        ellipsis +
                                                        QStringLiteral("<IND x=\"350\">DEWI SURYANI</html>"));
    EXPECT_EQ(listmarkup::playlistEntry(title, artist),
              QStringLiteral("<html>SELAMANYA CINT") + ellipsis + QStringLiteral(" - DEWI SURYANI</html>"));
}

} // namespace
