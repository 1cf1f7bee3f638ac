#include "tfplayer.h"

#include "app/platform.h"
#include "app/player_context.h"
#include "catalogue/room_playlist.h"
#include "catalogue/song_browser.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "data/tfmodule.h"
#include "data/thread_data_cari.h"
#include "guest/request_panel.h"
#include "link/command_channel.h"
#include "link/player_link.h"
#include "log/activity_log.h"
#include "log/failure.h"
#include "log/log_failures.h"
#include "monitor_band.h"
#include "nowplaying/now_playing_display.h"
#include "ordering/guest_messages.h"
#include "ordering/message_dialog.h"
#include "ordering/order_panel.h"
#include "room/pairing.h"
#include "room/room_status.h"
#include "room/standby_screen.h"
#include "room/tablet_address.h"
#include "skin/skin_command_dispatcher.h"
#include "skin/skin_contract.h"
#include "skin/skin_host.h"
#include "tfloading.h"
#include "tfrm_error.h"
#include "widgets/busy_overlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>

namespace {

constexpr int GuestWidth = 1280;
constexpr int GuestHeight = 768;
constexpr int MonitorHeight = 1068;

} // namespace

Tfplayer::Tfplayer(Tfmodule &fmodule, roomdeck::ActivityLog &log, Platform &platform, Tfloading *loading)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), progress(state),
      preparation(state, *this, log), m_fmodule(fmodule), m_log(log), m_loading(loading)
{
    // From here on every line reaches the disk as it is added.
    m_log.open(m_fmodule.PullPath);
    setWindowTitle(QStringLiteral("player"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Tfplayer { background: black; }"));
    setFixedSize(GuestWidth, GuestHeight);

    m_content = new QWidget(this);
    m_content->setGeometry(0, 0, GuestWidth, MonitorHeight);
    MainSkinNew = new roomdeck::SkinHost(m_content);
    MainSkinNew->setGeometry(0, 0, GuestWidth, GuestHeight);
    monitor = new MonitorBand(m_content);

    FThread = std::make_unique<ThreadDataCari>(fmodule, log);
    link = std::make_unique<PlayerLink>(scope);
    songsDb = std::make_unique<DbChannel>(fmodule.AdoConn, scope, "db-songs");
    authenDb = std::make_unique<DbChannel>(fmodule.AdoAuthen, scope, "db-authen");
    transactionsDb = std::make_unique<DbChannel>(fmodule.ADOTransaksi, scope, "db-transaksi");
    channel = std::make_unique<CommandChannel>(state, progress, *this, log, *link);
    context = std::make_unique<PlayerContext>(PlayerContext{fmodule, log, platform, state, *MainSkinNew,
                                                            *channel, *FThread, progress, scope, *songsDb,
                                                            *authenDb, *transactionsDb});

    songBrowser = std::make_unique<SongBrowser>(*context, m_content, monitor);
    playlist = std::make_unique<RoomPlaylist>(*context, m_content, *songBrowser->AdvSonglist,
                                              [this](int songId) { return OnTextPlay(songId); });
    nowPlaying = std::make_unique<NowPlayingDisplay>(*context, m_content, monitor,
                                                     [this](int urutan) { return PlaylistView(urutan); });
    nowPlaying->setPlaylist(playlist->lvPlaylistnNew);
    orderPanel = std::make_unique<OrderPanel>(*context, m_content, monitor);
    requestPanel = std::make_unique<RequestPanel>(*context, m_content);
    standby = std::make_unique<StandbyScreen>(*context, m_content);
    roomStatus = std::make_unique<RoomStatus>(*context, *standby, *this, m_content);
    pairing = std::make_unique<Pairing>(*context, *standby, *roomStatus, *this);

    // The overlay lies outside the content so that it still draws while input is refused.
    AdvPanel1 = new BusyOverlay(this);
    AdvPanel1->setGeometry(485, 260, 344, 223);

    dispatcher = std::make_unique<SkinCommandDispatcher>(*context, *this);
    connect(MainSkinNew, &roomdeck::SkinHost::fsCommand, this,
            [this](const QString &command, const QString &args) {
                dispatcher->MainSkinNewFSCommand(command, args);
            });

    applyWorkerResults();
    FormCreate();
    preparation.TimerPreparation.start();
}

Tfplayer::~Tfplayer()
{
    Kirim(QStringLiteral("GI#"));
    FThread->requestStop();
    QApplication::quit();
    shutDownChannels();
    m_log.save(m_fmodule.PullPath);
}

void Tfplayer::shutDownChannels()
{
    using namespace std::chrono;
    // The goodbyes already posted still go out, but none of them may hold the end
    // longer than this, however silent the player; the last one gets a moment of its own.
    const auto goodbyes = steady_clock::now() + milliseconds(300);
    link->endBy(goodbyes);
    link->finish();
    if (!link->join(steady_clock::now() + milliseconds(1700))) {
        link->stop();
        link->join(steady_clock::time_point::max());
    }
    // Nothing resumes on this window any more: waits still pending end at once.
    scope.close();
    FThread->requestStop();
    for (DbChannel *db : {songsDb.get(), authenDb.get(), transactionsDb.get()})
        db->stop();
    // A stop cuts every statement short, but a connection being opened runs to the
    // driver's own limit (15 s) and cannot be cut. The program does not wait for it:
    // the log is saved and the process ends without destroying what that thread uses.
    const auto bound = steady_clock::now() + milliseconds(1000);
    QStringList stuck;
    if (!FThread->waitStopped(1000))
        stuck << QStringLiteral("query worker");
    const std::pair<DbChannel *, QString> channels[] = {
        {songsDb.get(), QStringLiteral("songs")},
        {authenDb.get(), QStringLiteral("authentification")},
        {transactionsDb.get(), QStringLiteral("transactions")}};
    for (const auto &[db, name] : channels)
        if (!db->join(bound))
            stuck << name;
    if (!stuck.isEmpty()) {
        m_log.AddLogLine(QStringLiteral("Shutdown "),
                         QStringLiteral("still opening a database connection, not waited for: ") +
                             stuck.join(QStringLiteral(", ")));
        m_log.save(m_fmodule.PullPath);
        // Not an orderly end: whoever runs the program sees so.
        std::_Exit(EXIT_FAILURE);
    }
    FThread.reset();
    songsDb.reset();
    authenDb.reset();
    transactionsDb.reset();
    // Answers that came back meanwhile resume their handlers, which unwind at once.
    QCoreApplication::sendPostedEvents();
}

void Tfplayer::FormCreate()
{
    state.pilihplay = 0;
    orderPanel->PanelOrder->hide();
    requestPanel->Panel_Request->hide();
    state.kondisi = QStringLiteral("0");
    m_log.AddLogLine(QStringLiteral("Form Create"));

    roomdeck::logFailures(m_log, QStringLiteral("Form Create "), [this] {
        QString error;
        if (!AdvPanel1->setPicture(m_fmodule.SkinPath + QStringLiteral("loading.gif"), &error))
            throw roomdeck::Failure(error);
        for (QWidget *panel : {standby->pnlStanby, orderPanel->PanelOrder, requestPanel->Panel_Request})
            panel->setGeometry(0, 0, GuestWidth, GuestHeight);
        setFixedSize(GuestWidth, m_fmodule.monitor == 1 ? MonitorHeight : GuestHeight);
        const QString skinError = MainSkinNew->load(m_fmodule.SkinPath + QStringLiteral("main.qml"));
        if (!skinError.isEmpty())
            throw roomdeck::Failure(skinError);
        lockWindow();
    });
}

void Tfplayer::applyWorkerResults()
{
    connect(FThread.get(), &ThreadDataCari::categoriesReady, this,
            [this](int selector, const QVector<CategoryRow> &rows) {
                if (selector == SongBrowser::CategoriesSelector)
                    songBrowser->applyCategories(rows);
            });
    connect(FThread.get(), &ThreadDataCari::commandDone, this, [this](int selector) {
        if (selector == 1)
            MainSkinNew->SetVariable(skinpath::CallIndicator, QStringLiteral("1"));
        else if (selector == RequestPanel::StoreSelector)
            requestPanel->requestStored();
    });
    connect(FThread.get(), &ThreadDataCari::commandFailed, this, [this](int selector) {
        // The worker has logged what failed; the guest who called learns that nobody was.
        if (selector == 1)
            MessageDialog::open(this, guestmessage::OperatorCallFailed);
        else if (selector == RequestPanel::StoreSelector)
            requestPanel->requestFailed();
    });
    connect(monitor->Button3, &QPushButton::clicked, this, [this] { requestPanel->open(false); });
    connect(monitor->Button4, &QPushButton::clicked, this, [this] { requestPanel->open(true); });
}

bool Tfplayer::isLocked() const
{
    return AdvPanel1->isVisibleTo(this) && !m_content->isEnabled();
}

void Tfplayer::lockWindow()
{
    AdvPanel1->show();
    AdvPanel1->raise();
    m_content->setEnabled(false);
}

void Tfplayer::unlockWindow()
{
    AdvPanel1->hide();
    m_content->setEnabled(true);
}

QCoro::Task<> Tfplayer::standbyReset()
{
    FThread->ExecSQLC(calltext::ViewKategori(), SongBrowser::CategoriesSelector);
    state.perintahSucces = 1;
    if (m_loading)
        m_loading->showMonitoring();
    monitor->lbluser->setText(QStringLiteral("KestRel"));
    monitor->lbljam->setText(QStringLiteral("00:00"));
    songBrowser->resetForStandby();
    playlist->resetForStandby();
    state.bpause = false;
    MainSkinNew->SetVariable(skinpath::TitleOrArtist, QStringLiteral("0"));
    state.preparationTimer = 0;
    state.bacaDurasiwmp = 0;
    standby->resetForStandby();
    preparation.unlock();
    showCounters();
    // The menu may wait long on its server; START works from here on, so the tick does
    // not wait for it: a pairing's hand-over would be held behind it.
    loadMenuInBackground();
    co_return;
}

QCoro::Task<> Tfplayer::loadMenuInBackground()
{
    co_await pause(250);
    co_await orderPanel->loadCategories();
}

void Tfplayer::showMusicVolume(const QString &text)
{
    MainSkinNew->SetVariable(skinpath::MusicVolume, text);
}

void Tfplayer::showMicVolume(const QString &text)
{
    MainSkinNew->SetVariable(skinpath::MicVolume, text);
}

void Tfplayer::showKey(const QString &text)
{
    MainSkinNew->SetVariable(skinpath::Key, text);
}

void Tfplayer::startReconnectLoop()
{
    preparation.enterReconnectLoop();
}

void Tfplayer::showLinkError()
{
    // A window of its own, so that it takes input while the player window refuses it.
    auto *dialog = new TFrmError(nullptr);
    dialog->move(geometry().center() - dialog->rect().center());
    connect(dialog, &TFrmError::cancelCommand, this, [this] { m_content->setEnabled(true); });
    connect(dialog, &TFrmError::tryAgain, this, [this] { preparation.enterReconnectLoop(); });
    m_content->setEnabled(false);
    dialog->show();
}

QCoro::Task<> Tfplayer::PlaylistView(int urutan)
{
    return playlist->PlaylistView(urutan);
}

QCoro::Task<> Tfplayer::OnTextPlay(int songId)
{
    return nowPlaying->OnTextPlay(songId);
}

void Tfplayer::setNowPlayingLabels(const QString &text)
{
    nowPlaying->setNowPlayingLabels(text);
}

void Tfplayer::showSongLength(int seconds)
{
    monitor->SpinEdit1->setValue(seconds);
}

QCoro::Task<> Tfplayer::Kirim(QString siPesan)
{
    return channel->Kirim(std::move(siPesan));
}

void Tfplayer::stopProgressClock()
{
    progress.stopClock();
}

void Tfplayer::showCounters()
{
    monitor->showState(state);
}

QCoro::Task<> Tfplayer::pause(int msecs)
{
    return scope.sleep(msecs);
}

bool Tfplayer::isLoadingShown() const
{
    return AdvPanel1->isVisibleTo(this);
}

void Tfplayer::enterPreparation(int step)
{
    preparation.enter(step);
}

QString Tfplayer::myip_address() const
{
    return tabletAddress(link->lastLocalAddress(), context->platform.interfaceIPv4Addresses(),
                         m_loading ? m_loading->myip_address : m_myipAddress);
}

void Tfplayer::endProgram()
{
    // The close sends goodbye to the player, stops the worker and ends the event loop;
    // the destruction that follows saves the log.
    close();
}

void Tfplayer::returnToStandby()
{
    pairing->logout();
}

void Tfplayer::closeSteps()
{
    link->endBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(1500));
    Kirim(QStringLiteral("GI#"));
    FThread->requestStop();
    QApplication::quit();
}

void Tfplayer::closeEvent(QCloseEvent *event)
{
    // The close request and the close run the same steps; a close is never refused.
    closeSteps();
    closeSteps();
    event->accept();
}
