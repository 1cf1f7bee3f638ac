#pragma once

#include <QObject>
#include <QVector>

class QComboBox;
class QLineEdit;
class QWidget;
class MarkupListWidget;
struct CategoryRow;
struct PlayerContext;

// Song browsing: the search field, the category and genre lists, the search choices
// of the monitor band and the result list.
class SongBrowser : public QObject
{
    Q_OBJECT

public:
    // `skinArea` holds the widgets laid over the skin; `monitorBand` the two selectors.
    SongBrowser(PlayerContext &context, QWidget *skinArea, QWidget *monitorBand);

    // Fills the category list from the worker's rows: "ALL" first, in one update.
    void applyCategories(const QVector<CategoryRow> &rows);
    // The browsing part of the standby reset.
    void resetForStandby();
    // A list mode chosen from the skin: the category goes back to all.
    void setListMode(int cbModeIndex);

    QLineEdit *edtcari;
    MarkupListWidget *lvkategori;
    MarkupListWidget *lvgenre;
    MarkupListWidget *AdvSonglist;
    QComboBox *cbtitsing;
    QComboBox *cbMode;

private:
    PlayerContext &m_context;
};
