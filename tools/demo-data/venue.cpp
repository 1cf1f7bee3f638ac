/*
 * Builds the demo rooms and writes the INSERT statements that seed the three databases with them
 * and with the food and drink menu. makeRooms draws each room's pairing code, guest and duration
 * from one Rng, and each write function turns the room list into rows through one InsertWriter per
 * table. The room list and the playlist draw from the same Rng, so adding, removing or reordering
 * a draw changes every value drawn after it. Where one function fills two tables, braces end the
 * first writer's lifetime before the second writer is made.
 */
#include "venue.h"

#include "sql_writer.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace {

// The tablet ends itself when this code is typed, so no room may have it.
constexpr std::string_view exitCode = "583172";

// Six characters drawn from these 36 make each playlist entry's ukey.
constexpr std::string_view keyAlphabet = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Rooms 1 and 2 are VIP, 3 and 4 DELUXE and all later ones REGULER; room 5, for example, is named
// "REGULER 5".
std::string roomName(int number)
{
    const std::string_view kind = number <= 2 ? "VIP" : number <= 4 ? "DELUXE" : "REGULER";
    return std::string(kind) + ' ' + std::to_string(number);
}

struct MenuItem
{
    std::string_view code;
    std::string_view name;
    int price;
};

struct MenuCategory
{
    std::string_view name;
    // Each category holds exactly eight items; a shorter initializer would leave the rest with an
    // empty code and name and a price of 0, and writeMenu would still write them.
    std::array<MenuItem, 8> items;
};

// A category's position plus one becomes its kategori id in writeMenu, so reordering these changes
// which id each menu row points to.
constexpr std::array<MenuCategory, 4> menuCategories{{
    {"MAKANAN",
     {{{"101", "NASI GORENG SPESIAL", 45000},
       {"102", "MIE GORENG SEAFOOD", 42000},
       {"103", "AYAM BAKAR MADU", 48000},
       {"104", "SOP BUNTUT", 65000},
       {"105", "NASI AYAM PENYET", 38000},
       {"106", "SPAGHETTI BOLOGNESE", 52000},
       {"107", "CHEF'S FRIED RICE", 55000},
       {"108", "KWETIAU SIRAM", 40000}}}},
    {"MINUMAN",
     {{{"201", "ES TEH MANIS", 15000},
       {"202", "ES JERUK", 18000},
       {"203", "JUS ALPUKAT", 28000},
       {"204", "LEMON TEA", 22000},
       {"205", "KOPI SUSU GULA AREN", 27000},
       {"206", "AIR MINERAL", 10000},
       {"207", "SODA GEMBIRA", 25000},
       {"208", "MILKSHAKE COKELAT", 32000}}}},
    {"SNACK",
     {{{"301", "KENTANG GORENG", 30000},
       {"302", "PISANG GORENG KEJU", 28000},
       {"303", "ROTI BAKAR", 26000},
       {"304", "CIRENG ISI", 24000},
       {"305", "CHICKEN WINGS", 45000},
       {"306", "TAHU CRISPY", 22000},
       {"307", "ONION RINGS", 32000},
       {"308", "NACHOS", 38000}}}},
    {"PAKET",
     {{{"401", "PAKET HEMAT 4 ORANG", 185000},
       {"402", "PAKET PESTA 8 ORANG", 350000},
       {"403", "PAKET ULANG TAHUN", 425000},
       {"404", "PAKET SNACK PLATTER", 120000},
       {"405", "PAKET BUAH SEGAR", 95000},
       {"406", "PAKET KOPI 4 ORANG", 90000},
       {"407", "PAKET MIE 4 ORANG", 150000},
       {"408", "PAKET KELUARGA", 275000}}}},
}};

} // namespace

