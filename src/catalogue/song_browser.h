#pragma once

#include "data/db_query.h"

#include <QObject>
#include <QTimer>
#include <QVector>

class QComboBox;
class QLineEdit;
class QWidget;
class MarkupListWidget;
struct CategoryRow;
struct PlayerContext;

// Song browsing: the search field, the category and genre lists, the search choices
// of the monitor band, the result list and the delayed two-page search behind them.
// Every change of the text or of a choice rewinds the delay; its second tick asks for
// the first page, its sixth for the rest.
class SongBrowser : public QObject
{
    Q_OBJECT

public:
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

    // keytime back to 0; a stopped delay starts, a running one keeps its rhythm.
    void restartSearchDelay();
    // One tick of the search delay.
    void tmrsearchingTimer();
    // One search page: `MYlimit` 0 the first 15 rows (the list emptied first), otherwise
    // up to 700 more. A failure ends it silently.
    void CariProcedur(int MYlimit, int TiSing, int siGol, int siKat, int siMod, const QString &keyword);

    // Taps.
    void lvkategoriItemClick(int itemindex);
    void AdvSonglistItemClick(int itemindex);

    QLineEdit *edtcari;
    MarkupListWidget *lvkategori;
    MarkupListWidget *lvgenre;
    MarkupListWidget *AdvSonglist;
    QComboBox *cbtitsing;
    QComboBox *cbMode;
    QTimer tmrsearching;
    qint32 keytime = 0;

private:
    void edtcariChange(const QString &text);
    void searchPage(int MYlimit);

    PlayerContext &m_context;
    DbQuery AdoSpFlast;
};
