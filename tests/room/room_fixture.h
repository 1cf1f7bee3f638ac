#pragma once

#include "player_window_fixture.h"
#include "room/pairing.h"
#include "room/room_status.h"
#include "room/standby_screen.h"
#include "widgets/touch_button.h"

#include <QLineEdit>
#include <QTest>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &text : texts) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}

// A player window past its standby reset, with rooms and pairing codes in the
// databases whose player is the scripted one.
class RoomFixture : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        reachStandby();
    }

    void reachStandby()
    {
        ticks(4);
        window->roomStatus->setClock([] { return QTime(19, 30); });
    }

    // A room in the songs database and its code in the authentification database.
    void addRoom(int id, const QString &code, int status, int players, const QString &user = "BUDI")
    {
        testdb::runSql(databases.songs(),
                       QStringLiteral("INSERT INTO room (id, namaroom, status, players, jam, durasi, `user`) "
                                      "VALUES (%1, 'VIP %1', %2, %3, '2024-06-28 19:00:00', 120, '%4');")
                           .arg(id)
                           .arg(status)
                           .arg(players)
                           .arg(user));
        addCode(code, id);
    }

    void addCode(const QString &code, int idroom)
    {
        QString quoted = code;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        testdb::runSql(testdb::FreshDatabases::authentification(),
                       QStringLiteral("INSERT INTO remote (kode, idroom, port, channel, ip_address) "
                                      "VALUES ('%1', %2, %3, 'CH%2', '127.0.0.1');")
                           .arg(quoted)
                           .arg(idroom)
                           .arg(player.port()));
    }

    void typeCode(const QString &code) { window->standby->edtscan->setText(code); }
    void pressStart()
    {
        QTest::mouseClick(window->standby->AdvSmoothButton5, Qt::LeftButton);
        settle();
    }

    bool standbyShown() const { return window->standby->isShown(); }

    // The call texts the server received, without the connections' own set-up. The
    // server's log keeps a statement without its closing semicolon.
    static QStringList calls(const testdb::ServerLog &serverLog)
    {
        QStringList out;
        for (const QString &statement : serverLog.statements()) {
            if (statement.startsWith(QLatin1String("CALL remote_room")) ||
                statement.startsWith(QLatin1String("CALL CekRoom_id")))
                out << statement;
        }
        return out;
    }
};
