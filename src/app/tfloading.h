#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class MarqueeBar;
class Platform;
class Tfmodule;

// The first window: a small black "Loading....." strip whose one-second timer runs the
// start-up steps (clock synchronisation and the own address, then the player window).
// It stays the main window for the whole run; closing it ends the program. Once the
// player window is prepared it becomes a small "Monitoring........." indicator.
class Tfloading : public QWidget
{
    Q_OBJECT

public:
    // Builds the player window at the third tick; the loading window keeps it.
    using PlayerFactory = std::function<std::unique_ptr<QWidget>(Tfloading &)>;

    Tfloading(Tfmodule &module, Platform &platform, PlayerFactory createPlayer);
    ~Tfloading() override;

    // One tick of the start-up timer.
    void tmrloadingTimer();
    // Starts the clock synchronisation against the transactions server; not awaited.
    void unMAP();
    // The own address's lookup took longer than OwnAddressLimitMs: it is given up and
    // the address stays empty, as for a name that does not resolve.
    void ownAddressLookupExpired();
    static constexpr int OwnAddressLimitMs = 10000;
    // The small indicator form, taken when the player window is prepared.
    void showMonitoring();

    int iloading = 0;
    QString NamaPC;
    QString myip_address;

    QWidget *player() const { return m_player.get(); }
    bool startupTimerActive() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createPlayerWindow();
    void lookUpOwnAddress();

    Tfmodule &m_module;
    Platform &m_platform;
    PlayerFactory m_createPlayer;
    QLabel *Label1;
    QLabel *Label2;
    MarqueeBar *m_marquee;
    QTimer *tmrloading;
    bool m_shown = false;
    std::unique_ptr<QWidget> m_player;
    QFutureWatcher<QString> *m_ownAddress = nullptr; // the lookup still awaited
};
