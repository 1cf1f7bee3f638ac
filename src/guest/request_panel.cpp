/*
 * Builds the song request form as children of Panel_Request at fixed pixel positions and drives
 * one submission at a time. open resets every field and the m_sending flag; btsubmitrequestClick
 * gathers the trimmed fields through request(), refuses a form with no title, and posts a save
 * command to the query worker under StoreSelector. The worker's outcome comes back through
 * requestStored or requestFailed, which act only while m_sending is set and then clear it.
 */
#include "request_panel.h"

#include "app/player_context.h"
#include "data/call_texts.h"
#include "data/thread_data_cari.h"
#include "song_request.h"
#include "state/player_state.h"
#include "widgets/on_screen_keyboard.h"
#include "widgets/touch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

const QString sending = QStringLiteral("Sending your request…");
const QString thanks = QStringLiteral("Thank you! Your song request has been sent.");
const QString needTitle = QStringLiteral("Please write at least one song title.");
const QString notSent = QStringLiteral("Sorry, the request could not be sent. Please try again.");

} // namespace

RequestPanel::RequestPanel(PlayerContext &context, QWidget *skinArea) : m_context(context)
{
    Panel_Request = new QWidget(skinArea);
    Panel_Request->setObjectName(QStringLiteral("Panel_Request"));
    // Placed at the skin area's top left at a fixed 1280 by 768; every child below is positioned
    // in these pixels.
    Panel_Request->setGeometry(0, 0, 1280, 768);
    Panel_Request->setAttribute(Qt::WA_StyledBackground);
    Panel_Request->setStyleSheet(QStringLiteral(
        "#Panel_Request { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #161827, stop:1 "
        "#0d0e16); }"
        "QLabel { color: #c9cde8; font-size: 17px; font-weight: bold; }"
        "QLineEdit, QPlainTextEdit { color: white; background: #232638; border: 1px solid #3b4060;"
        " border-radius: 6px; font-size: 18px; padding: 0 6px; }"
        "QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid #37c8e8; }"));
    // Stays hidden until open is called.
    Panel_Request->hide();

    addLabel(QStringLiteral("Nama"), 215, 60);
    // The lengths the request table keeps, so nothing a guest types is refused later.
    edtNama = addField(365, 54, 683);
    edtNama->setMaxLength(100);
    addLabel(QStringLiteral("Email"), 215, 97);
    edtEmail = addField(365, 91, 340);
    edtEmail->setMaxLength(100);
    edtEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhPreferLowercase);
    addLabel(QStringLiteral("Telp"), 741, 99);
    edtTelp = addField(802, 91, 246);
    edtTelp->setMaxLength(30);
    // Only digits pass, so spaces, "+" or dashes in a phone number are refused as typed.
    edtTelp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtTelp));
    edtTelp->setInputMethodHints(Qt::ImhDigitsOnly);

    addLabel(QStringLiteral("Title Request"), 348, 172);
    addLabel(QStringLiteral("Artis Request"), 799, 172);
    for (int i = 0; i < SongRequest::Songs; ++i) {
        // Rows sit 37 px apart: the first title field at y 214, the fifth at 362; artist fields
        // sit 5 px higher.
        edtSong[i] = addField(i < 2 ? 231 : 230, 214 + 37 * i, 386);
        edtArtis[i] = addField(664, 209 + 37 * i, 380);
        edtSong[i]->setMaxLength(150);
        edtArtis[i]->setMaxLength(150);
    }

    pnlcommand = new QWidget(Panel_Request);
    pnlcommand->setGeometry(215, 146, 837, 263);
    Mguest = new QPlainTextEdit(pnlcommand);
    Mguest->setGeometry(0, 0, 837, 263);
    // The free-text area lies over the song rows (y 146 to 409) and shows only when open is called
    // with withCommand true.
    pnlcommand->hide();

    btcancelrequest = new TouchButton(QStringLiteral("Cancel"), Panel_Request);
    btcancelrequest->setGeometry(449, 421, 168, 49);
    btsubmitrequest = new TouchButton(QStringLiteral("Submit"), Panel_Request);
    btsubmitrequest->setGeometry(666, 421, 168, 49);
    btsubmitrequest->setTone(TouchButton::Tone::Accent);
    QObject::connect(btcancelrequest, &TouchButton::clicked, this, &RequestPanel::btcancelrequestClick);
    QObject::connect(btsubmitrequest, &TouchButton::clicked, this, &RequestPanel::btsubmitrequestClick);

    m_message = new QLabel(Panel_Request);
    m_message->setGeometry(215, 478, 837, 40);
    m_message->setAlignment(Qt::AlignCenter);

    keyboard = new OnScreenKeyboard(Panel_Request);
    keyboard->setGeometry(184, 533, 864, 245);
}

