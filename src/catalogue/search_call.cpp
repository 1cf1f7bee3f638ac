/*
 * Turns a search request into the text of its CariJudulArtis call: the typed text as a pattern,
 * its kind, and the row range of its page.
 */
#include "search_call.h"

#include "data/call_texts.h"

namespace searchcall {

QString pattern(const QString &keyword)
{
    QString text = keyword;
    text.remove(QLatin1Char('\\'));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    // Blanks become "%" only after the existing "%" were escaped, so "A 50% OFF" gives
    // "A%50\%%OFF".
    text.replace(QLatin1Char(' '), QLatin1Char('%'));
    return text;
}

int kind(const QString &keyword)
{
    if (keyword.isEmpty())
        return 1;
    for (const QChar c : keyword) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!plain)
            return 1;
    }
    return 2;
}

QString callText(const SearchRequest &search)
{
    const QString text = pattern(search.keyword);
    // Match field 1 puts the pattern in the title slot and any other value puts it in the singer
    // slot; the other slot gets an empty text.
    const bool byTitle = search.matchField == 1;
    const Page page = search.page == 0 ? FirstPage : RestPage;
    return calltext::CariJudulArtis(kind(search.keyword), search.category, search.genre, search.listMode,
                                    byTitle ? text : QString(), byTitle ? QString() : text, page.skip,
                                    page.count);
}

} // namespace searchcall
