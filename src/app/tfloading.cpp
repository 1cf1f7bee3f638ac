/*
 * Shows the start-up strip and drives start-up from a one-second timer. The second tick starts the
 * clock synchronisation and the own-address lookup; the third stops the timer and builds the
 * player window through the factory. The lookup runs through a QFutureWatcher tracked by
 * m_ownAddress. Both its finish handler and the expiry check that pointer, so whichever comes
 * first wins and the other does nothing.
 */
#include "tfloading.h"

#include "data/tfmodule.h"
#include "platform.h"
#include "widgets/marquee_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

Tfloading::Tfloading(Tfmodule &module, Platform &platform, PlayerFactory createPlayer)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_module(module), m_platform(platform),
      m_createPlayer(std::move(createPlayer))
{
    setWindowTitle(QStringLiteral("loading"));
    setFixedSize(453, 101);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);

    Label1 = new QLabel(QStringLiteral("Monitoring........."), this);
    Label1->setGeometry(8, 8, 160, 16);
    Label1->hide();

    Label2 = new QLabel(QStringLiteral("Loading....."), this);
    Label2->setGeometry(24, 27, 160, 20);
    Label2->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 15px;"));

    m_marquee = new MarqueeBar(this);
    m_marquee->setGeometry(24, 51, 400, 20);
    m_marquee->start();

    // Centred on the primary screen; without one the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    tmrloading = new QTimer(this);
    tmrloading->setInterval(1000);
    connect(tmrloading, &QTimer::timeout, this, &Tfloading::tmrloadingTimer);
    tmrloading->start();
}

Tfloading::~Tfloading() = default;

bool Tfloading::startupTimerActive() const
{
    return tmrloading && tmrloading->isActive();
}

void Tfloading::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The computer name is read on the first show only; it decides the player window's flags at
    // the third tick.
    if (!m_shown) {
        m_shown = true;
        NamaPC = m_platform.computerName();
    }
}

void Tfloading::tmrloadingTimer()
{
    ++iloading;
    // The first tick, after one second, does nothing; the steps run at about two and three
    // seconds.
    if (iloading == 2) {
        unMAP();
        lookUpOwnAddress();
    } else if (iloading == 3) {
        createPlayerWindow();
    }
}

void Tfloading::lookUpOwnAddress()
{
    // The lookup may wait on a DNS server: the window takes its result when it comes,
    // within the limit, and never waits for it.
    const QFuture<QString> address = m_platform.hostIPv4Address();
    if (address.isFinished()) {
        // A future that finished without a result leaves the address empty.
        myip_address = address.resultCount() > 0 ? address.result() : QString();
        return;
    }
    auto *watcher = new QFutureWatcher<QString>(this);
    m_ownAddress = watcher;
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        // A watcher given up by the expiry may still report before its deferred deletion; this
        // check ignores it.
        if (watcher != m_ownAddress)
            return;
        if (watcher->future().resultCount() > 0)
            myip_address = watcher->result();
        m_ownAddress = nullptr;
        watcher->deleteLater();
    });
    // The limit's timer goes with the watcher.
    QTimer::singleShot(OwnAddressLimitMs, watcher, [this] { ownAddressLookupExpired(); });
    watcher->setFuture(address);
}

void Tfloading::ownAddressLookupExpired()
{
    if (!m_ownAddress)
        return;
    m_ownAddress->deleteLater();
    m_ownAddress = nullptr;
}

void Tfloading::createPlayerWindow()
{
    // No later tick may arrive, whatever the player window's creation does.
    tmrloading->stop();
    // Deferred deletion, because this runs inside the timer's own timeout; startupTimerActive
    // reports false from here on.
    tmrloading->deleteLater();
    tmrloading = nullptr;

    m_player = m_createPlayer(*this);
    // A null player leaves only this window; the timer is already gone, so nothing retries.
    if (!m_player)
        return;
    // The one workstation where the player window is an ordinary, movable window.
    if (NamaPC == QLatin1String("KESTREL")) {
        m_player->setWindowFlags(Qt::Window);
        m_player->setMinimumSize(0, 0);
        m_player->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    m_player->show();
}

void Tfloading::unMAP()
{
    m_platform.startClockSync(m_module.ServerTransaksi);
}

void Tfloading::showMonitoring()
{
    m_marquee->stop();
    m_marquee->hide();
    Label2->hide();
    move(880, 568);
    Label1->show();
}

void Tfloading::closeEvent(QCloseEvent *event)
{
    // The close request and the close each synchronise the clock once.
    unMAP();
    unMAP();
    event->accept();
    // This window stays the main window, so closing it ends the event loop.
    QApplication::quit();
}
