import QtQuick

// A small spaced-out heading over a group of the skin.
Text {
    color: "#8e95c2"
    font.family: "DejaVu Sans"
    font.pixelSize: 11
    font.bold: true
    font.letterSpacing: 1.6
}
