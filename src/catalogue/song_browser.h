#pragma once

#include "async/busy_flag.h"
#include "second_chance.h"

#include <QObject>
#include <QTimer>
#include <QVector>
#include <qcoro/qcorotask.h>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class MarkupListWidget;
struct CategoryRow;
struct PlayerContext;

// Song browsing: the search field, the category and genre lists, the search choices
// of the monitor band, the result list and the delayed two-page search behind them.
// Every change of the text or of a choice rewinds the delay; its second tick asks for
// the first page, emptying the list at once, its sixth for the rest. While a page waits
// on the songs database the result list is dimmed and the delay's ticks start nothing; a
// page asked for before the search was begun anew never reaches the list. A first page
// that comes back empty gets a second chance: close matches of the typed text, under the
// line "Mungkin maksud Anda:".
class SongBrowser : public QObject
{
    Q_OBJECT

public:
    // The query worker's selector of the category list's rows.
    static constexpr int CategoriesSelector = 3;

    static constexpr int SearchDelayMs = 700;

    // `skinArea` holds the widgets laid over the skin; `monitorBand` the two selectors.
    SongBrowser(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand);

    // Fills the category list from the worker's rows: "ALL" first, in one update.
    void applyCategories(const QVector<CategoryRow> &rows);
    // The browsing part of the standby reset.
    void resetForStandby();

    // Skin commands.
    void setListMode(int cbModeIndex); // "songlist", "top", "popular": category back to all
    void searchBy(int cbtitsingIndex); // "tittle" 1, "singer" 0
    void showCategories();             // "category"
    void clearSearchText();            // "clear"
    void typeIntoSearch(const QString &text);
    void backspaceSearch();
    // Tag of the selected result; throws when nothing is selected.
    int selectedSongId() const;

    // keytime back to 0; a stopped delay starts, a running one keeps its rhythm. The
    // search begins anew: a page still waiting is dropped when it comes.
    void restartSearchDelay();
    // One tick of the search delay; a tick while its page still waits starts nothing.
    QCoro::Task<> tmrsearchingTimer();
    // One search page: page 0 the first 15 rows (the list emptied as they are asked for),
    // otherwise up to 700 more. A failure is logged and tells the guest nothing; the first
    // page ends with an empty list.
    QCoro::Task<> CariProcedur(SearchRequest search);

    // Taps.
    void lvkategoriItemClick(int itemindex);
    void AdvSonglistItemClick(int itemindex);

    QLineEdit *edtcari;
    MarkupListWidget *lvkategori;
    MarkupListWidget *lvgenre;
    MarkupListWidget *AdvSonglist;
    // "Mungkin maksud Anda:" above the list while it shows close matches.
    QLabel *closeMatchesNote;
    QComboBox *cbtitsing;
    QComboBox *cbMode;
    QTimer tmrsearching;
    qint32 keytime = 0;

private:
    struct Entry
    {
        QString markup;
        int idlagu;
    };

    void edtcariChange(const QString &text);
    QCoro::Task<> tick();
    QCoro::Task<> searchPage(int MYlimit);
    QCoro::Task<> readPage(QString call, std::vector<Entry> *entries);
    QCoro::Task<> readCloseMatches(SearchRequest search, std::vector<Entry> *entries);
    void showPage(const std::vector<Entry> &entries, bool complete);

    PlayerContext &m_context;
    SecondChance m_secondChance;
    roomdeck::BusyFlag m_ticking;
    // Counts the beginnings of a search; a page is shown only within the one it was asked in.
    quint64 m_searchRound = 0;
    // Pages asked for and not yet back: the list stays dimmed until the last is in.
    int m_pagesWaiting = 0;
};
