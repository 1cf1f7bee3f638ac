#pragma once

#include "catalogue/room_playlist.h"
#include "catalogue/song_browser.h"
#include "data/db_channel.h"
#include "data/db_connection.h"
#include "player_window_fixture.h"
#include "skin/skin_command_dispatcher.h"
#include "skin/skin_host.h"
#include "widgets/markup_list_widget.h"

#include <QTest>
#include <initializer_list>
#include <ostream>

// Readable texts in assertion messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << "{ ";
    for (const QString &text : texts)
        *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}

// A paired, unlocked player window, browsing as after the standby reset, whose room is "VIP 3", with pauses
// that return at once, and helpers for the song catalogue and the room's playlist.
class CatalogueWindow : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        window->state.perintahSucces = 1;
        window->state.Sys_Room = room;
        // As after the standby reset and the pairing: the preparation cycle stopped (it
        // would clear the room if a test lets the event loop run), the window unlocked,
        // browsing by title in all categories.
        window->preparation.unlock();
        window->songBrowser->resetForStandby();
        window->dispatcher->pause = [](int) { return noWait(); };
        window->playlist->pause = [](int) { return noWait(); };
        // The tests give the search delay its ticks themselves; the timer's own would
        // come at whatever moment a slow machine lets the event loop run.
        window->songBrowser->tmrsearching.setInterval(24 * 60 * 60 * 1000);
    }

    // Whether the songs database channel holds its connection open, asked on its thread.
    bool songsConnectionOpen()
    {
        bool open = true;
        finish(askOpen(window->songsDb.get(), &open));
        return open;
    }
    static QCoro::Task<> askOpen(DbChannel *songs, bool *open)
    {
        std::function<bool(DbConnection &)> job = [](DbConnection &connection) {
            return connection.isOpen();
        };
        *open = co_await songs->run(std::move(job), true);
    }

    // One song per entry: idlagu, judul, artis, idgolongan.
    struct Song
    {
        int id;
        QString judul;
        QString artis;
        int golongan = 2;
    };
    void addSongs(std::initializer_list<Song> songs)
    {
        QStringList values;
        for (const Song &song : songs)
            values << QStringLiteral("(%1, %2, %3, %4, 1, '2024-01-01')")
                          .arg(song.id)
                          .arg(quoted(song.judul), quoted(song.artis))
                          .arg(song.golongan);
        testdb::runSql(
            databases.songs(),
            QStringLiteral("INSERT INTO lagu (idlagu, judul, artis, idgolongan, idgenre, tglmasuk) VALUES ") +
                values.join(QLatin1Char(',')) + QLatin1Char(';'));
    }

    static QString quoted(QString text)
    {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }

    // The skin raises `command`; returns what the room's player received meanwhile.
    QStringList sent(const QString &command)
    {
        const qsizetype before = player.commands().size();
        window->MainSkinNew->raiseCommand(command);
        settle();
        return player.commands().mid(before);
    }

    // What the tablet sent to the songs database, without the set-up of its sessions.
    static QStringList tabletStatements(const testdb::ServerLog &serverLog)
    {
        QStringList out;
        for (const QString &statement : serverLog.statements()) {
            const bool sessionSetUp = statement.startsWith(QLatin1String("SET "), Qt::CaseInsensitive) ||
                                      statement.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0 ||
                                      statement.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0;
            if (sessionSetUp || statement.startsWith(QLatin1String("CALL ViewKategori")))
                continue;
            out << statement;
        }
        return out;
    }

    // The server logs each statement of a text without its closing ";".
    static QString logged(const QString &sent)
    {
        return sent.endsWith(QLatin1Char(';')) ? sent.chopped(1) : sent;
    }
    static QStringList logged(const QStringList &sent)
    {
        QStringList out;
        for (const QString &text : sent)
            out << logged(text);
        return out;
    }

    // A real finger on a row of a list, or on the row's image button.
    void tapRow(MarkupListWidget *list, int index)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->itemRect(index).center());
        settle();
    }
    void tapButton(MarkupListWidget *list, int index)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->imageButtonRect(index).center());
        settle();
    }

    QStringList logLinesTagged(const QString &tag) const
    {
        QStringList out;
        for (const QString &entry : logEntries())
            if (entry.startsWith(tag))
                out << entry;
        return out;
    }

    const QString room = QStringLiteral("VIP 3");
};
