import QtQuick

// A soft round glow for the background: rings of falling opacity.
Item {
    id: glow
    property color tint: "#e64bd0"
    property real strength: 0.05

    Repeater {
        model: 8
        Rectangle {
            required property int index
            readonly property real inset: index * glow.width / 18
            x: inset
            y: inset
            width: glow.width - 2 * inset
            height: width
            radius: width / 2
            color: glow.tint
            opacity: glow.strength
        }
    }
}
