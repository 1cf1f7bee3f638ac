#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Command line of demo-data.
struct Options
{
    long songs = 1000;
    std::string songsDb = "roomdeck_songs";
    std::string transDb = "roomdeck_transaksi";
    int rooms = 4;
    int portBase = 40001;
    std::uint64_t seed = 20240628;
};

// Parses argv; on an error writes the reason and the usage to stderr and returns nothing.
std::optional<Options> parseOptions(int argc, char **argv);
