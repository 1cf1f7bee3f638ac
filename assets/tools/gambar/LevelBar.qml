import QtQuick

// Ten segments, 10 to 100: a tap on one sets the level directly (`prefix` + value,
// as "VL70"); the segments up to the reported level are lit.
Row {
    id: bar

    property string prefix
    property string level // the reported value, as text
    property color accent: "#22d3ee"
    readonly property int levelValue: {
        const v = parseInt(level);
        return isNaN(v) ? 0 : v;
    }

    spacing: 4

    Repeater {
        model: 10
        SkinButton {
            required property int index
            readonly property int step: (index + 1) * 10
            width: (bar.width - 9 * bar.spacing) / 10
            height: bar.height
            radius: 4
            command: bar.prefix + step
            accent: bar.accent
            face: bar.levelValue >= step ? Qt.darker(bar.accent, 1.5 + (9 - index) * 0.12) : "#1b1e33"
            border.color: bar.levelValue >= step ? bar.accent : Qt.rgba(1, 1, 1, 0.1)
        }
    }
}
