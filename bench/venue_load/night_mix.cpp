/*
 * Builds the benchmark's load schedule: perMinute gives each action's rate per tablet, and
 * arrivals draws exponentially spaced times at that rate for every tablet and action kind, then
 * merges them into one list sorted by time.
 */
#include "night_mix.h"

#include <algorithm>
#include <random>

namespace nightmix {

double perMinute(Action action)
{
    switch (action) {
    case Action::Search:
        return 6;
    case Action::StatusRead:
        return 2;
    case Action::PlaylistChange:
        return 4;
    case Action::Order:
        return 0.2;
    case Action::OperatorCall:
        return 0.1;
    }
    return 0;
}

std::vector<Arrival> arrivals(int tablets, double seconds, std::uint64_t seed)
{
    std::vector<Arrival> all;
    for (int tablet = 0; tablet < tablets; ++tablet) {
        for (int kind = 0; kind < ActionCount; ++kind) {
            const auto action = Action(kind);
            // The generator's seed comes only from the run seed, the tablet and the kind, so a
            // tablet's draws do not change with the number of tablets.
            std::mt19937_64 rng(seed ^ (std::uint64_t(tablet) << 8) ^ std::uint64_t(kind));
            // The rate is converted to events per second, so a Search at 6 per minute has a mean
            // gap of 10 s.
            std::exponential_distribution<double> gap(perMinute(action) / 60.0);
            for (double at = gap(rng); at < seconds; at += gap(rng))
                all.push_back({at, tablet, action});
        }
    }
    std::sort(all.begin(), all.end(), [](const Arrival &a, const Arrival &b) { return a.at < b.at; });
    return all;
}

} // namespace nightmix
