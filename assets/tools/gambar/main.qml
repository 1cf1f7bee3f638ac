import QtQuick

// The default skin of the guest tablet, 1280 x 768.
//
// Every button raises one command through fsCommand. The texts with an objectName
// are the variables the program writes with SetVariable; they are declared directly
// (never inside a Repeater) so that the host finds them.
//
// Native widgets of the window lie over these rectangles (left, top, width x height);
// the skin draws only a quiet recess there (NativeSlot):
//   user label        36,  27, 167 x  20     now playing   500, 27, 317 x 20
//   next song        935,  27, 211 x  20     battery      1152, 25,  49 x 21
//   search field     215, 124, 522 x  32     song list      33, 181, 778 x 266
//   progress slider   40, 458, 722 x  34     elapsed time  768, 466,  40 x 20
//   playlist         835, 246, 326 x 147     playlist count 1111, 214, 50 x 24
Rectangle {
    id: skin

    signal fsCommand(string command, string args)

    readonly property color cyan: "#22d3ee"
    readonly property color pink: "#ff4f9a"
    readonly property color violet: "#a78bfa"
    readonly property color amber: "#fbbf24"
    readonly property color green: "#34d399"
    readonly property bool calling: callState.text === "1"

    width: 1280
    height: 768
    gradient: Gradient {
        GradientStop { position: 0; color: "#1a1240" }
        GradientStop { position: 0.55; color: "#0d0b24" }
        GradientStop { position: 1; color: "#070614" }
    }

    // ---- State the program writes; shown through the buttons they light ----------
    Text { id: listMode; objectName: "nomer_songlist"; text: "1"; visible: false }     // 1 songlist, 2 top, 3 popular
    Text { id: searchBy; objectName: "nomer_judulartis"; text: "0"; visible: false }   // 0 title, 1 singer
    Text { id: vocalState; objectName: "nomer_vocal"; text: ""; visible: false }       // 1 on, 0 off
    Text { id: callState; objectName: "anima_txt"; text: ""; visible: false }          // 1 call stored, 2 ended

    // ---- Background ---------------------------------------------------------------
    Glow { x: -260; y: -300; width: 760; height: 760; tint: skin.pink; strength: 0.045 }
    Glow { x: 820; y: 380; width: 720; height: 720; tint: skin.cyan; strength: 0.04 }
    Glow { x: 420; y: 560; width: 420; height: 420; tint: skin.violet; strength: 0.035 }

    Panel { x: 25; y: 68; width: 794; height: 698 }
    Panel { x: 827; y: 68; width: 449; height: 698 }

    // ---- Top bar --------------------------------------------------------------------
    Rectangle {
        x: 0; y: 0; width: 1280; height: 62
        gradient: Gradient {
            GradientStop { position: 0; color: "#221a4d" }
            GradientStop { position: 1; color: "#141031" }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width; height: 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: skin.pink }
                GradientStop { position: 0.5; color: skin.violet }
                GradientStop { position: 1; color: skin.cyan }
            }
        }
    }

    Text {
        x: 9; y: 22
        text: "♫"
        color: skin.pink
        font.family: "DejaVu Sans"
        font.pixelSize: 22
    }
    Caption { x: 36; y: 9; text: "GUEST" }
    NativeSlot { area: Qt.rect(36, 27, 167, 20) }

    Caption { x: 216; y: 9; text: "DURATION" }
    Text {
        objectName: "isitextdurasi"
        x: 215; y: 24
        text: "00:00:00"
        color: "white"
        font.family: "DejaVu Sans Mono"
        font.pixelSize: 24
        font.bold: true
    }

    // Shown while an operator call is pending: "1" starts it, "2" ends it. It also
    // ends by itself, so a late "1" cannot leave it pulsing for good.
    Rectangle {
        id: callBadge
        objectName: "callIndicator"
        readonly property bool animating: pulse.running

        x: 366; y: 13; width: 124; height: 36
        radius: 18
        visible: skin.calling
        color: "#4a1238"
        border.color: skin.pink
        border.width: 2

        AnimatedImage {
            x: 8; y: 6; width: 24; height: 24
            source: "loading.gif"
            playing: callBadge.visible
        }
        Text {
            x: 38; anchors.verticalCenter: parent.verticalCenter
            text: "CALLING"
            color: "white"
            font.family: "DejaVu Sans"
            font.pixelSize: 13
            font.bold: true
            font.letterSpacing: 1
        }
        SequentialAnimation on opacity {
            id: pulse
            running: skin.calling
            loops: Animation.Infinite
            NumberAnimation { to: 0.45; duration: 450; easing.type: Easing.InOutQuad }
            NumberAnimation { to: 1; duration: 450; easing.type: Easing.InOutQuad }
        }
        Timer {
            interval: 12000
            running: skin.calling
            onTriggered: callState.text = "2"
        }
    }

    Caption { x: 500; y: 9; text: "♪ NOW PLAYING"; color: skin.cyan }
    NativeSlot { area: Qt.rect(500, 27, 317, 20) }

    Caption { x: 935; y: 9; text: "UP NEXT" }
    NativeSlot { area: Qt.rect(935, 27, 211, 20) }

    Caption { x: 1150; y: 9; text: "BATTERY"; font.letterSpacing: 0.8 }
    NativeSlot { area: Qt.rect(1152, 25, 49, 21) }
    Rectangle { x: 1204; y: 30; width: 4; height: 11; radius: 1; color: "#5b628f" }

    SkinButton {
        x: 1218; y: 7; width: 54; height: 48
        command: "logout"
        glyph: "⏏"
        glyphSize: 20
        label: "LOGOUT"
        labelSize: 9
        accent: skin.pink
    }

    // ---- Song browsing ------------------------------------------------------------
    SkinButton {
        x: 33; y: 74; width: 124; height: 36
        command: "songlist"; label: "SONG LIST"
        active: listMode.text === "1"
        onTapped: listMode.text = "1"
    }
    SkinButton {
        x: 163; y: 74; width: 124; height: 36
        command: "top"; label: "TOP HITS"
        active: listMode.text === "2"
        onTapped: listMode.text = "2"
    }
    SkinButton {
        x: 293; y: 74; width: 124; height: 36
        command: "popular"; label: "POPULAR"
        active: listMode.text === "3"
        onTapped: listMode.text = "3"
    }

    Caption { x: 481; y: 86; text: "SEARCH BY" }
    SkinButton {
        x: 585; y: 74; width: 110; height: 36
        command: "tittle"; label: "TITLE"
        accent: skin.violet
        active: searchBy.text === "0"
        onTapped: searchBy.text = "0"
    }
    SkinButton {
        x: 701; y: 74; width: 110; height: 36
        command: "singer"; label: "SINGER"
        accent: skin.violet
        active: searchBy.text === "1"
        onTapped: searchBy.text = "1"
    }

    SkinButton {
        x: 33; y: 116; width: 170; height: 48
        command: "category"
        accent: skin.amber
        Caption { x: 12; y: 7; text: "CATEGORY ▾"; color: skin.amber }
        Text {
            objectName: "txt_kategori"
            x: 12; y: 22; width: 150
            text: "ALL"
            elide: Text.ElideRight
            color: "white"
            font.family: "DejaVu Sans"
            font.pixelSize: 17
            font.bold: true
        }
    }

    NativeSlot { area: Qt.rect(215, 124, 522, 32); rim: 6 }

    SkinButton {
        x: 749; y: 116; width: 62; height: 48
        command: "clear"
        glyph: "✕"; glyphSize: 18
        label: "CLEAR"; labelSize: 9
        accent: skin.pink
    }

    Caption { x: 41; y: 165; text: "TITLE" }
    Caption { x: 383; y: 165; text: "ARTIST" }
    NativeSlot { area: Qt.rect(33, 181, 778, 266) }

    // progress slider and elapsed time in one recess
    NativeSlot { area: Qt.rect(37, 455, 774, 40); rim: 0 }

    Keyboard { x: 33; y: 506; width: 778; height: 256 }

    // ---- Levels: music, microphone, key ---------------------------------------------
    Caption { x: 835; y: 87; text: "MUSIC" }
    SkinButton { x: 891; y: 74; width: 44; height: 38; command: "volminus"; glyph: "−"; accent: skin.cyan }
    LevelBar { x: 941; y: 74; width: 212; height: 38; prefix: "VL"; level: music.text; accent: skin.cyan }
    SkinButton { x: 1159; y: 74; width: 44; height: 38; command: "volplus"; glyph: "+"; accent: skin.cyan }
    ValueBox { id: music; objectName: "isimusic"; x: 1209; y: 74; width: 61; height: 38; accent: skin.cyan }

    Caption { x: 835; y: 131; text: "MIC" }
    SkinButton { x: 891; y: 118; width: 44; height: 38; command: "volmicminus"; glyph: "−"; accent: skin.green }
    LevelBar { x: 941; y: 118; width: 212; height: 38; prefix: "MC"; level: mic.text; accent: skin.green }
    SkinButton { x: 1159; y: 118; width: 44; height: 38; command: "volmicplus"; glyph: "+"; accent: skin.green }
    ValueBox { id: mic; objectName: "isimic"; x: 1209; y: 118; width: 61; height: 38; accent: skin.green }

    Caption { x: 835; y: 175; text: "KEY" }
    SkinButton { x: 891; y: 162; width: 44; height: 38; command: "keyminus"; glyph: "♭"; accent: skin.amber }
    // 5 is the key every song starts in
    SkinButton { x: 941; y: 162; width: 212; height: 38; command: "KY5"; label: "ORIGINAL KEY"; accent: skin.amber }
    SkinButton { x: 1159; y: 162; width: 44; height: 38; command: "keyplus"; glyph: "♯"; accent: skin.amber }
    ValueBox { objectName: "isikey"; x: 1209; y: 162; width: 61; height: 38; accent: skin.amber }

    // ---- Playlist ---------------------------------------------------------------------
    Caption { x: 835; y: 221; text: "PLAYLIST"; color: skin.pink }
    Caption { x: 1052; y: 221; text: "SONGS" }
    NativeSlot { area: Qt.rect(1111, 214, 50, 24) }
    NativeSlot { area: Qt.rect(835, 246, 326, 147) }

    SkinButton {
        x: 1170; y: 211; width: 100; height: 185
        command: "saveplaylist"
        glyph: "+"; glyphSize: 44
        label: "ADD SONG"; labelSize: 12
        accent: skin.pink
    }

    SkinButton { x: 835; y: 402; width: 104; height: 40; command: "up"; label: "▲  UP"; labelSize: 13 }
    SkinButton { x: 945; y: 402; width: 104; height: 40; command: "down"; label: "▼  DOWN"; labelSize: 13 }
    SkinButton { x: 1055; y: 402; width: 104; height: 40; command: "priority"; label: "⤒  TOP"; labelSize: 13 }
    SkinButton { x: 1165; y: 402; width: 105; height: 40; command: "delete"; label: "✕  DELETE"; labelSize: 13; accent: skin.pink }

    // ---- Transport ------------------------------------------------------------------
    Row {
        x: 835; y: 452
        spacing: 6
        SkinButton { width: 67.5; height: 60; command: "previous"; glyph: "◀◀"; glyphSize: 18; label: "PREV"; labelSize: 10 }
        SkinButton { width: 67.5; height: 60; command: "play"; glyph: "▶"; label: "PLAY"; labelSize: 10; accent: skin.green }
        SkinButton { width: 67.5; height: 60; command: "pause"; glyph: "❚❚"; glyphSize: 18; label: "PAUSE"; labelSize: 10 }
        SkinButton { width: 67.5; height: 60; command: "stop"; glyph: "■"; label: "STOP"; labelSize: 10; accent: skin.pink }
        SkinButton { width: 67.5; height: 60; command: "next"; glyph: "▶▶"; glyphSize: 18; label: "NEXT"; labelSize: 10 }
        SkinButton { width: 67.5; height: 60; command: "repeat"; glyph: "↻"; label: "REPEAT"; labelSize: 10 }
    }

    // ---- Sound mode and vocal -------------------------------------------------------
    Row {
        x: 835; y: 520
        spacing: 6
        SkinButton { width: 82.2; height: 40; command: "karaoke"; label: "KARAOKE"; labelSize: 11; accent: skin.violet }
        SkinButton { width: 82.2; height: 40; command: "studio"; label: "STUDIO"; labelSize: 11; accent: skin.violet }
        SkinButton { width: 82.2; height: 40; command: "concert"; label: "CONCERT"; labelSize: 11; accent: skin.violet }
        SkinButton { width: 82.2; height: 40; command: "pro"; label: "PRO"; labelSize: 11; accent: skin.violet }
        SkinButton { width: 82.2; height: 40; command: "dance"; label: "DANCE"; labelSize: 11; accent: skin.violet }
    }

    SkinButton {
        x: 835; y: 566; width: 214.5; height: 42
        command: "vocalon"; label: "♪  VOCAL ON"
        accent: skin.green
        active: vocalState.text === "1"
    }
    SkinButton {
        x: 1055.5; y: 566; width: 214.5; height: 42
        command: "vocaloff"; label: "♪  VOCAL OFF"
        accent: skin.pink
        active: vocalState.text === "0"
    }

    // ---- Services -------------------------------------------------------------------
    SkinButton {
        x: 835; y: 616; width: 214.5; height: 68
        command: "emenu"; glyph: "☰"; label: "FOOD & DRINKS"
        accent: skin.amber
    }
    SkinButton {
        x: 1055.5; y: 616; width: 214.5; height: 68
        command: "songrequest"; glyph: "✎"; label: "SONG REQUEST"
        accent: skin.violet
    }

    Rectangle {
        x: 831; y: 688; width: 443; height: 78
        radius: 11
        color: "transparent"
        border.color: skin.pink
        border.width: 2
        visible: skin.calling
        opacity: callBadge.opacity
    }
    SkinButton {
        x: 835; y: 692; width: 214.5; height: 70
        command: "call"; glyph: "☎"; label: "CALL SERVICE"
        accent: skin.pink
        active: skin.calling
    }
    SkinButton {
        x: 1055.5; y: 692; width: 214.5; height: 70
        command: "callit"; glyph: "⚙"; label: "CALL TECHNICIAN"
        accent: skin.pink
    }
}
