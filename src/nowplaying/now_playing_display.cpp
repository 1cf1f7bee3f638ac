#include "now_playing_display.h"

#include "app/player_context.h"
#include "async/scope.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "elided_label.h"
#include "link/command_channel.h"
#include "link/progress_model.h"
#include "log/log_failures.h"
#include "log/task_failures.h"
#include "state/player_state.h"
#include "widgets/markup_list_widget.h"
#include "widgets/range_slider.h"
#include "widgets/touch_theme.h"

#include <QLabel>
#include <QSpinBox>
#include <limits>

namespace {

const QString noSong = QStringLiteral("No Song");

ElidedLabel *songLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new ElidedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setContentsMargins(4, 0, 4, 0);
    label->setFont(TouchTheme::font(14, true));
    label->setTextColor(TouchTheme::text());
    label->setText(noSong);
    return label;
}

} // namespace

NowPlayingDisplay::NowPlayingDisplay(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand,
                                     std::function<QCoro::Task<>(int)> playlistView)
    : pause([&context](int msecs) { return context.scope.sleep(msecs); }), m_context(context),
      m_playlistView(std::move(playlistView))
{
    ProgBar = new RangeSlider(skinArea);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setGeometry(40, 458, 722, 34);

    lblwmp = new QLabel(skinArea);
    lblwmp->setObjectName(QStringLiteral("lblwmp"));
    lblwmp->setGeometry(768, 466, 40, 20);
    lblwmp->setAlignment(Qt::AlignCenter);
    lblwmp->setTextFormat(Qt::PlainText);
    // Narrow enough that "100:00" still fits the 40-pixel panel.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    mono.setBold(true);
    lblwmp->setFont(mono);
    lblwmp->setStyleSheet(QStringLiteral("color: white;"));

    Lblnowplay = songLabel(skinArea, "Lblnowplay", {500, 27, 317, 20});
    lblnextsong = songLabel(skinArea, "lblnextsong", {935, 27, 211, 20});

    auto *caption = new QLabel(QStringLiteral("elapsed"), monitorBand);
    caption->setGeometry(620, 165, 120, 22);
    spnDurWmp = new QSpinBox(monitorBand);
    spnDurWmp->setObjectName(QStringLiteral("spnDurWmp"));
    spnDurWmp->setRange(0, std::numeric_limits<int>::max());
    spnDurWmp->setReadOnly(true);
    spnDurWmp->setGeometry(745, 165, 90, 24);

    ProgressModel &progress = m_context.progress;
    connect(&progress, &ProgressModel::changed, this, &NowPlayingDisplay::showProgress);
    connect(&progress.Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(ProgBar, &RangeSlider::sliderMoved, this, &NowPlayingDisplay::ProgBarChange);
    connect(ProgBar, &RangeSlider::sliderReleased, this, &NowPlayingDisplay::ProgBarMouseUp);
    showProgress();
}

void NowPlayingDisplay::setPlaylist(const MarkupListWidget *lvPlaylistnNew)
{
    m_playlist = lvPlaylistnNew;
}

void NowPlayingDisplay::showProgress()
{
    const ProgressModel &progress = m_context.progress;
    ProgBar->setLength(progress.length());
    // Only a moved position is passed on: setting it again after the length shrank
    // would pull the thumb to the new end, and the model keeps it where it was.
    if (ProgBar->position() != progress.position())
        ProgBar->setPosition(progress.position());
    lblwmp->setText(progress.elapsedText());
    spnDurWmp->setValue(progress.spnDurWmp());
}

void NowPlayingDisplay::setNowPlayingLabels(const QString &text)
{
    Lblnowplay->setText(text);
    lblnextsong->setText(text);
}

QCoro::Task<> NowPlayingDisplay::OnTextPlay(int Icontrol)
{
    if (Icontrol == 0) {
        setNowPlayingLabels(noSong);
        co_return;
    }
    co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("OntextPlay "), showSong(Icontrol));
}

QCoro::Task<> NowPlayingDisplay::showSong(int songId)
{
    DbResult song = co_await m_context.songs.call(calltext::SelectLaguView(songId));
    // An unknown song gives no row, and so " - ".
    QString judul;
    QString artis;
    if (song.next()) {
        judul = song.value(QStringLiteral("judul")).toString();
        artis = song.value(QStringLiteral("artis")).toString();
    }
    Lblnowplay->setText(judul + QStringLiteral(" - ") + artis);
    lblnextsong->setText(nextSongText());
}

QString NowPlayingDisplay::nextSongText() const
{
    if (!m_playlist || m_playlist->count() == 0)
        return noSong;
    QString text = m_playlist->text(0);
    if (text.startsWith(QLatin1String("<html>")))
        text.remove(0, 6);
    if (text.endsWith(QLatin1String("</html>")))
        text.chop(7);
    return text;
}

QCoro::Task<> NowPlayingDisplay::Timer1Timer()
{
    const auto running = m_ticking.tryStart();
    if (!running)
        co_return;
    co_await roomdeck::logTaskFailures(m_context.log, QStringLiteral("Timer1Timer "), tick());
}

QCoro::Task<> NowPlayingDisplay::tick()
{
    {
        PlayerState &state = m_context.state;
        ProgressModel &progress = m_context.progress;
        if (state.bacaDurasiwmp == 1) {
            // No trustworthy position: ask the player what plays and how far it is.
            co_await m_context.channel.Kirim(QStringLiteral("33#"));
            co_await m_playlistView(0);
            co_await pause(150);
            co_await OnTextPlay(state.onplay);
        }
        // The finger owns the position until it lets go: counting on under it would pull
        // the thumb away, and at the end of the track would take the song for finished
        // and make the release seek to the start.
        if (ProgBar->isSliderDown())
            co_return;
        // Widened so that a position at the largest length cannot overflow.
        progress.setPosition(int(qMin(qint64(progress.position()) + 1, qint64(progress.length()))));
        if (progress.position() > progress.length() - 1) {
            // Our own count reached the end of the song; the next tick asks the player.
            progress.resetToStart();
            state.bacaDurasiwmp = 1;
            OnTextPlay(0);
        }
        progress.setSpnDurWmp(progress.position());
    }
}

void NowPlayingDisplay::ProgBarChange(int position)
{
    // The model runs the change rule, and its change puts the thumb back if it refused.
    m_context.progress.setPosition(position);
}

void NowPlayingDisplay::ProgBarMouseUp()
{
    ProgressModel &progress = m_context.progress;
    if (progress.position() > progress.length() - 5)
        progress.setPosition(progress.length() - 5);
    if (m_context.state.onplay != 0)
        m_context.channel.Kirim(QStringLiteral("34#") + QString::number(progress.position()));
    else
        progress.resetToStart();
}
