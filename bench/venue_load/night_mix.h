#pragma once

#include <cstdint>
#include <vector>

// What one paired tablet asks of the venue server on a busy night.
namespace nightmix {

enum class Action { Search, StatusRead, PlaylistChange, Order, OperatorCall };
constexpr int ActionCount = 5;

// How often each action comes, per paired tablet per minute.
double perMinute(Action action);

struct Arrival
{
    double at; // seconds from the start of the run
    int tablet;
    Action action;
};

// Each tablet's actions arrive as independent Poisson processes, one per action kind, at
// the rates above. The same seed gives the same arrivals, and tablet i's arrivals do not
// depend on how many tablets run: a run of 400 repeats the run of 50 for its first 50.
// In time order.
std::vector<Arrival> arrivals(int tablets, double seconds, std::uint64_t seed);

} // namespace nightmix
