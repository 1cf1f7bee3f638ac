/*
 * Checks that each builder in calltext and statement turns its arguments into exactly the expected
 * procedure call or SQL text, spaces and semicolons included. Every case pairs a built string with
 * a literal, and one loop compares them all. Text arguments appear in single quotes with any inner
 * quote doubled, and numbers appear bare. The statement builders keep their double spaces after
 * WHERE and the leading space of the MAX query.
 */
#include "data/call_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(CallTexts, AreExactToTheByte)
{
    // One room name containing a space, shared by every builder that takes a room, to show the
    // name is quoted whole.
    const QString room = QStringLiteral("VIP 3");
    // Only some calls end in a semicolon: SelectLaguView and CekRoom_id do not, and ViewKategori
    // and ViewCategoryMenu have no parentheses at all. SaveSongRequest pads titles and artists to
    // five pairs, title before artist, so {T1, null, T3} with {A1} gives 'T1','A1','','','T3',''
    // and then four empty values; a null QString comes out as ''. In insertOrderLine the menu id
    // '41' is quoted while the quantity 2 is not, and insertOrderHeader writes status 1 whatever
    // it is given.
    const std::pair<QString, QString> cases[] = {
        {calltext::CariJudulArtis(1, 0, 0, 2, QStringLiteral("CINTA%"), QStringLiteral("%"), 15, 700),
         QStringLiteral("CariJudulArtis(1,0,0,2,'CINTA%','%',15,700);")},
        {calltext::ListPlayList(room), QStringLiteral("ListPlayList('VIP 3');")},
        {calltext::SavePlaylist(1021, room, QStringLiteral("A1B2C3")),
         QStringLiteral("SavePlaylist(1021,'VIP 3','A1B2C3');")},
        {calltext::DeleteLaguPlaylist(17, room), QStringLiteral("DeleteLaguPlaylist(17,'VIP 3');")},
        {calltext::GantiUrutanPlaylist(17, 18, room), QStringLiteral("GantiUrutanPlaylist(17,18,'VIP 3');")},
        {calltext::SelectLaguView(1021), QStringLiteral("SelectLaguView(1021)")},
        {calltext::ViewKategori(), QStringLiteral("ViewKategori;")},
        {calltext::CekRoom_id(-4), QStringLiteral("CekRoom_id(-4)")},
        {calltext::remote_room(QStringLiteral("12'34")), QStringLiteral("remote_room('12''34');")},
        {calltext::ViewCategoryMenu(), QStringLiteral("ViewCategoryMenu;")},
        {calltext::ViewItemMenu(3), QStringLiteral("ViewItemMenu(3);")},
        {calltext::Caller(room, 1), QStringLiteral("Caller('VIP 3',1);")},
        {calltext::Caller(room, 2), QStringLiteral("Caller('VIP 3',2);")},
        {calltext::SaveSongRequest(
             room, QStringLiteral("O'Neil"), QStringLiteral("a@b.c"), QStringLiteral("0812"),
             {QStringLiteral("T1"), QString(), QStringLiteral("T3")}, {QStringLiteral("A1")}),
         QStringLiteral(
             "SaveSongRequest('VIP 3','O''Neil','a@b.c','0812','T1','A1','','','T3','','','','','');")},
        {statement::demoteTopEntry(room),
         QStringLiteral("UPDATE playlist SET idplaylist=1000 WHERE  namaroom='VIP 3' and idplaylist=0;")},
        {statement::moveEntryToTop(room, QStringLiteral("K1")),
         QStringLiteral("UPDATE playlist SET idplaylist=0 WHERE  namaroom='VIP 3' and ukey='K1';")},
        {statement::selectWaitingEntry(room, QStringLiteral("K1")),
         QStringLiteral(
             "select  ukey from playlist  WHERE  namaroom='VIP 3' and ukey='K1' and not(idplaylist=0) "
             "order by idplaylist asc;")},
        {statement::renumberEntry(13, room, QStringLiteral("K1")),
         QStringLiteral("UPDATE playlist SET idplaylist=13 WHERE  namaroom='VIP 3' and ukey='K1';")},
        {statement::checkedInRoom(room),
         QStringLiteral("select idkamar, namakamar, orderid from kamar where jual=1 and statuschekin=1 and "
                        "namakamar = 'VIP 3'")},
        {statement::highestOrderSequence(QStringLiteral("RO240305%")),
         QStringLiteral(" SELECT MAX(RIGHT(co, 4)) AS id  FROM  torder_room  WHERE  (co LIKE 'RO240305%')")},
        // The worked order of a room named VIP 3.
        {statement::insertOrderHeader(QStringLiteral("RO2403050007"), 12,
                                      QStringLiteral("2024-03-05 21:14:09"), QStringLiteral("NO ICE")),
         QStringLiteral(
             "INSERT INTO torder_room (co, idroom, jamorder, catatan, status) VALUES ('RO2403050007', "
             "12,'2024-03-05 21:14:09', 'NO ICE', 1)")},
        {statement::insertOrderLine(QStringLiteral("RO2403050007"), QStringLiteral("41"), 2,
                                    QStringLiteral("INV-0815"), QStringLiteral("LESS SUGAR")),
         QStringLiteral(
             "INSERT INTO torderroom_rinci (co, idmenu, qty, idorder, catatan) VALUES  ('RO2403050007', "
             "'41', 2,'INV-0815','LESS SUGAR');")},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one wrong builder does not hide the cases after it.
    for (const auto &[built, expected] : cases)
        EXPECT_EQ(built, expected);
}

} // namespace
