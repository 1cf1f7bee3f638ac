#include "song_browser.h"

#include "app/player_context.h"
#include "data/thread_data_cari.h"
#include "skin/skin_host.h"
#include "state/player_state.h"
#include "widgets/markup_list_widget.h"

#include <QComboBox>
#include <QLineEdit>

SongBrowser::SongBrowser(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand) : m_context(context)
{
    edtcari = new QLineEdit(skinArea);
    edtcari->setObjectName(QStringLiteral("edtcari"));
    edtcari->setGeometry(215, 124, 522, 32);
    edtcari->setFrame(false);
    edtcari->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; font-size: 29px; }"));

    AdvSonglist = new MarkupListWidget(skinArea);
    AdvSonglist->setObjectName(QStringLiteral("AdvSonglist"));
    AdvSonglist->setGeometry(33, 181, 778, 266);
    AdvSonglist->setRowHeight(35);
    AdvSonglist->setImageButtonVisible(true);
    AdvSonglist->setImageButtonWidth(38);
    AdvSonglist->setImageButtonGlyph(QStringLiteral("+"));

    lvkategori = new MarkupListWidget(skinArea);
    lvkategori->setObjectName(QStringLiteral("lvkategori"));
    lvkategori->setGeometry(145, 109, 185, 324);
    lvkategori->hide();

    lvgenre = new MarkupListWidget(skinArea);
    lvgenre->setObjectName(QStringLiteral("lvgenre"));
    lvgenre->setGeometry(145, 109, 185, 324);
    lvgenre->hide();

    cbtitsing = new QComboBox(monitorBand);
    cbtitsing->setObjectName(QStringLiteral("cbtitsing"));
    cbtitsing->addItems({QStringLiteral("Artis"), QStringLiteral("Judul")});
    cbtitsing->setGeometry(1000, 10, 120, 28);

    cbMode = new QComboBox(monitorBand);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->addItems({QStringLiteral("Songlist"), QStringLiteral("Hits"), QStringLiteral("New"),
                      QStringLiteral("Popular"), QStringLiteral("HD")});
    cbMode->setGeometry(1130, 10, 120, 28);
}

void SongBrowser::applyCategories(const QVector<CategoryRow> &rows)
{
    lvkategori->beginUpdate();
    lvkategori->clear();
    lvkategori->addItem(QStringLiteral("ALL"), 0);
    for (const CategoryRow &row : rows)
        lvkategori->addItem(QStringLiteral("<html>") + row.golongan + QStringLiteral("</html>"),
                            row.idgolongan);
    lvkategori->endUpdate();
}

void SongBrowser::resetForStandby()
{
    PlayerState &state = m_context.state;
    state.pSiGol = 0;
    state.pSiKat = 0;
    state.onPlaylistSelect = 0;
    state.onPlaylistSelect1 = 0;
    edtcari->clear();
    lvkategori->hide();
    lvgenre->hide();
    cbtitsing->setCurrentIndex(1);
    cbMode->setCurrentIndex(0);
}

void SongBrowser::setListMode(int cbModeIndex)
{
    cbMode->setCurrentIndex(cbModeIndex);
    m_context.state.pSiGol = 0;
    m_context.skin.SetVariable(QStringLiteral("_root.txt_kategori.text"), QStringLiteral("ALL"));
}
