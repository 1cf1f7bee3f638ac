import QtQuick

// A translucent group panel over the background.
Rectangle {
    radius: 14
    color: Qt.rgba(0.07, 0.07, 0.17, 0.72)
    border.color: Qt.rgba(0.6, 0.65, 1, 0.12)
    border.width: 1
}
