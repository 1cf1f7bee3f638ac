/*
 * Builds the monitor strip at fixed positions: ten read-only text fields in two columns, three
 * read-only counters, two labels and two buttons, all parented to the band. showState copies a
 * PlayerState into these widgets. It changes only the fields whose text differs and sets only
 * SpinEdit2 and SpinEdit3. SpinEdit1, the labels and the buttons are public so other code can fill
 * them or connect to them.
 */
#include "monitor_band.h"

#include "state/player_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Only the two known states have text; any other value shows an empty field.
QString activityText(int index)
{
    switch (index) {
    case PlayerState::NotActive:
        return QStringLiteral("NOT ACTIVE");
    case PlayerState::Active:
        return QStringLiteral("ACTIVE");
    default:
        return QString();
    }
}

// The state is shown once a second; leaving unchanged fields alone keeps the
// window from repainting what did not change.
void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

void showValue(QSpinBox *box, int value)
{
    if (box->value() != value)
        box->setValue(value);
}

// Label and box are children of parent and are deleted with it. QSpinBox clamps to 0..99 by
// default, so without the wide range a preparation step of 103 would show as 99.
QSpinBox *counter(QWidget *parent, const QString &caption, int x, int y)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(x, y, 120, 22);
    auto *box = new QSpinBox(parent);
    box->setRange(-1000000, 1000000);
    box->setReadOnly(true);
    box->setGeometry(x + 125, y, 90, 24);
    return box;
}

} // namespace

MonitorBand::MonitorBand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monitorBand"));
    // y 768 puts the strip directly below a 768-pixel-high area, across the full 1280-pixel width.
    setGeometry(0, 768, 1280, 300);
    // A plain QWidget subclass paints the style sheet's background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#monitorBand { background: #20232e; } QLabel { color: #c8cbe0; }"));

    m_idroom = addField(QStringLiteral("id room"), 0, 0);
    m_room = addField(QStringLiteral("room"), 0, 1);
    m_port = addField(QStringLiteral("port"), 0, 2);
    m_channel = addField(QStringLiteral("channel"), 0, 3);
    m_ip = addField(QStringLiteral("ip"), 0, 4);
    m_players = addField(QStringLiteral("players"), 1, 0);
    m_status = addField(QStringLiteral("status"), 1, 1);
    m_user = addField(QStringLiteral("user"), 1, 2);
    m_jam = addField(QStringLiteral("jam"), 1, 3);
    m_durasi = addField(QStringLiteral("durasi"), 1, 4);

    SpinEdit1 = counter(this, QStringLiteral("song length"), 620, 10);
    SpinEdit2 = counter(this, QStringLiteral("perintah success"), 620, 40);
    SpinEdit3 = counter(this, QStringLiteral("timer prepare"), 620, 70);

    lbluser = new QLabel(this);
    lbluser->setGeometry(620, 110, 200, 22);
    lbljam = new QLabel(this);
    lbljam->setGeometry(620, 135, 200, 22);

    Button3 = new QPushButton(QStringLiteral("Song Request"), this);
    Button3->setGeometry(880, 200, 130, 34);
    Button4 = new QPushButton(QStringLiteral("Command"), this);
    Button4->setGeometry(1020, 200, 130, 34);
}

QLineEdit *MonitorBand::addField(const QString &caption, int column, int row)
{
    // Column 0 starts at x 10 and column 1 at x 310. Row r sits at y 10 + 30r, so rows 0 to 4 span
    // y 10 to 130.
    const int x = 10 + column * 300;
    const int y = 10 + row * 30;
    auto *label = new QLabel(caption, this);
    label->setGeometry(x, y, 80, 24);
    auto *field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setGeometry(x + 85, y, 200, 24);
    return field;
}

void MonitorBand::showState(const PlayerState &state)
{
    showText(m_idroom, QString::number(state.Sys_idroom));
    showText(m_room, state.Sys_Room);
    showText(m_port, QString::number(state.Sys_Port));
    showText(m_channel, state.Sys_Channel);
    showText(m_ip, state.SYS_IP);
    showText(m_players, activityText(state.Sys_Players));
    showText(m_status, activityText(state.Sys_Status));
    showText(m_user, state.Sys_User);
    showText(m_jam, state.Sys_Jam.toString(QStringLiteral("hh:mm:ss")));
    showText(m_durasi, QString::number(state.Sys_Durasi));
    showValue(SpinEdit2, state.perintahSucces);
    showValue(SpinEdit3, state.preparationTimer);
}