std::vector<DemoRoom> makeRooms(int count, int portBase, Rng &rng)
{
    static constexpr std::array<std::string_view, 8> guests{"BUDI",   "SARI",  "ANTON", "MELISA",
                                                            "HENDRA", "WULAN", "REZA",  "CITRA"};
    std::vector<DemoRoom> rooms;
    std::set<std::string> codes;
    // Port and order id follow the room number: with portBase 5000, room 3 listens on 5002 and its
    // order id ends in 1003. A count below 1 gives an empty list.
    for (int number = 1; number <= count; ++number) {
        std::string code;
        // Redraw until the code is neither the exit code nor one already given to an earlier room;
        // the set holds every code handed out so far.
        do {
            code = std::to_string(rng.between(100000, 999999));
        } while (code == exitCode || codes.count(code) != 0);
        codes.insert(code);
        rooms.push_back({number, roomName(number), code, portBase + number - 1,
                         std::string(guests[rng.below(guests.size())]), 60 * rng.between(1, 4),
                         "INV-240628-" + std::to_string(1000 + number)});
    }
    return rooms;
}

void writeRoomStatus(std::ostream &out, const std::vector<DemoRoom> &rooms, long songs, Rng &rng)
{
    {
        InsertWriter room(out, "INSERT INTO room (id, namaroom, status, players, jam, durasi, `user`)");
        for (const DemoRoom &r : rooms)
            room.add(Row()
                         .number(r.id)
                         .text(r.name)
                         .number(1)
                         .number(1)
                         .text("2024-06-28 19:00:00")
                         .number(r.minutes)
                         .text(r.guest));
    }
    // With no songs there is nothing to queue; otherwise rooms must not be empty, since the
    // entries go to rooms.front().
    if (songs == 0)
        return;
    InsertWriter playlist(out, "INSERT INTO playlist (namaroom, idplaylist, ukey, idlagu)");
    // Three entries, idplaylist 1 to 3, each with its own six-character key and a song id that
    // starts at 1.
    for (int entry = 1; entry <= 3; ++entry) {
        std::string key;
        for (int i = 0; i < 6; ++i)
            key += keyAlphabet[rng.below(keyAlphabet.size())];
        playlist.add(Row()
                         .text(rooms.front().name)
                         .number(entry)
                         .text(key)
                         .number(1 + static_cast<long>(rng.below(static_cast<std::size_t>(songs)))));
    }
}

void writePairingCodes(std::ostream &out, const std::vector<DemoRoom> &rooms)
{
    // The channel column gets the room id as text, and every player is reached on the local
    // address, as in DemoRoom's port field.
    InsertWriter remote(out, "INSERT INTO remote (kode, idroom, port, channel, ip_address)");
    for (const DemoRoom &r : rooms)
        remote.add(
            Row().text(r.code).number(r.id).number(r.port).text(std::to_string(r.id)).text("127.0.0.1"));
}

void writeFrontDesk(std::ostream &out, const std::vector<DemoRoom> &rooms)
{
    InsertWriter kamar(out, "INSERT INTO kamar (idkamar, namakamar, orderid, jual, statuschekin)");
    // jual and statuschekin are written as 1 for every room.
    for (const DemoRoom &r : rooms)
        kamar.add(Row().number(r.id).text(r.name).text(r.orderId).number(1).number(1));
}

void writeMenu(std::ostream &out)
{
    {
        InsertWriter kategori(out, "INSERT INTO kategori (id, kategori)");
        for (std::size_t i = 0; i < menuCategories.size(); ++i)
            kategori.add(Row().number(static_cast<long long>(i + 1)).text(menuCategories[i].name));
    }
    // 32 rows, four categories of eight, each pointing at its category's id and written with
    // tersedia 1.
    InsertWriter menu(out, "INSERT INTO menu (idmenu, menu, hargajual, idkategori, tersedia)");
    for (std::size_t i = 0; i < menuCategories.size(); ++i)
        for (const MenuItem &item : menuCategories[i].items)
            menu.add(Row()
                         .text(item.code)
                         .text(item.name)
                         .number(item.price)
                         .number(static_cast<long long>(i + 1))
                         .number(1));
}
