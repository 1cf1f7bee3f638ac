import QtQuick

// One touch button of the skin. A tap raises `command` through the fsCommand signal
// of the skin's root (found up the parent chain), with empty arguments.
Rectangle {
    id: button

    property string command
    property string glyph       // large symbol, optional
    property string label       // caption under the glyph, or alone
    property color accent: "#22d3ee"
    property color face: "#262b47"
    property bool active: false // lit, for a choice the skin shows as current
    property int labelSize: 14
    property int glyphSize: 22

    signal tapped

    radius: 8
    border.width: active ? 2 : 1
    border.color: active ? accent : Qt.rgba(1, 1, 1, 0.12)
    gradient: Gradient {
        GradientStop {
            position: 0
            color: touch.pressed ? Qt.lighter(button.accent, 1.15) : button.active ? Qt.darker(button.accent, 1.7) : Qt.lighter(button.face, 1.25)
        }
        GradientStop {
            position: 1
            color: touch.pressed ? Qt.darker(button.accent, 1.2) : button.active ? Qt.darker(button.accent, 2.6) : button.face
        }
    }
    scale: touch.pressed ? 0.94 : 1
    Behavior on scale { NumberAnimation { duration: 70 } }

    // A thin highlight along the top edge gives the face some depth.
    Rectangle {
        x: 6; y: 1; width: parent.width - 12; height: 1
        color: Qt.rgba(1, 1, 1, touch.pressed ? 0.35 : 0.16)
    }

    Column {
        anchors.centerIn: parent
        spacing: 0
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: button.glyph !== ""
            text: button.glyph
            color: touch.pressed ? "#0b0d1a" : button.active ? "white" : button.accent
            font.family: "DejaVu Sans"
            font.pixelSize: button.glyphSize
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: button.label !== ""
            text: button.label
            color: touch.pressed ? "#0b0d1a" : "#e8ebff"
            font.family: "DejaVu Sans"
            font.pixelSize: button.labelSize
            font.bold: true
            font.letterSpacing: button.labelSize < 13 ? 1 : 0.5
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: {
            button.tapped();
            let skin = button.parent;
            while (skin && typeof skin.fsCommand !== "function")
                skin = skin.parent;
            if (skin)
                skin.fsCommand(button.command, "");
        }
    }
}