QLineEdit *RequestPanel::addField(int x, int y, int width)
{
    auto *field = new QLineEdit(Panel_Request);
    // Every field is 31 px high; only position and width vary.
    field->setGeometry(x, y, width, 31);
    return field;
}

void RequestPanel::addLabel(const QString &text, int x, int y)
{
    auto *label = new QLabel(text, Panel_Request);
    label->move(x, y);
    label->adjustSize();
}

void RequestPanel::say(const QString &text)
{
    m_message->setText(text);
}

QString RequestPanel::message() const
{
    return m_message->text();
}

void RequestPanel::open(bool withCommand)
{
    Panel_Request->show();
    Panel_Request->raise();
    pnlcommand->setVisible(withCommand);
    edtNama->clear();
    edtEmail->clear();
    edtTelp->clear();
    for (QLineEdit *field : edtSong)
        field->clear();
    for (QLineEdit *field : edtArtis)
        field->clear();
    Mguest->clear();
    say(QString());
    // Reset here, so an outcome of a submission made before reopening is ignored by requestStored
    // and requestFailed.
    m_sending = false;
    edtNama->setFocus();
}

void RequestPanel::btcancelrequestClick()
{
    Panel_Request->hide();
}

SongRequest RequestPanel::request() const
{
    SongRequest out;
    // The room comes from the player state, not from the form.
    out.room = m_context.state.Sys_Room;
    out.nama = edtNama->text().trimmed();
    out.email = edtEmail->text().trimmed();
    out.telp = edtTelp->text().trimmed();
    for (int i = 0; i < SongRequest::Songs; ++i) {
        out.judul[i] = edtSong[i]->text().trimmed();
        out.artis[i] = edtArtis[i]->text().trimmed();
    }
    return out;
}

void RequestPanel::btsubmitrequestClick()
{
    if (m_sending)
        return; // one request in flight at a time; a double tap stores it once
    const SongRequest wish = request();
    // hasTitle checks only titles, so artists given without any title are refused with needTitle.
    if (!wish.hasTitle()) {
        say(needTitle);
        return;
    }
    m_sending = true;
    say(sending);
    // All five titles and artists go in field order, blanks included; the worker echoes
    // StoreSelector in commandDone or commandFailed.
    m_context.worker.ExecSQLTransaksi(
        calltext::SaveSongRequest(wish.room, wish.nama, wish.email, wish.telp,
                                  QStringList(std::begin(wish.judul), std::end(wish.judul)),
                                  QStringList(std::begin(wish.artis), std::end(wish.artis))),
        StoreSelector);
}

void RequestPanel::requestStored()
{
    // An outcome with nothing in flight, such as one arriving after open reset the flag, changes
    // nothing.
    if (!m_sending)
        return;
    m_sending = false;
    say(thanks);
    // A short thank-you, then the skin again.
    QTimer::singleShot(closeDelayMs, Panel_Request, &QWidget::hide);
}

void RequestPanel::requestFailed()
{
    if (!m_sending)
        return;
    m_sending = false;
    say(notSent); // the entries stay so the guest can try again
}
