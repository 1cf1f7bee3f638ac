import QtQuick

// The place of a native widget of the window that lies over the skin: only a quiet
// recessed panel, drawn a few pixels larger than the widget so that its rim shows.
Rectangle {
    property rect area
    property int rim: 3

    x: area.x - rim
    y: area.y - rim
    width: area.width + 2 * rim
    height: area.height + 2 * rim
    radius: 5
    color: "#0a0918"
    border.color: Qt.rgba(0.55, 0.6, 1, 0.22)
    border.width: 1
}
