#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

struct PlayerContext;
class SkinCommandActions;

// Turns every command string of the skin into its action: one table of exact,
// case-sensitive names in a fixed order, three two-letter prefix commands (key, music
// and microphone volume) tested between PlaylistPriority and VolumeUp, and the keyboard
// family; the names are those of skin/skin_contract.h. Unknown
// commands do nothing; a failure ends the command and is logged with "FSCommand ".
class SkinCommandDispatcher
{
public:
    SkinCommandDispatcher(PlayerContext &context, SkinCommandActions &actions);

    // The skin's command event; `args` is never read.
    void MainSkinNewFSCommand(const QString &command, const QString &args = QString());

    // The pause between steps of a command (Clear waits 50 ms); tests replace it.
    std::function<QCoro::Task<>(int)> pause;

private:
    struct Row
    {
        QString name;
        bool prefix; // compared on the first two characters only
        std::function<void(const QString &command)> run;
    };

    void buildTable();
    void add(const QString &name, std::function<void()> run);
    void addPrefix(const QString &prefix, const QString &code);
    void addKey(const QString &key, const QString &searchText, const QString &code);
    void dispatch(const QString &command);
    void send(const QString &code);
    QCoro::Task<> clearThenTell();
    void operatorCall(int kind);
    void changeVolume(int step);

    PlayerContext &m_context;
    SkinCommandActions &m_actions;
    std::vector<Row> m_rows;
};
