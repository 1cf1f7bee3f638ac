#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class OnScreenKeyboard;
class TouchButton;
struct PlayerContext;
struct SongRequest;

// The song request form over the skin: a guest's name and contact and up to five
// wished-for songs. "Submit" stores the request through the query worker.
class RequestPanel : public QObject
{
    Q_OBJECT

public:
    // Selector of the worker's command request that stores a song request.
    static constexpr int StoreSelector = 2;

    RequestPanel(PlayerContext &context, QWidget *skinArea);

    // Opens the panel with every field cleared; `withCommand` shows the free-text area.
    void open(bool withCommand = false);
    void btcancelrequestClick();
    void btsubmitrequestClick();

    // The worker's outcome of a submission.
    void requestStored();
    void requestFailed();

    SongRequest request() const;
    // How long the thank-you shows before the panel closes.
    int closeDelayMs = 2500;
    QString message() const;

    QWidget *Panel_Request;
    QLineEdit *edtNama;
    QLineEdit *edtEmail;
    QLineEdit *edtTelp;
    QLineEdit *edtSong[5];
    QLineEdit *edtArtis[5];
    QWidget *pnlcommand;
    QPlainTextEdit *Mguest;
    TouchButton *btsubmitrequest;
    TouchButton *btcancelrequest;
    OnScreenKeyboard *keyboard;

private:
    QLineEdit *addField(int x, int y, int width);
    void addLabel(const QString &text, int x, int y);
    void say(const QString &text);

    PlayerContext &m_context;
    QLabel *m_message;
    bool m_sending = false;
};
