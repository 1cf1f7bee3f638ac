#pragma once

#include "data/search_request.h"

#include <QString>

// The CariJudulArtis call of one search page, built from the typed text.
namespace searchcall {

// The rows of the first page and of the rest.
struct Page
{
    int skip;
    int count;
};
constexpr Page FirstPage{0, 15};
constexpr Page RestPage{15, 700};

// The typed text as a pattern: every "\" removed, every "%" written "\%", every blank
// written "%" (in that order).
QString pattern(const QString &keyword);

// 2 for a text made only of the letters A-Z, a-z and the digits 0-9; 1 for any other
// text and for an empty one.
int kind(const QString &keyword);

// The call text of the request's page.
QString callText(const SearchRequest &search);

} // namespace searchcall
