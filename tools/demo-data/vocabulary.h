#pragma once

#include <span>
#include <string_view>

// The words and names a song category's titles and artists are made of, in the
// category's own script.
struct Vocabulary
{
    int idgolongan;
    int shareMille; // share of the catalogue, per mille
    std::span<const std::string_view> titleWords;
    int minWords;
    int maxWords;
    std::string_view wordSeparator;               // "" for scripts written without blanks
    std::span<const std::string_view> givenNames; // an artist is given name parts and a family name
    int minGivenParts;
    int maxGivenParts;
    std::span<const std::string_view> familyNames;
    std::string_view nameSeparator;
    bool familyFirst;             // the family name is written first
    std::span<const int> genres;  // idgenre values that suit the category
    std::string_view titleSuffix; // appended to some titles ("" for none)
};

// The twelve categories, idgolongan 1 to 12, in that order.
std::span<const Vocabulary> vocabularies();
