/*
 * Maps the skin's command names to actions through a table built once in the constructor. Each row
 * holds a name, a prefix flag and a function taking the whole command. MainSkinNewFSCommand runs
 * the first matching row inside logFailures, so a failing row becomes a log line. Rows either hand
 * work to SkinCommandActions, send a short code to the room's player through the command channel,
 * update PlayerState, or combine these.
 */
#include "skin_command_dispatcher.h"

#include "app/player_context.h"
#include "async/scope.h"
#include "data/call_texts.h"
#include "data/thread_data_cari.h"
#include "link/command_channel.h"
#include "link/progress_model.h"
#include "log/log_failures.h"
#include "skin/skin_contract.h"
#include "skin/skin_host.h"
#include "skin_command_actions.h"
#include "state/player_state.h"

SkinCommandDispatcher::SkinCommandDispatcher(PlayerContext &context, SkinCommandActions &actions)
    : pause([&context](int msecs) { return context.scope.sleep(msecs); }), m_context(context),
      m_actions(actions)
{
    buildTable();
}

void SkinCommandDispatcher::MainSkinNewFSCommand(const QString &command, const QString &args)
{
    Q_UNUSED(args);
    // Any exception from a row, such as selectedSongId finding nothing selected, ends up here as a
    // log line.
    roomdeck::logFailures(m_context.log, QStringLiteral("FSCommand "), [&] { dispatch(command); });
}

void SkinCommandDispatcher::dispatch(const QString &command)
{
    for (const Row &row : m_rows) {
        // Prefix rows compare only the first two characters of the command, so only a
        // two-character prefix can ever match.
        const bool matches = row.prefix ? command.left(2) == row.name : command == row.name;
        if (matches) {
            row.run(command);
            return; // the names differ, so no later row can match as well
        }
    }
}

void SkinCommandDispatcher::send(const QString &code)
{
    m_context.channel.Kirim(code);
}

QCoro::Task<> SkinCommandDispatcher::clearThenTell()
{
    // The search text is cleared first; after a 50 ms pause the player is told with "35#".
    m_actions.clearSearchText();
    co_await pause(50);
    send(QStringLiteral("35#"));
}

void SkinCommandDispatcher::add(const QString &name, std::function<void()> run)
{
    // Plain rows ignore the command text and just run their action.
    m_rows.push_back({name, false, [run = std::move(run)](const QString &) { run(); }});
}

void SkinCommandDispatcher::addPrefix(const QString &prefix, const QString &code)
{
    // The value is characters 3 to 6 of the command, blanks around it removed.
    m_rows.push_back(
        {prefix, true, [this, code](const QString &command) { send(code + command.mid(2, 4).trimmed()); }});
}

void SkinCommandDispatcher::addKey(const QString &key, const QString &searchText, const QString &code)
{
    add(key, [this, searchText, code] {
        // The character goes into the search field first, then the player hears the same key.
        m_actions.typeIntoSearch(searchText);
        send(code);
    });
}

void SkinCommandDispatcher::operatorCall(int kind)
{
    PlayerState &state = m_context.state;
    if (state.iwaiters == 1)
        return; // a call is pending already
    // The flag blocks a second call until RoomStatus clears it, and zeroing hitwiater restarts
    // that count.
    state.iwaiters = 1;
    state.hitwiater = 0;
    m_context.worker.ExecSQLTransaksi(calltext::Caller(state.Sys_Room, kind), 1);
}

void SkinCommandDispatcher::changeVolume(int step)
{
    PlayerState &state = m_context.state;
    // Steps of 10 are refused above 91 going up and below 1 going down; from 90 one step up sends
    // "27#100", and from 100 nothing is sent.
    if ((step > 0 && state.VolPlayer > 91) || (step < 0 && state.VolPlayer < 1))
        return;
    state.VolPlayer += step;
    send(QStringLiteral("27#") + QString::number(state.VolPlayer));
}

