import QtQuick

// The on-screen keyboard of the song search: letters, digits and symbols, space and
// backspace. Each key raises its own command; letters are shown as capitals because
// the search field holds capitals.
Item {
    id: keyboard

    // Twelve columns; "space" spans seven.
    readonly property var rows: [
        ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "!", "@"],
        ["q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "#", "%"],
        ["a", "s", "d", "f", "g", "h", "j", "k", "l", "$", "&", "*"],
        ["z", "x", "c", "v", "b", "n", "m", "(", ")", ".", ",", "backspace"],
        ["-", "'", "^", ":", ";", "space"]
    ]
    readonly property int gap: 6
    readonly property real unit: (width - 11 * gap) / 12
    readonly property real rowHeight: (height - 4 * gap) / 5

    function isLetter(key) {
        return key.length === 1 && key >= "a" && key <= "z";
    }
    function isDigit(key) {
        return key.length === 1 && key >= "0" && key <= "9";
    }

    Column {
        spacing: keyboard.gap
        Repeater {
            model: keyboard.rows
            Row {
                required property var modelData
                spacing: keyboard.gap
                Repeater {
                    model: parent.modelData
                    SkinButton {
                        required property string modelData
                        readonly property int span: modelData === "space" ? 7 : 1
                        width: keyboard.unit * span + keyboard.gap * (span - 1)
                        height: keyboard.rowHeight
                        radius: 7
                        command: modelData
                        label: modelData === "space" ? "SPACE" : modelData === "backspace" ? "" : modelData.toUpperCase()
                        glyph: modelData === "backspace" ? "⌫" : ""
                        labelSize: modelData === "space" ? 14 : 20
                        accent: modelData === "backspace" ? "#ff5d8f" : "#22d3ee"
                        face: keyboard.isLetter(modelData) ? "#272c4a" : keyboard.isDigit(modelData) ? "#22263f" : "#1c1f35"
                    }
                }
            }
        }
    }
}
