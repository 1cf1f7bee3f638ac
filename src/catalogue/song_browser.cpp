#include "song_browser.h"

#include "app/player_context.h"
#include "data/call_texts.h"
#include "data/db_channel.h"
#include "data/thread_data_cari.h"
#include "link/command_channel.h"
#include "list_markup.h"
#include "log/failure.h"
#include "log/log_failures.h"
#include "log/task_failures.h"
#include "search_call.h"
#include "skin/skin_contract.h"
#include "skin/skin_host.h"
#include "state/player_state.h"
#include "widgets/busy_look.h"
#include "widgets/markup_list_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The delayed search's tag, also for the failures of its pages.
const QString SearchTag = QStringLiteral("Timer Searching ");

// The skin's label of each category id; null for an id it has no label for.
QString categoryLabel(int id)
{
    static const char *const labels[] = {"ALL",      "INDONESIA",   "WESTERN", "MANDARIN", "DAERAH",
                                         "CHILDREN", "MALAYSIA",    "INDIA",   "JEPANG",   "KOREA",
                                         "ROHANI",   "HOUSE MUSIC", "EDM"};
    if (id < 0 || id >= int(std::size(labels)))
        return {};
    return QString::fromLatin1(labels[id]);
}

QFont pixelFont(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

SongBrowser::SongBrowser(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand)
    : m_context(context), m_secondChance(context.songs)
{
    edtcari = new QLineEdit(skinArea);
    edtcari->setObjectName(QStringLiteral("edtcari"));
    edtcari->setGeometry(215, 124, 522, 32);
    edtcari->setFrame(false);
    edtcari->setFont(pixelFont(29));
    edtcari->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; }"));
    connect(edtcari, &QLineEdit::textChanged, this, &SongBrowser::edtcariChange);

    AdvSonglist = new MarkupListWidget(skinArea);
    AdvSonglist->setObjectName(QStringLiteral("AdvSonglist"));
    AdvSonglist->setGeometry(33, 181, 778, 266);
    AdvSonglist->setFont(pixelFont(16));
    AdvSonglist->setRowHeight(35);
    AdvSonglist->setImageButtonVisible(true);
    AdvSonglist->setImageButtonWidth(38);
    AdvSonglist->setImageButtonGlyph(QStringLiteral("+"));
    connect(AdvSonglist, &MarkupListWidget::itemClicked, this, &SongBrowser::AdvSonglistItemClick);

    // On the strip between the search field and the list, right of the skin's column
    // titles, in the category list's amber.
    closeMatchesNote = new QLabel(QStringLiteral("Mungkin maksud Anda:"), skinArea);
    closeMatchesNote->setObjectName(QStringLiteral("closeMatchesNote"));
    closeMatchesNote->setGeometry(500, 158, 305, 22);
    closeMatchesNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    closeMatchesNote->setFont(pixelFont(15));
    closeMatchesNote->setStyleSheet(QStringLiteral("QLabel { color: #fbbf24; background: transparent; }"));
    closeMatchesNote->hide();

    lvkategori = new MarkupListWidget(skinArea);
    lvkategori->setObjectName(QStringLiteral("lvkategori"));
    lvkategori->setGeometry(145, 109, 185, 324);
    lvkategori->setFont(pixelFont(13));
    // A black drop-down with a thin frame, so that it stands apart from the results below.
    QPalette categoryPalette = lvkategori->palette();
    categoryPalette.setColor(QPalette::Base, Qt::black);
    categoryPalette.setColor(QPalette::AlternateBase, QColor(0x16, 0x14, 0x24));
    categoryPalette.setColor(QPalette::WindowText, QColor(0xfb, 0xbf, 0x24));
    lvkategori->setPalette(categoryPalette);
    lvkategori->setFrameStyle(QFrame::Box | QFrame::Plain);
    // "ALL" and the twelve categories fit without scrolling.
    lvkategori->setRowHeight(24);
    lvkategori->hide();
    connect(lvkategori, &MarkupListWidget::itemClicked, this, &SongBrowser::lvkategoriItemClick);

    lvgenre = new MarkupListWidget(skinArea);
    lvgenre->setObjectName(QStringLiteral("lvgenre"));
    lvgenre->setGeometry(145, 109, 185, 324);
    lvgenre->hide();

    cbtitsing = new QComboBox(monitorBand);
    cbtitsing->setObjectName(QStringLiteral("cbtitsing"));
    cbtitsing->addItems({QStringLiteral("Artis"), QStringLiteral("Judul")});
    cbtitsing->setGeometry(1000, 10, 120, 28);
    // Only the guest's own choice restarts the delay; the program's choices do it themselves.
    connect(cbtitsing, &QComboBox::activated, this, &SongBrowser::restartSearchDelay);

    cbMode = new QComboBox(monitorBand);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->addItems({QStringLiteral("Songlist"), QStringLiteral("Hits"), QStringLiteral("New"),
                      QStringLiteral("Popular"), QStringLiteral("HD")});
    cbMode->setGeometry(1130, 10, 120, 28);
    connect(cbMode, &QComboBox::activated, this, &SongBrowser::restartSearchDelay);

    tmrsearching.setInterval(SearchDelayMs);
    connect(&tmrsearching, &QTimer::timeout, this, [this] { tmrsearchingTimer(); });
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
    // Browsing starts over: a page still waiting is no longer wanted.
    ++m_searchRound;
    state.pSiGol = 0;
    state.pSiKat = 0;
    edtcari->clear();
    closeMatchesNote->hide();
    lvkategori->hide();
    lvgenre->hide();
    cbtitsing->setCurrentIndex(1);
    cbMode->setCurrentIndex(0);
}