void SkinCommandDispatcher::buildTable()
{
    PlayerState &state = m_context.state;
    SkinCommandActions &actions = m_actions;

    add(skincommand::SongRequest, [&actions] { actions.openSongRequest(); });
    add(skincommand::OrderMenu, [&actions] { actions.openOrderMenu(); });
    add(skincommand::PlaylistDelete, [&actions] { actions.playlistDelete(); });
    add(skincommand::PlaylistUp, [&actions] { actions.playlistUp(); });
    add(skincommand::PlaylistDown, [&actions] { actions.playlistDown(); });
    add(skincommand::PlaylistPriority, [&actions] { actions.playlistPriority(); });
    addPrefix(skincommand::KeyPrefix, QStringLiteral("39#"));
    addPrefix(skincommand::MusicVolumePrefix, QStringLiteral("27#"));
    addPrefix(skincommand::MicVolumePrefix, QStringLiteral("31#"));
    add(skincommand::VolumeUp, [this] { changeVolume(10); });
    add(skincommand::Clear, [this] { clearThenTell(); });
    add(skincommand::VolumeDown, [this] { changeVolume(-10); });
    add(skincommand::Logout, [&actions] { actions.logout(); });

    // Each of these commands sends one fixed code and nothing more, e.g. ModeStudio sends "30#2".
    const std::pair<QLatin1String, const char *> plainCodes[] = {
        {skincommand::ModeKaraoke, "30#1"}, {skincommand::ModeStudio, "30#2"},
        {skincommand::ModeConcert, "30#3"}, {skincommand::ModePro, "30#4"},
        {skincommand::ModeDance, "30#5"},   {skincommand::MicUp, "32#1"},
        {skincommand::MicDown, "32#2"},
    };
    for (const auto &[name, code] : plainCodes)
        add(name, [this, code = QString::fromLatin1(code)] { send(code); });

    add(skincommand::Category, [&actions] { actions.showCategories(); });
    add(skincommand::SaveToPlaylist, [&actions] { actions.saveSelectedSong(); });
    add(skincommand::Call, [this] { operatorCall(1); });
    add(skincommand::CallSecondKind, [this] { operatorCall(2); });
    add(skincommand::SearchByTitle, [this, &actions] {
        actions.searchBy(1);
        send(QStringLiteral("29#1"));
    });
    add(skincommand::SearchBySinger, [this, &actions] {
        actions.searchBy(0);
        send(QStringLiteral("29#0"));
    });
    // Next and Stop share this: the playlist becomes the play source, the player gets "2#b", and
    // OnTextPlay(0) updates the now-playing display.
    const auto nextSong = [this, &state, &actions] {
        state.pilihplay = 1;
        send(QStringLiteral("2#b"));
        actions.OnTextPlay(0);
    };
    add(skincommand::Next, nextSong);
    const std::pair<QLatin1String, int> listModes[] = {
        {skincommand::ListSongs, 0}, {skincommand::ListPopular, 3}, {skincommand::ListTop, 1}};
    // The mode index is passed to the list and the player alike, e.g. ListPopular gives mode 3 and
    // sends "40#3".
    for (const auto &[name, mode] : listModes)
        add(name, [this, &actions, mode = mode] {
            actions.setListMode(mode);
            send(QStringLiteral("40#") + QString::number(mode));
        });
    add(skincommand::Play, [this, &state, &actions] {
        // With the playlist as the play source, Play plays its selected entry instead of the song
        // list's selection.
        if (state.pilihplay == 1) {
            actions.playSelectedPlaylistEntry();
            return;
        }
        // selectedSongId throws when nothing is selected, so no "1#" is sent and the failure is
        // only logged.
        state.IdlaguSelect = actions.selectedSongId();
        send(QStringLiteral("1#") + QString::number(state.IdlaguSelect));
    });
    add(skincommand::Stop, nextSong);
    add(skincommand::Pause, [this, &state, &actions] {
        // Sent again while paused it resumes: the player's answer "8" clears the flag.
        // Read at the tap: a quick answer may be applied before send() returns.
        const bool resuming = state.bpause;
        send(QStringLiteral("3#"));
        if (resuming)
            return;
        state.bpause = true;
        actions.setNowPlayingLabels(QStringLiteral("Pause"));
    });
    add(skincommand::Repeat, [this] { send(QStringLiteral("4#")); });
    add(skincommand::Previous, [this] {
        // Previous is sent only once the progress position has reached 15; below that the tap does
        // nothing.
        if (m_context.progress.position() >= 15)
            send(QStringLiteral("6#"));
    });
    add(skincommand::KeyUp, [this] { send(QStringLiteral("13#")); });
    add(skincommand::KeyDown, [this] { send(QStringLiteral("11#")); });
    add(skincommand::VocalOn, [this] {
        send(QStringLiteral("7#"));
        m_context.skin.SetVariable(skinpath::Vocal, QStringLiteral("1"));
    });
    add(skincommand::VocalOff, [this] {
        m_context.skin.SetVariable(skinpath::Vocal, QStringLiteral("0"));
        send(QStringLiteral("8#"));
    });

    // The on-screen keyboard: letters, digits, then symbols, then space and backspace.
    const QString keys = skincommand::KeyboardKeys;
    // Each keyboard character gets a row named by the character itself that types it and sends
    // "0#" with it, e.g. "0#A".
    for (const QChar key : keys)
        addKey(QString(key), QString(key), QStringLiteral("0#") + key);
    // Space and backspace send word codes, "0#SP" and "0#BC", rather than a character.
    addKey(skincommand::Space, QStringLiteral(" "), QStringLiteral("0#SP"));
    add(skincommand::Backspace, [this, &actions] {
        actions.backspaceSearch();
        send(QStringLiteral("0#BC"));
    });
}
