#!/usr/bin/env python3
"""The guest and the stopwatch of bench/idle_cost, which starts the venue, the display and
the tablet and then this driver with their PIDs. It taps the tablet through xdotool at
the positions its sources give, takes screenshots, and measures the tablet's CPU share
and resident memory in each state from /proc."""

import argparse
import json
import os
import re
import signal
import statistics
import subprocess
import sys
import threading
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")

# ---- Screen positions (window coordinates; the window is 1280 x 768 and the skin is drawn
# at scale 1 from its top left corner, see src/skin/skin_host.cpp) ------------------------

# src/room/standby_screen.cpp, src/widgets/numeric_keypad.cpp: a 372 x 342 pad at 840,124,
# keys 122 x 84, 3 px between columns, 2 px between rows.
KEYPAD_ROWS = ["789", "456", "123", "*0"]
START = (856 + 356 // 2, 590 + 121 // 2)


def keypad_key(digit):
    for r, row in enumerate(KEYPAD_ROWS):
        if digit in row:
            c = row.index(digit)
            return (840 + c * 125 + 61, 124 + r * 86 + 42)
    raise ValueError(digit)


def centre(x, y, w, h):
    return (round(x + w / 2), round(y + h / 2))


# assets/tools/gambar/main.qml
SKIN = {
    "songlist": centre(33, 74, 124, 36),
    "top": centre(163, 74, 124, 36),
    "popular": centre(293, 74, 124, 36),
    "tittle": centre(585, 74, 110, 36),
    "singer": centre(701, 74, 110, 36),
    "category": centre(33, 116, 170, 48),
    "clear": centre(749, 116, 62, 48),
    "volminus": centre(891, 74, 44, 38),
    "volplus": centre(1159, 74, 44, 38),
    "saveplaylist": centre(1170, 211, 100, 185),
    "up": centre(835, 402, 104, 40),
    "down": centre(945, 402, 104, 40),
    "delete": centre(1165, 402, 105, 40),
    "emenu": centre(835, 616, 214.5, 68),
    "songrequest": centre(1055.5, 616, 214.5, 68),
}
# The transport row at 835,452: six 67.5 x 60 buttons, 6 apart.
for i, name in enumerate(["previous", "play", "pause", "stop", "next", "repeat"]):
    SKIN[name] = centre(835 + i * 73.5, 452, 67.5, 60)

# assets/tools/gambar/Keyboard.qml at 33,506, 778 x 256: twelve columns, five rows, 6 px gaps.
SKIN_KEYS = ["1234567890!@", "qwertyuiop#%", "asdfghjkl$&*", "zxcvbnm().,"]


def skin_key(ch):
    unit = (778 - 11 * 6) / 12
    row_h = (256 - 4 * 6) / 5
    if ch == " ":
        return centre(33 + 5 * (unit + 6), 506 + 4 * (row_h + 6), 7 * unit + 6 * 6, row_h)
    for r, row in enumerate(SKIN_KEYS):
        if ch in row:
            c = row.index(ch)
            return centre(33 + c * (unit + 6), 506 + r * (row_h + 6), unit, row_h)
    raise ValueError(ch)


# src/widgets/markup_list_widget.cpp: rows from the top of the viewport, the image button at
# the right end of each row. A frame of up to 2 px is inside the geometry.
def list_row(x, y, w, row_h, index, button_w=None):
    cy = y + 2 + index * row_h + row_h // 2
    cx = x + w - 2 - button_w // 2 if button_w else x + w // 3
    return (cx, cy)


SONG_LIST = (33, 181, 778, 35, 38)       # src/catalogue/song_browser.cpp (38 px "+")
CATEGORY_LIST = (145, 109, 185, 24)      # the same file, the drop-down of categories
PLAYLIST = (835, 246, 326, 35, 30)       # src/catalogue/room_playlist.cpp (30 px play)

# src/ordering/*: the order panel covers the window.
ORDER_CATEGORY = (40, 51, 243, 35)
ORDER_ITEM = (311, 51, 451, 60, 60)      # the "+" is as wide as the row is high
ORDER_ADD = centre(336 + 360, 181 + 228, 190, 54)     # detail card at 336,181
ORDER_NEXT = centre(1080, 664, 161, 59)
ORDER_CANCEL = centre(982, 664, 92, 59)
VERIFY_OK = centre(336 + 297, 180 + 232, 160, 54)     # verification card at 336,180
VERIFY_BACK = centre(336 + 116, 180 + 232, 160, 54)
VERIFY_CODE_AREA = (336 + 40, 180 + 80, 493, 70)      # the code between its quotes
ORDER_KEYBOARD = (24, 533, 864, 768 - 533 - 4)

# src/guest/request_panel.cpp
REQUEST_NAME = centre(365, 54, 683, 31)
REQUEST_TITLE = centre(231, 214, 386, 31)
REQUEST_ARTIST = centre(664, 209, 380, 31)
REQUEST_SUBMIT = centre(666, 421, 168, 49)
REQUEST_KEYBOARD = (184, 533, 864, 245)

# src/widgets/on_screen_keyboard.cpp: rows of 11.5 key widths, each row indented.
OSK_ROWS = [
    (0.0, [(c, 1) for c in "1234567890"] + [("Back", 1.5)]),
    (0.25, [(c, 1) for c in "QWERTYUIOP"] + [("@", 1.25)]),
    (0.5, [(c, 1) for c in "ASDFGHJKL"] + [("Enter", 2)]),
    (0.75, [(c, 1) for c in "ZXCVBNM."] + [("Space", 2.75)]),
]


def osk_key(keyboard, name):
    kx, ky, kw, kh = keyboard
    pad, gap = 6, 4
    unit = (kw - 2 * pad + gap) / 11.5
    key_h = (kh - 2 * pad - 3 * gap) / 4
    if name == " ":
        name = "Space"
    for r, (indent, keys) in enumerate(OSK_ROWS):
        x = pad + indent * unit
        for key, units in keys:
            if key == name:
                return centre(kx + x, ky + pad + r * (key_h + gap), units * unit - gap, key_h)
            x += units * unit
    raise ValueError(name)


# The elapsed time beside the progress slider (the skin's comment lists it).
ELAPSED = (768, 466, 40, 20)

# Where the pointer rests while a state is measured: outside the window, so nothing hovers.
REST = (1270, 1010)

# ---- /proc readings ------------------------------------------------------------------------


def proc_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        text = f.read()
    fields = text[text.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def proc_status_kb(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def machine_ticks():
    with open("/proc/stat") as f:
        values = [int(v) for v in f.readline().split()[1:]]
    idle = values[3] + values[4]
    return sum(values[:8]) - idle, sum(values[:8])


def loadavg():
    with open("/proc/loadavg") as f:
        return [float(v) for v in f.read().split()[:3]]


def thread_ticks(pid):
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                comm = f.read().strip()
            threads[tid] = (comm, proc_ticks(f"{pid}/task/{tid}"))
        except OSError:
            pass
    return threads


class Frames:
    """Frames the skin's scene graph rendered: one timing line each on stderr with
    QSG_RENDER_TIMING=1."""

    PATTERN = re.compile(rb"time in renderer")

    def __init__(self, path, enabled):
        self.path = path
        self.enabled = enabled
        self.offset = 0
        self.count = 0
        self.lock = threading.Lock()

    def read(self):
        if not self.enabled:
            return None
        with self.lock:
            try:
                with open(self.path, "rb") as f:
                    f.seek(self.offset)
                    data = f.read()
            except OSError:
                return self.count
            end = data.rfind(b"\n") + 1  # whole lines only
            self.count += len(self.PATTERN.findall(data[:end]))
            self.offset += end
            return self.count


class Sampler(threading.Thread):
    """Reads the tablet's CPU time and RSS every second for the timeline and the maxima."""

    def __init__(self, pid, xvfb_pid, frames):
        super().__init__(daemon=True)
        self.pid, self.xvfb_pid, self.frames = pid, xvfb_pid, frames
        self.samples = []
        self.stop = threading.Event()
        self.t0 = time.monotonic()

    def reading(self):
        busy, total = machine_ticks()
        return {
            "t": time.monotonic() - self.t0,
            "ticks": proc_ticks(self.pid),
            "rss_kb": proc_status_kb(self.pid, "VmRSS"),
            "xvfb_ticks": proc_ticks(self.xvfb_pid),
            "busy": busy,
            "total": total,
            "frames": self.frames.read(),
        }

    def run(self):
        next_at = time.monotonic()
        while not self.stop.is_set():
            try:
                self.samples.append(self.reading())
            except OSError:
                return  # the tablet is gone; the driver notices
            next_at += 1.0
            self.stop.wait(max(0.0, next_at - time.monotonic()))


# ---- The driver ------------------------------------------------------------------------------


class Bench:
    def __init__(self, args):
        self.a = args
        self.out = args.out
        self.shots = os.path.join(self.out, "shots")
        self.shot_no = 0
        self.origin = (0, 0)
        self.frames = Frames(os.path.join(self.out, "roomdeck.stderr"), args.frames == 1)
        self.sampler = Sampler(args.pid, args.xvfb_pid, self.frames)
        self.results = []
        self.log_file = open(os.path.join(self.out, "tour-log.txt"), "w")
        self.cores = os.cpu_count()
        self.tour_counts = []

    # -- helpers --
    def log(self, text):
        line = f"{time.strftime('%H:%M:%S')} {text}"
        print(line, flush=True)
        self.log_file.write(line + "\n")
        self.log_file.flush()

    def alive(self):
        try:
            os.kill(self.a.pid, 0)
        except OSError:
            raise SystemExit("the tablet has ended; see roomdeck.stderr")

    def xdo(self, *words):
        return subprocess.run(["xdotool", *map(str, words)], check=True, capture_output=True,
                              text=True).stdout

    def tap(self, pos, pause=0.4):
        self.alive()
        x, y = pos
        self.xdo("mousemove", self.origin[0] + x, self.origin[1] + y, "click", 1)
        time.sleep(pause)

    def drag(self, x, y_from, y_to, steps=12, step_s=0.015):
        ox, oy = self.origin
        words = ["mousemove", ox + x, oy + y_from, "mousedown", 1]
        for i in range(1, steps + 1):
            words += ["sleep", step_s, "mousemove", ox + x, oy + round(y_from + (y_to - y_from) * i / steps)]
        words += ["mouseup", 1]
        self.xdo(*words)
        time.sleep(3.0)  # the glide runs out: a tap while it runs would only stop it

    def rest_pointer(self):
        self.xdo("mousemove", *REST)

    def shot(self, name):
        self.shot_no += 1
        path = os.path.join(self.shots, f"{self.shot_no:03d}-{name}.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        return path

    def sql(self, query):
        return subprocess.run(
            ["mariadb", "--no-defaults", f"--socket={self.a.db_socket}", "-u", self.a.db_user, "--batch",
             "--skip-column-names", "-e", query], check=True, capture_output=True, text=True).stdout.strip()

    def count(self, table, where=""):
        return int(self.sql(f"SELECT COUNT(*) FROM {table} {where}"))

    def playlist_count(self):
        return self.count("roomdeck_songs.playlist", f"WHERE namaroom = '{self.a.room}'")

    def player_lines(self, pattern):
        with open(self.a.player_log, errors="replace") as f:
            return [line for line in f if re.search(pattern, line)]

    def wait_for(self, what, test, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.alive()
            if test():
                return True
            time.sleep(0.25)
        self.log(f"NOT SEEN within {timeout} s: {what}")
        return False

    def window_geometry(self, wid):
        geo = dict(line.split("=", 1) for line in self.xdo("getwindowgeometry", "--shell", wid).split())
        return int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]), int(geo["HEIGHT"])

    def visible_windows(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ".*"], capture_output=True,
                             text=True).stdout.split()
        return [(wid, self.window_geometry(wid)) for wid in out]

    # -- measuring --
    def measure(self, state, note="", record=True):
        self.rest_pointer()
        self.alive()
        seconds = self.a.window
        self.log(f"measuring '{state}' for {seconds} s")
        before = self.sampler.reading()
        threads_before = thread_ticks(self.a.pid)
        start = time.monotonic()
        time.sleep(seconds)
        after = self.sampler.reading()
        threads_after = thread_ticks(self.a.pid)
        elapsed = time.monotonic() - start
        window = sorted([s for s in self.sampler.samples if before["t"] <= s["t"] <= after["t"]] + [before, after],
                        key=lambda s: s["t"])
        slices = self.slices(window, 10.0)
        row = {
            "state": state,
            "seconds": round(elapsed, 1),
            "cpu_pct": 100.0 * (after["ticks"] - before["ticks"]) / CLK_TCK / elapsed,
            "cpu_slices_pct": slices,
            "rss_end_mb": after["rss_kb"] / 1024,
            "rss_max_mb": max(s["rss_kb"] for s in window) / 1024,
            "rss_start_mb": before["rss_kb"] / 1024,
            "hwm_mb": proc_status_kb(self.a.pid, "VmHWM") / 1024,
            "xvfb_cpu_pct": 100.0 * (after["xvfb_ticks"] - before["xvfb_ticks"]) / CLK_TCK / elapsed,
            "machine_busy_pct": 100.0 * (after["busy"] - before["busy"]) / max(1, after["total"] - before["total"]),
            "loadavg_end": loadavg(),
            "frames_per_s": None if after["frames"] is None else (after["frames"] - before["frames"]) / elapsed,
            "threads": self.thread_shares(threads_before, threads_after, elapsed),
            "note": note,
        }
        self.log(f"  CPU {row['cpu_pct']:.1f} %, RSS {row['rss_end_mb']:.1f} MB (max {row['rss_max_mb']:.1f}), "
                 f"frames/s {row['frames_per_s']}, load {row['loadavg_end']}")
        if record:
            self.results.append(row)
            self.write_report()
        return row

    def record_median(self, state, rows, note):
        """One row for several windows of one state: the medians, the RSS at the end of the
        last window and the highest of all, every window's CPU share in the note."""
        def median(key):
            values = [r[key] for r in rows if r[key] is not None]
            return statistics.median(values) if values else None

        middle = sorted(rows, key=lambda r: r["cpu_pct"])[len(rows) // 2]
        row = dict(middle)
        row.update({
            "state": state,
            "cpu_pct": median("cpu_pct"),
            "cpu_slices_pct": [v for r in rows for v in r["cpu_slices_pct"]],
            "rss_end_mb": rows[-1]["rss_end_mb"],
            "rss_max_mb": max(r["rss_max_mb"] for r in rows),
            "xvfb_cpu_pct": median("xvfb_cpu_pct"),
            "machine_busy_pct": median("machine_busy_pct"),
            "loadavg_end": rows[-1]["loadavg_end"],
            "frames_per_s": median("frames_per_s"),
            "windows_cpu_pct": [round(r["cpu_pct"], 2) for r in rows],
            "note": note,
        })
        self.results.append(row)
        self.write_report()

    @staticmethod
    def slices(window, length):
        """CPU share in consecutive slices of `length` seconds of the window, to show how
        steady it was."""
        shares, start = [], window[0]
        for s in window[1:]:
            if s["t"] - start["t"] >= length - 0.5:
                shares.append(100.0 * (s["ticks"] - start["ticks"]) / CLK_TCK / (s["t"] - start["t"]))
                start = s
        return shares

    @staticmethod
    def thread_shares(before, after, elapsed):
        by_name = {}
        for tid, (comm, ticks) in after.items():
            used = ticks - before.get(tid, (comm, 0))[1]
            # llvmpipe-0, llvmpipe-1 ... are one pool
            name = re.sub(r"-\d+$", "-N", comm)
            by_name[name] = by_name.get(name, 0) + used
        shares = {name: round(100.0 * t / CLK_TCK / elapsed, 2) for name, t in by_name.items() if t > 0}
        return dict(sorted(shares.items(), key=lambda kv: -kv[1]))

    def profile(self):
        if self.a.perf <= 0:
            return
        data = os.path.join(self.out, "perf-paired-idle.data")
        self.log(f"profiling the paired idle state for {self.a.perf} s (perf record -g)")
        self.rest_pointer()
        # DWARF unwinding: the distribution's Qt has no frame pointers.
        subprocess.run(["perf", "record", "-q", "--call-graph", "dwarf,16384", "-p", str(self.a.pid), "-o", data,
                        "--", "sleep", str(self.a.perf)], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        reports = {
            "perf-by-thread-dso.txt": ["--sort", "comm,dso", "-g", "none"],
            "perf-top-symbols.txt": ["--sort", "comm,dso,sym", "-g", "none", "--percent-limit", "0.5"],
            # What the UI thread was doing, with what called it: the work it hands to the
            # GL threads starts here.
            "perf-ui-thread.txt": ["--children", "--comms", "roomdeck", "--sort", "sym", "-g", "none",
                                   "--percent-limit", "0.3"],
        }
        for name, extra in reports.items():
            with open(os.path.join(self.out, name), "w") as f:
                children = [] if "--children" in extra else ["--no-children"]
                subprocess.run(["perf", "report", "-i", data, "--stdio", *children, *extra], stdout=f,
                               stderr=subprocess.DEVNULL)

    # -- guest actions --
    def type_skin(self, word):
        for ch in word.lower():
            self.tap(skin_key(ch), 0.15)

    def type_osk(self, keyboard, text):
        for ch in text.upper():
            self.tap(osk_key(keyboard, ch), 0.12)

    def search(self, word, by="tittle"):
        self.log(f"search by {'title' if by == 'tittle' else 'singer'}: {word}")
        # SONG LIST first: it takes the category back to ALL, as a guest would who
        # looks for a song of another kind than the category shown.
        self.tap(SKIN["songlist"])
        self.tap(SKIN[by])
        self.tap(SKIN["clear"])
        self.type_skin(word)
        time.sleep(5.5)  # both pages: 700 ms ticks, the first page on the 2nd, the rest on the 6th
        self.counts["searches"] += 1

    def page_through(self, times=3):
        x = 33 + 778 // 2
        for _ in range(times):
            self.drag(x, 430, 200)
        self.drag(x, 220, 400)

    def add_from_results(self, rows):
        for row in rows:
            sent = len(self.player_lines(r" 20# -> "))
            self.tap(list_row(*SONG_LIST[:4], row, SONG_LIST[4]), 0.2)
            if self.wait_for(f"song of row {row} added (the player hears 20#)",
                             lambda: len(self.player_lines(r" 20# -> ")) > sent, 10):
                self.counts["songs added"] += 1

    def add_with_button(self, row):
        sent = len(self.player_lines(r" 20# -> "))
        self.tap(list_row(*SONG_LIST[:4], row))
        self.tap(SKIN["saveplaylist"])
        if self.wait_for("song added with ADD SONG", lambda: len(self.player_lines(r" 20# -> ")) > sent, 10):
            self.counts["songs added"] += 1

    def pick_category(self, index):
        self.log(f"category row {index}")
        self.tap(SKIN["category"], 0.8)
        self.shot("category-list")
        self.tap(list_row(*CATEGORY_LIST, index), 5.5)

    def order(self, category, item):
        self.log(f"order: category row {category}, item row {item}")
        orders = self.count("roomdeck_transaksi.torder_room")
        self.tap(SKIN["emenu"], 1.5)
        self.tap(list_row(*ORDER_CATEGORY, category), 2.0)
        self.tap(list_row(*ORDER_ITEM[:4], item, ORDER_ITEM[4]), 0.8)
        self.shot("order-item")
        self.tap(ORDER_ADD, 0.6)
        self.tap(ORDER_NEXT, 1.0)
        shot = self.shot("order-verify")
        code = read_code(shot, self.origin)
        self.log(f"  verification code read from the screen: {code or '(not read)'}")
        if code:
            self.type_osk(ORDER_KEYBOARD, code)
            self.shot("order-code-typed")
            self.tap(VERIFY_OK, 0.2)
            if self.wait_for("order stored", lambda: self.count("roomdeck_transaksi.torder_room") > orders, 15):
                time.sleep(0.8)
                self.shot("order-sent")
                self.close_message()
                self.counts["orders stored"] += 1
                return
        self.counts["orders not stored"] += 1
        self.shot("order-not-sent")
        self.tap(VERIFY_BACK)
        self.tap(ORDER_CANCEL)

    def close_message(self):
        # The message is a window of its own, 520 px wide, its OK 24 px above its bottom.
        for wid, (x, y, w, h) in self.visible_windows():
            if w == 520:
                self.xdo("mousemove", x + w // 2, y + h - 24 - 28, "click", 1)
                time.sleep(0.6)
                return
        self.log("  no message window found")

    def song_request(self, name, title, artist):
        self.log(f"song request: {title} / {artist}")
        stored = self.count("roomdeck_transaksi.song_request")
        self.tap(SKIN["songrequest"], 1.0)
        for field, text in ((REQUEST_NAME, name), (REQUEST_TITLE, title), (REQUEST_ARTIST, artist)):
            self.tap(field, 0.3)
            self.type_osk(REQUEST_KEYBOARD, text)
        self.shot("request-filled")
        self.tap(REQUEST_SUBMIT, 0.2)
        if self.wait_for("song request stored",
                         lambda: self.count("roomdeck_transaksi.song_request") > stored, 15):
            self.counts["requests stored"] += 1
            time.sleep(0.5)
            self.shot("request-sent")
        else:
            self.counts["requests not stored"] += 1
        time.sleep(3.0)  # the form closes by itself 2.5 s after its thanks

    def empty_playlist_and_stop(self):
        """Back to 'paired, nothing playing': the playlist emptied with DELETE, then STOP,
        which asks the player for the next song; with none left it stops."""
        for _ in range(80):
            left = self.playlist_count()
            if left == 0:
                break
            self.tap(list_row(*PLAYLIST[:4], 0), 0.2)
            self.tap(SKIN["delete"], 0.2)
            self.wait_for("playlist entry deleted", lambda: self.playlist_count() < left, 10)
        stops = len(self.player_lines(r" 2#b -> 0#"))
        self.tap(SKIN["stop"])
        self.wait_for("the player stopped (2#b -> 0#)", lambda: len(self.player_lines(r" 2#b -> 0#")) > stops, 10)

    def tour(self, number, seconds):
        words = ["cinta", "love", "rindu", "heart", "malam", "dream", "bintang", "summer", "hujan", "night"]
        singers = ["budi", "emma", "dewi", "jack", "rina"]
        end = time.monotonic() + seconds
        self.counts = {k: 0 for k in ("cycles", "searches", "songs added", "orders stored", "orders not stored",
                                      "requests stored", "requests not stored")}
        self.log(f"tour {number}: {seconds} s")
        cycle = 0
        steps = [
            lambda c: (self.search(words[(c + number * 3) % len(words)]), self.shot("search"),
                       self.page_through(), self.shot("paged"), self.add_from_results([0, 2])),
            lambda c: (self.pick_category(1 + c % 4), self.shot("category-results"), self.page_through(2),
                       self.add_from_results([1])),
            lambda c: self.order(c % 4, c % 8),
            lambda c: (self.search(singers[(c + number) % len(singers)], "singer"), self.shot("singer-search"),
                       self.add_with_button(0)),
            lambda c: self.song_request("tamu", "lagu " + words[c % len(words)], "artis"),
            lambda c: (self.log("top hits, popular, song list; music volume down and up"),
                       self.tap(SKIN["top"], 4.5), self.tap(SKIN["popular"], 4.5), self.tap(SKIN["songlist"], 4.5),
                       self.tap(SKIN["volminus"]), self.tap(SKIN["volplus"]), self.shot("modes")),
        ]
        while time.monotonic() < end:
            steps[cycle % len(steps)](cycle // len(steps))
            cycle += 1
        self.counts["cycles"] = cycle
        self.log(f"tour {number} done: {self.counts}")
        self.empty_playlist_and_stop()
        self.tour_counts.append(dict(self.counts))

    # -- the run --
    def find_player_window(self):
        found = []

        def visible():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^player$"],
                                 capture_output=True, text=True).stdout.split()
            found[:] = out
            return bool(out)

        if not self.wait_for("the player window", visible, 60):
            raise SystemExit("the player window did not appear")
        x, y, w, h = self.window_geometry(found[0])
        self.log(f"player window {found[0]} at {x},{y}, {w} x {h}")
        if (w, h) != (1280, 768):
            raise SystemExit(f"unexpected window size {w} x {h}")
        self.origin = (x, y)

    def pair(self):
        self.log(f"pairing with code {self.a.code}")
        for digit in self.a.code:
            self.tap(keypad_key(digit), 0.25)
        self.shot("standby-code-typed")
        self.tap(START, 0.2)
        ok = self.wait_for("GO# and 26# at the player",
                           lambda: self.player_lines(r" GO# -> ") and self.player_lines(r" 26#[^ ]* -> "), 30)
        if not ok:
            self.shot("pairing-failed")
            raise SystemExit("pairing failed: the player heard no GO#/26#")
        for line in self.player_lines(r" (GO|26)#"):
            self.log("  player: " + line.strip())
        time.sleep(5)  # the preparation steps 7 to 10, one a second, then the playlist
        self.shot("paired")

    def start_playing(self, delay):
        self.log(f"NEXT, {delay:.2f} s into a second: the player starts the room's next song")
        started = len(self.player_lines(r" 2#b -> 5#0#"))
        time.sleep(1.0 - time.time() % 1.0 + delay)
        self.tap(SKIN["next"])
        if not self.wait_for("a song started (2#b -> 5#0#id)",
                             lambda: len(self.player_lines(r" 2#b -> 5#0#")) > started, 10):
            raise SystemExit("no song started")
        self.log("  player: " + self.player_lines(r" 2#b -> 5#0#")[-1].strip())
        time.sleep(3)
        first = self.shot("playing-a")
        time.sleep(3)
        second = self.shot("playing-b")
        if crop(first, ELAPSED, self.origin) == crop(second, ELAPSED, self.origin):
            raise SystemExit("the elapsed time of the song does not move")

    def playing(self):
        """Each window starts a song of its own, at another point of the wall-clock second:
        what playing costs depends on how the song's one-second clock falls against the
        room's own one-second tick, which a run cannot choose."""
        plays = self.a.plays
        waiting = self.playlist_count()
        if waiting < plays:
            raise SystemExit(f"--plays {plays}: the room's playlist holds only {waiting} songs")
        rows = []
        for k in range(plays):
            self.start_playing(k / plays)
            time.sleep(self.a.settle)
            rows.append(self.measure(f"playing, song {k + 1} of {plays}", record=False))
            self.shot(f"playing-{k + 1}-end")
        self.record_median("playing", rows, "a song playing, its clock ticking every second; "
                           f"median of {plays} songs, each started anew")

    def run(self):
        self.sampler.start()
        self.find_player_window()
        time.sleep(self.a.settle + 5)  # the loading ticks and the standby reset (4 s) first
        self.shot("standby")
        self.measure("standby", "after start-up, before pairing")
        self.pair()
        time.sleep(self.a.settle)
        self.measure("paired, idle", "nothing playing")
        self.shot("paired-idle-end")
        self.profile()
        self.playing()
        self.empty_playlist_and_stop()
        for n in range(1, self.a.tours + 1):
            self.tour(n, self.a.tour)
            self.shot(f"after-tour-{n}")
            time.sleep(self.a.settle)
            self.measure(f"idle after tour {n}", f"{self.a.tour} s tour; nothing playing")
            self.shot(f"after-tour-{n}-end")
        self.sampler.stop.set()
        self.write_report(final=True)
        print(open(os.path.join(self.out, "idle-cost.md")).read())

    # -- the report --
    def write_report(self, final=False):
        a = self.a
        lines = [
            "# Idle cost",
            "",
            f"{time.strftime('%Y-%m-%d %H:%M')}; {self.cores} CPU cores; demo catalogue of {a.songs} songs; "
            f"{a.window} s per state; tours of {a.tour} s; Xvfb 1280x1024x24, software OpenGL; "
            + ("the room's session runs, its time left counts down every second."
               if a.session == "live" else "the room's session is over, its time left stands at 00:00:00."),
            "",
            "| state | CPU % of one core | 10 s slices: median (min–max) | RSS at end (MB) | max RSS (MB) "
            "| skin frames/s | Xvfb CPU % | machine busy % (all cores) | load avg (1, 5, 15 min) |",
            "|---|---|---|---|---|---|---|---|---|",
        ]
        for r in self.results:
            fps = "–" if r["frames_per_s"] is None else f"{r['frames_per_s']:.1f}"
            load = ", ".join(f"{v:.2f}" for v in r["loadavg_end"])
            sl = r["cpu_slices_pct"]
            spread = f"{statistics.median(sl):.1f} ({min(sl):.1f}–{max(sl):.1f})" if sl else "–"
            lines.append(f"| {r['state']} | {r['cpu_pct']:.1f} | {spread} | {r['rss_end_mb']:.1f} | "
                         f"{r['rss_max_mb']:.1f} | {fps} | {r['xvfb_cpu_pct']:.1f} | {r['machine_busy_pct']:.0f} | "
                         f"{load} |")
        base = next((r for r in self.results if r["state"] == "paired, idle"), None)
        later = [r for r in self.results if r["state"].startswith("idle after")]
        if base and later:
            lines += ["", "Side by side with paired idle in this run:", ""]
            for r in later:
                ratio = f"{r['cpu_pct'] / base['cpu_pct']:.2f} x" if base["cpu_pct"] > 0 else "–"
                lines.append(f"- {r['state']}: CPU {ratio}, RSS {r['rss_end_mb'] - base['rss_end_mb']:+.1f} MB")
        lines += ["", "CPU time per thread (% of one core, threads of one name together):", ""]
        for r in self.results:
            top = ", ".join(f"{name} {pct:.1f}" for name, pct in list(r["threads"].items())[:6])
            lines.append(f"- {r['state']}: {top}")
        for r in self.results:
            if "windows_cpu_pct" in r:
                lines += ["", f"{r['state'].capitalize()}: CPU % of each song's window: "
                          + ", ".join(f"{v:.1f}" for v in r["windows_cpu_pct"]) + " (the table gives the median; "
                          "the thread shares are those of the median window)."]
        if self.tour_counts:
            lines += ["", "Tours:", ""]
            for n, c in enumerate(self.tour_counts, 1):
                lines.append(f"- tour {n}: " + ", ".join(f"{k} {v}" for k, v in c.items()))
        if final:
            lines += ["", f"Peak RSS of the whole run (VmHWM): {proc_status_kb(a.pid, 'VmHWM') / 1024:.1f} MB"]
        with open(os.path.join(self.out, "idle-cost.md"), "w") as f:
            f.write("\n".join(lines) + "\n")
        with open(os.path.join(self.out, "results.json"), "w") as f:
            json.dump({"results": self.results, "tours": self.tour_counts}, f, indent=1)
        with open(os.path.join(self.out, "timeline.csv"), "w") as f:
            f.write("t_s,cpu_ticks,rss_kb,xvfb_ticks,frames\n")
            for s in list(self.sampler.samples):
                f.write(f"{s['t']:.1f},{s['ticks']},{s['rss_kb']},{s['xvfb_ticks']},{s['frames']}\n")


# ---- Reading the verification code from a screenshot --------------------------------------
# The code is four capitals in DejaVu Sans Bold, 44 px, in the pink accent; its quotes are
# white. Each letter's shape is compared with the 26 capitals drawn in the same font.

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GRID = (14, 18)
_templates = {}


def read_ppm(args):
    data = subprocess.run(["convert", *args, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    parts = data.split(maxsplit=4)  # P6, width, height, maxval, pixels
    w, h = int(parts[1]), int(parts[2])
    pixels = parts[4]
    return w, h, pixels


def ink_mask(w, h, pixels, is_ink):
    return [[is_ink(pixels[3 * (y * w + x)], pixels[3 * (y * w + x) + 1], pixels[3 * (y * w + x) + 2])
             for x in range(w)] for y in range(h)]


def shape(mask, x0, x1):
    rows = [y for y in range(len(mask)) if any(mask[y][x0:x1])]
    if not rows:
        return None
    y0, y1 = rows[0], rows[-1] + 1
    gw, gh = GRID
    cells = []
    for gy in range(gh):
        for gx in range(gw):
            ya, yb = y0 + (y1 - y0) * gy // gh, max(y0 + (y1 - y0) * (gy + 1) // gh, y0 + (y1 - y0) * gy // gh + 1)
            xa, xb = x0 + (x1 - x0) * gx // gw, max(x0 + (x1 - x0) * (gx + 1) // gw, x0 + (x1 - x0) * gx // gw + 1)
            n = sum(mask[y][x] for y in range(ya, yb) for x in range(xa, xb))
            cells.append(n / ((yb - ya) * (xb - xa)))
    return cells, (x1 - x0) / (y1 - y0)


def columns(mask):
    w = len(mask[0])
    used = [any(mask[y][x] for y in range(len(mask))) for x in range(w)]
    spans, start = [], None
    for x, u in enumerate(used + [False]):
        if u and start is None:
            start = x
        elif not u and start is not None:
            spans.append((start, x))
            start = None
    return spans


def templates():
    if not _templates:
        for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
            w, h, px = read_ppm(["-background", "black", "-fill", "white", "-font", FONT, "-density", "72",
                                 "-pointsize", "44", f"label:{letter}"])
            mask = ink_mask(w, h, px, lambda r, g, b: r > 127)
            spans = columns(mask)
            _templates[letter] = shape(mask, spans[0][0], spans[-1][1])
    return _templates


def crop(png, area, origin):
    x, y, w, h = area
    return read_ppm([png, "-crop", f"{w}x{h}+{origin[0] + x}+{origin[1] + y}", "+repage"])


def read_code(png, origin):
    cw, ch, px = crop(png, VERIFY_CODE_AREA, origin)
    # Pink: much more red than green. The white quotes and the dark card are not.
    mask = ink_mask(cw, ch, px, lambda r, g, b: r > 140 and r - g > 60)
    spans = [s for s in columns(mask) if s[1] - s[0] >= 3]
    if len(spans) != 4:
        return None
    code = ""
    for x0, x1 in spans:
        cells, aspect = shape(mask, x0, x1)
        best = min(templates().items(),
                   key=lambda kv: sum((a - b) ** 2 for a, b in zip(cells, kv[1][0])) + 20 * abs(aspect - kv[1][1]))
        code += best[0]
    return code


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--pid", type=int, required=True)
    p.add_argument("--xvfb-pid", type=int, required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--code", required=True)
    p.add_argument("--room", required=True)
    p.add_argument("--player-log", required=True)
    p.add_argument("--window", type=int, default=60)
    p.add_argument("--tour", type=int, default=600)
    p.add_argument("--tours", type=int, default=2)
    p.add_argument("--settle", type=int, default=10)
    p.add_argument("--songs", type=int, default=0)
    p.add_argument("--perf", type=int, default=20)
    p.add_argument("--frames", type=int, default=1)
    p.add_argument("--session", default="live")
    p.add_argument("--plays", type=int, default=3)
    p.add_argument("--db-socket", required=True)
    p.add_argument("--db-user", required=True)
    args = p.parse_args()
    # A stop from bench/idle_cost unwinds like an error, so that perf or xdotool end with us.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    Bench(args).run()


if __name__ == "__main__":
    main()