void SongBrowser::setListMode(int cbModeIndex)
{
    cbMode->setCurrentIndex(cbModeIndex);
    keytime = 0;
    m_context.state.pSiGol = 0;
    m_context.skin.SetVariable(skinpath::CategoryLabel, QStringLiteral("ALL"));
    restartSearchDelay();
}

void SongBrowser::searchBy(int cbtitsingIndex)
{
    cbtitsing->setCurrentIndex(cbtitsingIndex);
    restartSearchDelay();
}

void SongBrowser::showCategories()
{
    // Empty only when the load at the standby reset failed (a loaded list holds "ALL"):
    // ask again, the rows fill the list shown meanwhile.
    if (lvkategori->count() == 0)
        m_context.worker.ExecSQLC(calltext::ViewKategori(), CategoriesSelector);
    lvkategori->show();
    lvkategori->raise();
}

void SongBrowser::clearSearchText()
{
    // Restarts the delay through the change of the text, so only when it held text.
    edtcari->clear();
}

void SongBrowser::typeIntoSearch(const QString &text)
{
    edtcari->setText(edtcari->text() + text);
}

void SongBrowser::backspaceSearch()
{
    QString text = edtcari->text();
    text.chop(1);
    edtcari->setText(text);
}

int SongBrowser::selectedSongId() const
{
    const int index = AdvSonglist->currentIndex();
    if (index < 0)
        throw roomdeck::Failure(QStringLiteral("No song selected"));
    return AdvSonglist->tag(index);
}

void SongBrowser::edtcariChange(const QString &text)
{
    // The field holds capitals only; the upper-cased text comes back here as a change
    // of its own.
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = edtcari->cursorPosition();
        edtcari->setText(upper);
        edtcari->setCursorPosition(qMin(cursor, int(upper.size())));
        return;
    }
    restartSearchDelay();
}

void SongBrowser::restartSearchDelay()
{
    ++m_searchRound;
    keytime = 0;
    if (!tmrsearching.isActive())
        tmrsearching.start();
}

QCoro::Task<> SongBrowser::tmrsearchingTimer()
{
    // A tick while the previous tick's page waits is skipped, so pages never overlap and
    // come back in the order they were asked for.
    const auto running = m_ticking.tryStart();
    if (!running)
        co_return;
    co_await roomdeck::logTaskFailures(m_context.log, SearchTag, tick());
}

QCoro::Task<> SongBrowser::tick()
{
    const int count = ++keytime;
    if (count == 2)
        co_await searchPage(0);
    if (count == 6) {
        // Stopped before the wait, so that a change made while the rest waits starts
        // the delay again.
        tmrsearching.stop();
        co_await searchPage(1);
    }
}

