// The list item markup as the lists receive it: every form the program writes, italic
// notes, and text that is not well-formed markup.
#include "widgets/markup_parser.h"

#include <gtest/gtest.h>
#include <ostream>

// gtest uses a PrintTo overload it can find for the type, so failing comparisons show each run as
// its text, x and line, with ", italic" only when the flag is set.
void PrintTo(const MarkupRun &run, std::ostream *os)
{
    *os << "{\"" << run.text.toStdString() << "\", x=" << run.x << ", line=" << run.line
        << (run.italic ? ", italic}" : "}");
}

namespace {

// One row of the table. The runs must come back from parse, and plain must come back from
// plainText, for the same markup; name labels a failure through SCOPED_TRACE.
struct Case
{
    const char *name;
    QString markup;
    QList<MarkupRun> runs;
    QString plain;
};

// Reads the literal as UTF-8, so the Chinese and ellipsis cases compare against the characters as
// typed in this file.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(MarkupParser, ParsesEveryFormAndToleratesBrokenMarkup)
{
    // Runs are written {text, x, line, italic}. In the plain column, runs on one line are joined
    // by a tab only where the later run's x is above 0: "A<IND x=\"abc\">B" gives "AB", while
    // x=120 gives "A\tB". Each line step adds a newline, so two <br> give "A\n\nB".
    const QList<Case> cases = {
        // The forms the lists are filled with.
        {"category", u("<html>Pop</html>"), {{u("Pop"), 0, 0, false}}, u("Pop")},
        {"bare first category", u("ALL"), {{u("ALL"), 0, 0, false}}, u("ALL")},
        {"song",
         u("<html>TITLE<IND x=\"350\">ARTIST</html>"),
         {{u("TITLE"), 0, 0, false}, {u("ARTIST"), 350, 0, false}},
         u("TITLE\tARTIST")},
        {"playlist", u("<html>T - A</html>"), {{u("T - A"), 0, 0, false}}, u("T - A")},
        {"menu item",
         u("<html>NASI GORENG<br><IND x=\"250\">Rp. 25,000</html>"),
         {{u("NASI GORENG"), 0, 0, false}, {u("Rp. 25,000"), 250, 1, false}},
         u("NASI GORENG\nRp. 25,000")},
        {"basket line with italic note",
         u("<html>2 x<IND x=\"30\"> NASI<br><IND x=\"30\"><i> PEDAS</i></html>"),
         {{u("2 x"), 0, 0, false}, {u(" NASI"), 30, 0, false}, {u(" PEDAS"), 30, 1, true}},
         u("2 x\t NASI\n PEDAS")},
        {"song in Chinese",
         u("<html>月亮代表我的心<IND x=\"350\">邓丽君</html>"),
         {{u("月亮代表我的心"), 0, 0, false}, {u("邓丽君"), 350, 0, false}},
         u("月亮代表我的心\t邓丽君")},
        {"ellipsis of a cut title", u("<html>ABC…</html>"), {{u("ABC…"), 0, 0, false}}, u("ABC…")},

        // Italic within a column flows on in the same column.
        {"italic in the middle",
         u("a<i>b</i>c"),
         {{u("a"), 0, 0, false}, {u("b"), 0, 0, true}, {u("c"), 0, 0, false}},
         u("abc")},
        {"unclosed italic", u("<i>note"), {{u("note"), 0, 0, true}}, u("note")},
        {"stray closing italic", u("</i>plain"), {{u("plain"), 0, 0, false}}, u("plain")},
        {"tags in other letter case",
         u("<HTML>A<Br><ind x='40'><I>B</I></Html>"),
         {{u("A"), 0, 0, false}, {u("B"), 40, 1, true}},
         u("A\nB")},
        {"empty lines keep their place",
         u("A<br><br>B"),
         {{u("A"), 0, 0, false}, {u("B"), 0, 2, false}},
         u("A\n\nB")},
        {"nothing", u(""), {}, u("")},
        {"only tags", u("<html></html>"), {}, u("")},

        // Not markup: shown as typed, never lost.
        {"unknown tag", u("<b>Bold</b>"), {{u("<b>Bold</b>"), 0, 0, false}}, u("<b>Bold</b>")},
        {"unterminated tag", u("<html>Rock <3"), {{u("Rock <3"), 0, 0, false}}, u("Rock <3")},
        {"less-than before a tag",
         u("a<b<br>c"),
         {{u("a<b"), 0, 0, false}, {u("c"), 0, 1, false}},
         u("a<b\nc")},
        {"entity stays as text",
         u("<html>A &amp; B</html>"),
         {{u("A &amp; B"), 0, 0, false}},
         u("A &amp; B")},
        {"lone brackets", u("x > y < z"), {{u("x > y < z"), 0, 0, false}}, u("x > y < z")},

        // A column whose x is not a usable number starts at the left edge.
        {"indent not a number",
         u("A<IND x=\"abc\">B"),
         {{u("A"), 0, 0, false}, {u("B"), 0, 0, false}},
         u("AB")},
        {"indent negative", u("<IND x=\"-20\">B"), {{u("B"), 0, 0, false}}, u("B")},
        {"indent too large for an int", u("<IND x=\"99999999999\">B"), {{u("B"), 0, 0, false}}, u("B")},
        {"indent without x", u("<IND>B"), {{u("B"), 0, 0, false}}, u("B")},
        {"indent empty", u("<IND x=\"\">B"), {{u("B"), 0, 0, false}}, u("B")},
        {"indent unquoted", u("A<IND x=120>B"), {{u("A"), 0, 0, false}, {u("B"), 120, 0, false}}, u("A\tB")},
    };

    // Both functions are checked on the same markup, so a case fails if either the runs or the
    // flattened text differ.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Markup::parse(c.markup), c.runs);
        EXPECT_EQ(Markup::plainText(c.markup), c.plain);
    }
}

// The expected counts equal the highest line index plus one, with 1 for an item that has no runs
// at all; a blank line between two others still counts.
TEST(MarkupParser, CountsTheLinesOfAnItem)
{
    EXPECT_EQ(Markup::lineCount(Markup::parse(u("<html>Pop</html>"))), 1);
    EXPECT_EQ(Markup::lineCount(Markup::parse(u(""))), 1);
    EXPECT_EQ(Markup::lineCount(Markup::parse(u("NASI<br><IND x=\"250\">Rp. 1"))), 2);
    EXPECT_EQ(Markup::lineCount(Markup::parse(u("A<br><br>B"))), 3);
}

} // namespace
