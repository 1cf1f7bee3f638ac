#pragma once

#include "rng.h"

#include <ostream>

// Writes `count` songs into the current database's lagu table (ids 1 to count),
// spread over the twelve categories by their usual shares.
void writeCatalogue(std::ostream &out, long count, Rng &rng);
