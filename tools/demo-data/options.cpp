/*
 * Reads demo-data's command line as pairs of option and value, on top of the defaults in Options.
 * Numbers must parse in full within fixed ranges, and database names may hold only ASCII letters,
 * digits and underscores. Any bad, unknown or valueless option, and also --help, goes through
 * fail. fail prints the reason, if there is one, and then the usage to stderr, and parseOptions
 * returns an empty optional. A final check keeps every room's player port at or below 65535.
 */
#include "options.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view usage =
    "usage: demo-data [--songs N] [--songs-db NAME] [--trans-db NAME] [--rooms N] [--port-base PORT]\n"
    "                 [--seed N]\n"
    "Prints SQL that fills the songs, authentification and transactions databases with demo\n"
    "data. The same arguments always give the same output.\n";

// Rejects text with trailing characters such as "12x", failed conversions and values outside [min,
// max]. out is written only on success.
template <typename T> bool parseNumber(std::string_view text, T min, T max, T &out)
{
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// Database names go into USE statements between backquotes; keep them plain.
bool isPlainName(std::string_view name)
{
    // The name must be 1 to 64 characters long.
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// --help passes an empty reason, so only the usage is printed.
std::optional<Options> fail(std::string_view reason)
{
    if (!reason.empty())
        std::cerr << "demo-data: " << reason << '\n';
    std::cerr << usage;
    return std::nullopt;
}

} // namespace

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return fail({});
        // Every option takes a value, so an option in last place with nothing after it is an
        // error.
        if (i + 1 >= argc)
            return fail(std::string("missing value after ") + std::string(arg));
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--songs")
            ok = parseNumber(value, 0L, 10'000'000L, options.songs);
        else if (arg == "--songs-db")
            ok = isPlainName(value) && (options.songsDb = value, true);
        else if (arg == "--trans-db")
            ok = isPlainName(value) && (options.transDb = value, true);
        else if (arg == "--rooms")
            ok = parseNumber(value, 1, 99, options.rooms);
        else if (arg == "--port-base")
            ok = parseNumber(value, 1, 65535, options.portBase);
        else if (arg == "--seed")
            ok = parseNumber(value, std::uint64_t{0}, UINT64_MAX, options.seed);
        else
            return fail(std::string("unknown option ") + std::string(arg));
        if (!ok)
            return fail(std::string("bad value for ") + std::string(arg) + ": " + std::string(value));
    }
    // The last room uses port portBase + rooms - 1. A base of 65500 with 40 rooms would need
    // 65539, so it is refused; the checked ranges keep this sum within int.
    if (options.portBase + options.rooms - 1 > 65535)
        return fail("the rooms' player ports would pass 65535");
    return options;
}
