#pragma once

#include "async/busy_flag.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class ElidedLabel;
class MarkupListWidget;
class QLabel;
class QSpinBox;
class QWidget;
class RangeSlider;
struct PlayerContext;

// What plays in the room and how far it has got: the progress slider `ProgBar` with
// the elapsed time `lblwmp`, and the labels of the song now playing and the next one.
// The progress model owns length and position; the slider only shows them and reports
// the guest's finger. The tick of the progress clock `Timer1` is handled here.
class NowPlayingDisplay : public QObject
{
    Q_OBJECT

public:
    // `skinArea` holds the widgets laid over the skin, `monitorBand` the elapsed
    // seconds. `playlistView` reloads the room playlist with entry `urutan` selected.
    NowPlayingDisplay(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand,
                      std::function<QCoro::Task<>(int urutan)> playlistView);

    // The room playlist whose first entry is the next song; null: no next song.
    void setPlaylist(const MarkupListWidget *lvPlaylistnNew);

    // Fills both labels for a song id; 0 shows "No Song" without asking the database.
    QCoro::Task<> OnTextPlay(int Icontrol);
    // Both labels show `text` ("No Song", "Pause").
    void setNowPlayingLabels(const QString &text);

    // One second of the progress clock. A tick that comes while the last one still
    // waits for the player is skipped, as it would be behind a busy window.
    QCoro::Task<> Timer1Timer();
    // The guest's finger moved the slider to `position`.
    void ProgBarChange(int position);
    // The guest lifted the finger: seek the song, never into its last five seconds.
    void ProgBarMouseUp();

    // The pause inside the tick; tests replace it.
    std::function<QCoro::Task<>(int msecs)> pause;

    RangeSlider *ProgBar;
    QLabel *lblwmp;
    ElidedLabel *Lblnowplay;
    ElidedLabel *lblnextsong;
    QSpinBox *spnDurWmp;

private:
    void showProgress();
    QCoro::Task<> tick();
    QCoro::Task<> showSong(int songId);
    QString nextSongText() const;

    PlayerContext &m_context;
    std::function<QCoro::Task<>(int)> m_playlistView;
    roomdeck::BusyFlag m_ticking;
    QPointer<const MarkupListWidget> m_playlist;
};
