import QtQuick

// A number the player reports (volume, key), in a small lit box. `text` is what the
// program writes through SetVariable.
Rectangle {
    property alias text: value.text
    property color accent: "#22d3ee"

    radius: 6
    color: "#0a0918"
    border.color: Qt.darker(accent, 1.8)
    border.width: 1

    Text {
        id: value
        anchors.centerIn: parent
        color: parent.accent
        font.family: "DejaVu Sans Mono"
        font.pixelSize: 22
        font.bold: true
    }
    // until the player has reported a value
    Text {
        anchors.centerIn: parent
        visible: value.text === ""
        text: "· · ·"
        color: Qt.darker(parent.accent, 1.6)
        font.pixelSize: 14
        font.bold: true
    }
}