QCoro::Task<> SongBrowser::searchPage(int MYlimit)
{
    SearchRequest search;
    search.page = MYlimit;
    search.matchField = cbtitsing->currentIndex();
    search.category = m_context.state.pSiGol;
    search.genre = m_context.state.pSiKat;
    search.listMode = cbMode->currentIndex();
    search.keyword = edtcari->text();
    co_await CariProcedur(std::move(search));
}

QCoro::Task<> SongBrowser::CariProcedur(SearchRequest search)
{
    const QString call = searchcall::callText(search);
    const quint64 round = m_searchRound;
    // The first page empties the list as it is asked for: no older result stays to be
    // tapped while it loads.
    if (search.page == 0) {
        AdvSonglist->clear();
        closeMatchesNote->hide();
    }
    if (m_pagesWaiting++ == 0)
        showBusy(AdvSonglist, true);
    std::vector<Entry> entries;
    // A failed page or second chance tells the guest nothing (the list shows what came);
    // the log gets it under the search's tag.
    const bool complete =
        co_await roomdeck::logTaskFailures(m_context.log, SearchTag, readPage(call, &entries));
    bool closeMatches = false;
    if (search.page == 0 && complete && entries.empty() && round == m_searchRound &&
        !search.keyword.trimmed().isEmpty())
        closeMatches =
            co_await roomdeck::logTaskFailures(m_context.log, SearchTag, readCloseMatches(search, &entries));
    if (--m_pagesWaiting == 0)
        showBusy(AdvSonglist, false);
    // The search began anew meanwhile: its own pages fill the list.
    if (round != m_searchRound)
        co_return;
    showPage(entries, complete);
    if (search.page == 0)
        closeMatchesNote->setVisible(closeMatches && !entries.empty());
}

QCoro::Task<> SongBrowser::readCloseMatches(SearchRequest search, std::vector<Entry> *entries)
{
    const std::vector<SecondChance::Match> matches = co_await m_secondChance.ask(std::move(search));
    for (const SecondChance::Match &match : matches)
        entries->push_back({listmarkup::songEntry(match.judul, match.artis), match.idlagu});
}

QCoro::Task<> SongBrowser::readPage(QString call, std::vector<Entry> *entries)
{
    // Each page leaves the connection closed, also after a failure: the next database
    // action opens it again.
    DbResult page = co_await m_context.songs.callThenClose(std::move(call));
    while (page.next()) {
        const int idlagu = page.value(QStringLiteral("idlagu")).toInt();
        entries->push_back({listmarkup::songEntry(page.value(QStringLiteral("judul")).toString(),
                                                  page.value(QStringLiteral("artis")).toString()),
                            idlagu});
    }
}

void SongBrowser::showPage(const std::vector<Entry> &entries, bool complete)
{
    // Rows read before a failure stay; the list is drawn once either way.
    {
        const MarkupListWidget::Batch batch(*AdvSonglist);
        for (const Entry &entry : entries)
            AdvSonglist->addItem(entry.markup, entry.idlagu, QString::number(entry.idlagu));
    }
    if (complete && !entries.empty())
        AdvSonglist->setCurrentIndex(0);
}

void SongBrowser::lvkategoriItemClick(int itemindex)
{
    roomdeck::logFailures(m_context.log, QStringLiteral("LvKategori "), [&] {
        PlayerState &state = m_context.state;
        edtcari->clear();
        cbMode->setCurrentIndex(0);
        m_context.skin.SetVariable(skinpath::SongList, QStringLiteral("1"));
        state.pSiGol = lvkategori->tag(itemindex);
        const QString label = categoryLabel(state.pSiGol);
        if (!label.isNull())
            m_context.skin.SetVariable(skinpath::CategoryLabel, label);
        m_context.channel.Kirim(QStringLiteral("28#") + QString::number(state.pSiGol));
        lvkategori->hide();
        restartSearchDelay();
    });
}

void SongBrowser::AdvSonglistItemClick(int itemindex)
{
    Q_UNUSED(itemindex);
    // "play" acts on the song list from now on.
    m_context.state.pilihplay = 0;
}
