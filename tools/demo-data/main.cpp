// demo-data: prints SQL that fills the three reference databases with a deterministic
// demo venue: a song catalogue, rooms with pairing codes and players, a menu.
#include "catalogue.h"
#include "options.h"
#include "venue.h"

#include <iostream>

namespace {

void useDatabase(std::ostream &out, const std::string &name)
{
    out << "USE `" << name << "`;\n";
}

} // namespace

int main(int argc, char **argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options)
        return 2;
    std::ios::sync_with_stdio(false);
    std::ostream &out = std::cout;

    Rng rng(options->seed);
    const auto rooms = makeRooms(options->rooms, options->portBase, rng);

    // Values are quoted by doubling quotes only, which is complete with this mode.
    out << "SET NAMES utf8mb4;\n"
           "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,NO_ENGINE_SUBSTITUTION';\n";

    useDatabase(out, options->songsDb);
    out << "START TRANSACTION;\n";
    writeCatalogue(out, options->songs, rng);
    writeRoomStatus(out, rooms, options->songs, rng);
    out << "COMMIT;\n";

    useDatabase(out, "authentification");
    writePairingCodes(out, rooms);

    useDatabase(out, options->transDb);
    writeFrontDesk(out, rooms);
    writeMenu(out);

    out.flush();
    return out ? 0 : 1;
}
