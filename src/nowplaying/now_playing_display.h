#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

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
                      std::function<void(int urutan)> playlistView);

    // The room playlist whose first entry is the next song; null: no next song.
    void setPlaylist(const MarkupListWidget *lvPlaylistnNew);

    // Fills both labels for a song id; 0 shows "No Song" without asking the database.
    void OnTextPlay(int Icontrol);
    // Both labels show `text` ("No Song", "Pause").
    void setNowPlayingLabels(const QString &text);

    // One second of the progress clock.
    void Timer1Timer();
    // The guest's finger moved the slider to `position`.
    void ProgBarChange(int position);
    // The guest lifted the finger: seek the song, never into its last five seconds.
    void ProgBarMouseUp();

    // Blocking pause inside the tick; tests replace it.
    std::function<void(int msecs)> pause;

    RangeSlider *ProgBar;
    QLabel *lblwmp;
    ElidedLabel *Lblnowplay;
    ElidedLabel *lblnextsong;
    QSpinBox *spnDurWmp;

private:
    void showProgress();
    QString nextSongText() const;

    PlayerContext &m_context;
    std::function<void(int)> m_playlistView;
    QPointer<const MarkupListWidget> m_playlist;
};
