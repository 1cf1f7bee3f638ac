#pragma once

#include "rng.h"

#include <ostream>
#include <string>
#include <vector>

// One demo room as the three databases know it.
struct DemoRoom
{
    int id;              // room.id (songs), remote.idroom, kamar.idkamar
    std::string name;    // room.namaroom, kamar.namakamar
    std::string code;    // pairing code, six digits
    int port;            // the room player's port on 127.0.0.1
    std::string guest;   // room.user
    int minutes;         // room.durasi
    std::string orderId; // kamar.orderid
};

// Rooms 1 to count, checked in and with their players running, on consecutive ports.
std::vector<DemoRoom> makeRooms(int count, int portBase, Rng &rng);

// songs database: the rooms' status, and a few songs already queued in the first room.
void writeRoomStatus(std::ostream &out, const std::vector<DemoRoom> &rooms, long songs, Rng &rng);
// authentification database: the pairing codes.
void writePairingCodes(std::ostream &out, const std::vector<DemoRoom> &rooms);
// transactions database: the rooms at the front desk and the food and drink menu.
void writeFrontDesk(std::ostream &out, const std::vector<DemoRoom> &rooms);
void writeMenu(std::ostream &out);
