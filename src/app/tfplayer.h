#pragma once

#include "async/scope.h"
#include "link/command_channel_host.h"
#include "link/progress_model.h"
#include "preparation_cycle.h"
#include "room/room_host.h"
#include "skin/skin_command_actions.h"
#include "state/player_state.h"

#include <QWidget>
#include <memory>

class BusyOverlay;
class CommandChannel;
class DbChannel;
class MonitorBand;
class NowPlayingDisplay;
class OrderPanel;
class RequestPanel;
class Pairing;
class PlayerLink;
class Platform;
class RoomStatus;
class RoomPlaylist;
class SkinCommandDispatcher;
class SongBrowser;
class StandbyScreen;
class Tfloading;
class Tfmodule;
class ThreadDataCari;
struct PlayerContext;
namespace roomdeck {
class SkinHost;
class ActivityLog;
} // namespace roomdeck

// The full-screen player window. It builds the shared services once, composes one
// feature object per part of the guest's screen and wires them together; the features
// own their widgets, state and handlers.
class Tfplayer : public QWidget,
                 public CommandChannelHost,
                 public PreparationHost,
                 public SkinCommandActions,
                 public RoomHost
{
    Q_OBJECT

public:
    // `loading` is the start-up window that created this one (null in some tests).
    Tfplayer(Tfmodule &fmodule, roomdeck::ActivityLog &log, Platform &platform, Tfloading *loading);
    ~Tfplayer() override;

    bool isLocked() const;

    // CommandChannelHost
    void showMusicVolume(const QString &text) override;
    void showMicVolume(const QString &text) override;
    void showKey(const QString &text) override;
    void startReconnectLoop() override;
    void showLinkError() override;
    QCoro::Task<> PlaylistView(int urutan) override;
    QCoro::Task<> OnTextPlay(int songId) override;
    void setNowPlayingLabels(const QString &text) override;
    void showSongLength(int seconds) override;

    // PreparationHost
    void lockWindow() override;
    void unlockWindow() override;
    QCoro::Task<> standbyReset() override;
    QCoro::Task<> Kirim(QString siPesan) override;
    void stopProgressClock() override;
    void showCounters() override;
    QCoro::Task<> pause(int msecs) override;

    // SkinCommandActions: forwarded to the feature that owns each action
    // (tfplayer_actions.cpp).
    void openSongRequest() override;
    void openOrderMenu() override;
    void playlistDelete() override;
    void playlistUp() override;
    void playlistDown() override;
    void playlistPriority() override;
    void saveSelectedSong() override;
    void playSelectedPlaylistEntry() override;
    void showCategories() override;
    void searchBy(int cbtitsingIndex) override;
    void setListMode(int cbModeIndex) override;
    void clearSearchText() override;
    void typeIntoSearch(const QString &text) override;
    void backspaceSearch() override;
    int selectedSongId() override;
    void logout() override;

    // RoomHost
    bool isLoadingShown() const override;
    void enterPreparation(int step) override;
    QString myip_address() const override;
    void endProgram() override;
    void returnToStandby() override;

    // The tablet's own address when no loading window found it (tests).
    void setMyIpAddress(const QString &address) { m_myipAddress = address; }

    // Every wait of the window's handlers; closed first when the window goes.
    roomdeck::Scope scope;
    PlayerState state;
    ProgressModel progress;
    PreparationCycle preparation;

    roomdeck::SkinHost *MainSkinNew;
    BusyOverlay *AdvPanel1;
    MonitorBand *monitor;
    std::unique_ptr<ThreadDataCari> FThread;
    std::unique_ptr<PlayerLink> link;
    std::unique_ptr<DbChannel> songsDb;
    std::unique_ptr<DbChannel> authenDb;
    std::unique_ptr<DbChannel> transactionsDb;
    std::unique_ptr<CommandChannel> channel;
    std::unique_ptr<PlayerContext> context;
    std::unique_ptr<SongBrowser> songBrowser;
    std::unique_ptr<RoomPlaylist> playlist;
    std::unique_ptr<NowPlayingDisplay> nowPlaying;
    std::unique_ptr<StandbyScreen> standby;
    std::unique_ptr<RoomStatus> roomStatus;
    std::unique_ptr<Pairing> pairing;
    std::unique_ptr<OrderPanel> orderPanel;
    std::unique_ptr<RequestPanel> requestPanel;
    std::unique_ptr<SkinCommandDispatcher> dispatcher;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void closeSteps();
    void shutDownChannels();
    void applyWorkerResults();
    // The menu categories of the standby reset, filled in when their server answers.
    QCoro::Task<> loadMenuInBackground();

    Tfmodule &m_fmodule;
    roomdeck::ActivityLog &m_log;
    Tfloading *m_loading;
    QString m_myipAddress;
    // Everything under the overlay: the skin and the panels laid over it.
    QWidget *m_content;
};
