/*
 * Drives the song request panel of a player window through its buttons and fields, then checks
 * what the panel shows and what lands in the song_request table of the transactions database. Each
 * test starts from a fixture window set to room VIP 3 and unlocked, and takes the panel from that
 * window. The form is opened through the skin command, the monitor band's button or open().
 * Sending runs through the window's FThread, so tests wait on its commandDone or commandFailed
 * signal and then process events before reading the panel's message.
 */
#include "app/monitor_band.h"
#include "data/thread_data_cari.h"
#include "guest/request_panel.h"
#include "player_window_fixture.h"
#include "signal_wait.h"
#include "skin/skin_host.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class SongRequestPanel : public PlayerWindowFixture
{
protected:
    void SetUp() override
    {
        PlayerWindowFixture::SetUp();
        // The room name set here is what the stored row's namaroom column is expected to hold.
        window->state.Sys_Room = QStringLiteral("VIP 3");
        window->unlockWindow();
        panel = window->requestPanel.get();
        panel->closeDelayMs = 0;
    }

    // Fills the first and third titles and the first artist but leaves the second title empty, so
    // the stored row is expected to show an empty judul2 between the two filled titles. The
    // apostrophe in the name and the non-Latin third title must come back unchanged.
    void fill()
    {
        panel->edtNama->setText(QStringLiteral("Rina O'Neil"));
        panel->edtEmail->setText(QStringLiteral("rina@example.com"));
        panel->edtTelp->setText(QStringLiteral("0812345"));
        panel->edtSong[0]->setText(QStringLiteral("KISAH KASIH DI SEKOLAH"));
        panel->edtArtis[0]->setText(QStringLiteral("OBBIE MESSAKH"));
        panel->edtSong[2]->setText(QStringLiteral("\u6708\u4EAE\u4EE3\u8868\u6211\u7684\u5FC3"));
        panel->Mguest->setPlainText(QStringLiteral("free text"));
    }

    // Rows come back in id order, with columns in the order the SELECT names them, which is the
    // order the expected QStringList in the store test follows.
    std::vector<QStringList> storedRequests()
    {
        return testdb::query(
            databases.transactions(),
            QStringLiteral("SELECT namaroom, nama, email, telp, judul1, artis1, judul2, judul3 "
                           "FROM song_request ORDER BY id"));
    }

    RequestPanel *panel = nullptr;
};

TEST_F(SongRequestPanel, OpeningFromTheSkinClearsEveryField)
{
    window->MainSkinNew->raiseCommand(QStringLiteral("songrequest"));
    fill();
    // The second raise finds the form already open and filled, and the checks below expect every
    // field to be empty afterwards.
    window->MainSkinNew->raiseCommand(QStringLiteral("songrequest"));

    EXPECT_TRUE(panel->Panel_Request->isVisibleTo(window.get()));
    EXPECT_FALSE(panel->pnlcommand->isVisibleTo(window.get()));
    for (QLineEdit *field : panel->Panel_Request->findChildren<QLineEdit *>())
        EXPECT_TRUE(field->text().isEmpty()) << field->geometry().x() << "," << field->geometry().y();
    EXPECT_TRUE(panel->Mguest->toPlainText().isEmpty());

    // The monitor band's "Command" opens the same form with the free-text area.
    window->monitor->Button4->click();
    EXPECT_TRUE(panel->pnlcommand->isVisibleTo(window.get()));
    panel->btcancelrequestClick();
    EXPECT_FALSE(panel->Panel_Request->isVisibleTo(window.get()));
}

TEST_F(SongRequestPanel, TheTelephoneFieldTakesDigitsOnly)
{
    panel->open();
    panel->Panel_Request->window()->show();
    // Of the typed 08ab12-3 4, the letters, the dash and the space are dropped, leaving 081234.
    QTest::keyClicks(panel->edtTelp, QStringLiteral("08ab12-3 4"));
    EXPECT_EQ(panel->edtTelp->text(), QStringLiteral("081234"));
}

TEST_F(SongRequestPanel, AFormWithoutATitleIsNotSent)
{
    panel->open();
    panel->edtNama->setText(QStringLiteral("Rina"));
    panel->edtArtis[1]->setText(QStringLiteral("NOAH"));
    // Only an artist and a title made of spaces are filled, so the check expects a blank title not
    // to count as a title.
    panel->edtSong[3]->setText(QStringLiteral("   "));
    panel->btsubmitrequestClick();
    EXPECT_EQ(panel->message(), QStringLiteral("Please write at least one song title."));
    EXPECT_TRUE(panel->Panel_Request->isVisibleTo(window.get()));
    // Queued events run before the table is read, so a send that had been started would have had
    // its chance to store a row.
    QCoreApplication::processEvents();
    EXPECT_TRUE(storedRequests().empty());
}

TEST_F(SongRequestPanel, ASubmittedRequestIsStoredThenThanked)
{
    panel->open();
    fill();
    QSignalSpy stored(window->FThread.get(), &ThreadDataCari::commandDone);
    panel->btsubmitrequestClick();
    // The second click comes before the first one's store has finished, and the single row
    // expected below shows the form was not sent twice.
    panel->btsubmitrequestClick(); // a double tap sends it once
    ASSERT_TRUE(waitForSignals(stored)) << logEntries().join(QLatin1Char('\n')).toStdString();
    // Lets the panel handle the finished command before its message and visibility are read.
    QCoreApplication::processEvents();

    const auto rows = storedRequests();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0],
              (QStringList{QStringLiteral("VIP 3"), QStringLiteral("Rina O'Neil"),
                           QStringLiteral("rina@example.com"), QStringLiteral("0812345"),
                           QStringLiteral("KISAH KASIH DI SEKOLAH"), QStringLiteral("OBBIE MESSAKH"),
                           QString(), QStringLiteral("\u6708\u4EAE\u4EE3\u8868\u6211\u7684\u5FC3")}));
    EXPECT_EQ(panel->message(), QStringLiteral("Thank you! Your song request has been sent."));
    EXPECT_FALSE(panel->Panel_Request->isVisibleTo(window.get()));
}

TEST_F(SongRequestPanel, AFailedStoreKeepsTheEntriesForAnotherTry)
{
    // Without this stored procedure the store fails, which is what makes commandFailed fire.
    testdb::runSql(databases.transactions(), QStringLiteral("DROP PROCEDURE SaveSongRequest;"));
    panel->open();
    fill();
    QSignalSpy failed(window->FThread.get(), &ThreadDataCari::commandFailed);
    panel->btsubmitrequestClick();
    ASSERT_TRUE(waitForSignals(failed));
    QCoreApplication::processEvents();

    EXPECT_EQ(panel->message(), QStringLiteral("Sorry, the request could not be sent. Please try again."));
    EXPECT_EQ(panel->edtSong[0]->text(), QStringLiteral("KISAH KASIH DI SEKOLAH"));
    EXPECT_TRUE(panel->Panel_Request->isVisibleTo(window.get()));
    bool logged = false;
    // The failure is expected in the log as an entry that starts with WMEExecSQLTransaksi followed
    // by a space.
    for (const QString &entry : logEntries())
        logged |= entry.startsWith(QLatin1String("WMEExecSQLTransaksi "));
    EXPECT_TRUE(logged);
}

} // namespace
