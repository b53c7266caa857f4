#!/usr/bin/python3
"""CPU use and frame rate of the real game in the menu, in a game and paused, before and after a change.

For each renderer the two builds' games run at once, each in an 800 x 600 window on a virtual X display
of its own, and are driven into the same screen: the menu, a game (N), a pause (P). In each screen they
are measured in turns, a second at a time, the other one stopped meanwhile (SIGSTOP), so that both meet
the shared machine at the same moments and neither takes cores from the other: the CPU time of the
whole process (all its threads, from /proc) per wall second, and the frames it presented, counted by
the X server (DAMAGE: the window's area redrawn, in whole windows), with the period between frames and
its spread. Writes a table (Markdown) to standard output and, with --results, to a file.

The display, the private game folder and the pictures come from the window tests' support
(tests/support).
"""

import argparse
import os
import select
import signal
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))  # the support package
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import display_benchmarks as db  # noqa: E402
from support import cases, display, game, play, screenshots  # noqa: E402


class dt:
    """The window tests' support, under one name."""
    VirtualDisplay = display.VirtualDisplay
    GameCopy = game.GameCopy
    CAPTION = game.CAPTION
    wait_for_window = staticmethod(game.wait_for_window)
    close_and_expect_exit = staticmethod(game.close_and_expect_exit)
    poll_until = staticmethod(cases.poll_until)
    log = staticmethod(cases.log)
    Failure, Skip = cases.Failure, cases.Skip
    WINDOW_TIMEOUT, SCREEN_TIMEOUT = cases.WINDOW_TIMEOUT, cases.SCREEN_TIMEOUT
    menu_layout = staticmethod(play.menu_layout)
    picture_match = staticmethod(screenshots.picture_match)
    read_picture = staticmethod(screenshots.read_picture)

RENDERERS = ["opengl", "software", "software2"]
SCREENS = ["menu", "playing", "paused"]
PAUSED_CPU_TARGET = 0.05      # of one core
RATE_TARGET = 60.0            # frames a second, where the display cannot tell (a virtual display)
RATE_TOLERANCE = 0.05
CPU_PER_FRAME_TARGET = 1.10   # after / before, CPU time per drawn frame
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of the process, all its threads."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class FrameCounter:
    """The frames a window presented, from the X server's damage reports on it: every rectangle
    drawn, summed, in whole windows; each time the sum passes a whole window, a frame's time."""

    def __init__(self, display, window):
        from Xlib.ext import damage
        self.x = display.x
        if not self.x.has_extension("DAMAGE"):
            raise dt.Skip("the virtual display has no DAMAGE extension")
        # The server takes no damage request from a client that has not asked its version.
        self.x.damage_query_version()
        _, _, self.width, self.height = display.geometry(window)
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        self.x.sync()
        self.area = 0
        self.times = []

    def pump(self, seconds):
        """Reads the reports for `seconds`; returns the frames seen and their server times (ms)."""
        whole = self.width * self.height
        end = time.monotonic() + seconds
        frames, times = 0, []
        while True:
            while self.x.pending_events():
                event = self.x.next_event()
                if event.__class__.__name__ != "DamageNotify":
                    continue
                self.area += event.area.width * event.area.height
                while self.area >= whole:
                    self.area -= whole
                    frames += 1
                    times.append(event.timestamp)
            left = end - time.monotonic()
            if left <= 0:
                return frames, times
            select.select([self.x.fileno()], [], [], left)

    def drain(self):
        while self.x.pending_events():
            self.x.next_event()
        self.area = 0


class Player:
    """One build's game on a display of its own."""

    def __init__(self, label, build, out_dir, renderer):
        self.label = label
        self.game_dir = os.path.join(build, "game")
        self.out_dir = os.path.join(out_dir, "%s-%s" % (renderer, label))
        os.makedirs(self.out_dir, exist_ok=True)
        self.renderer = renderer
        self.display = dt.VirtualDisplay(self.out_dir)
        self.game = dt.GameCopy(self.game_dir, self.out_dir)
        self.stopped = False

    def __enter__(self):
        self.display.__enter__()
        self.game.__enter__()
        self.game.write_settings(self.renderer, width=800, height=600, windowed="true")
        self.game.start(["800", "600", "w"], self.display.name)
        self.window = dt.wait_for_window(self.display, self.game)
        dt.poll_until("the first frame", dt.WINDOW_TIMEOUT,
                      lambda: True if dt.CAPTION.match(self.display.caption_of(self.window) or "") else None)
        self.display.focus(self.window)
        self.pid = self.game.process.pid
        self.counter = FrameCounter(self.display, self.window)
        self.origin = self.display.geometry(self.window)[:2]
        return self

    def __exit__(self, *exc):
        if self.stopped:
            self.resume()
        try:
            if self.game.running():
                dt.close_and_expect_exit(self.display, self.window, self.game)
        finally:
            self.game.__exit__(*exc)
            self.display.__exit__(*exc)
        return False

    def stop(self):
        os.kill(self.pid, signal.SIGSTOP)
        self.stopped = True

    def resume(self):
        os.kill(self.pid, signal.SIGCONT)
        self.stopped = False

    def tap(self, key):
        self.display.key(key, press=True)
        time.sleep(0.1)
        self.display.key(key, press=False)

    def shows(self, picture, place):
        return dt.picture_match(self.display.grab_screen(), self.origin, picture, place)[0] >= 0.9

    def until(self, what, check):
        def probe():
            if not self.game.running():
                raise dt.Failure("%s: the game ended (exit code %s); stderr: %s" % (
                    self.label, self.game.process.returncode, self.game.error_text().strip()))
            return True if check() else None
        dt.poll_until("%s: %s" % (self.label, what), dt.SCREEN_TIMEOUT, probe, interval=0.2)

    def measure(self, seconds):
        """Frames, their server times, CPU seconds and wall seconds over `seconds`."""
        self.counter.drain()
        cpu, wall = cpu_seconds(self.pid), time.monotonic()
        frames, times = self.counter.pump(seconds)
        return frames, times, cpu_seconds(self.pid) - cpu, time.monotonic() - wall


def enter(players, screen, pictures):
    """Drives both games into `screen`, each seen on its own screenshots."""
    paused_picture, button_picture = pictures
    paused_place = (400 - 200, 300 - 60, None, None, False)
    button_place = dt.menu_layout(800, 600)[1][1] + (True,)
    for p in players:
        if screen == "menu":
            p.until("the menu", lambda: p.shows(button_picture, button_place))
        elif screen == "playing":
            p.tap("n")
            p.until("a game", lambda: not p.shows(button_picture, button_place))
        else:
            p.tap("p")
            p.until("the PAUSED picture", lambda: p.shows(paused_picture, paused_place))


def in_turns(players, seconds, slice_seconds, settle):
    """Each game measured `seconds` in all, a slice at a time in turns, the other one stopped."""
    results = {p.label: [] for p in players}
    slices = max(1, int(round(seconds / slice_seconds)))
    for i in range(slices):
        order = players if i % 2 == 0 else players[::-1]
        for p in order:
            for other in players:
                if other is not p:
                    other.stop()
            p.resume()
            time.sleep(settle)
            results[p.label].append(p.measure(slice_seconds))
    for p in players:
        if p.stopped:
            p.resume()
    return results


def summary(slices):
    frames = sum(s[0] for s in slices)
    cpu = sum(s[2] for s in slices)
    wall = sum(s[3] for s in slices)
    periods = []
    for s in slices:
        periods += [b - a for a, b in zip(s[1], s[1][1:])]
    return {
        "fps": frames / wall,
        "cpu": cpu / wall,
        "cpu_ms_per_frame": 1000.0 * cpu / frames if frames else float("nan"),
        "period_ms": statistics.mean(periods) if len(periods) > 1 else float("nan"),
        "spread_ms": statistics.pstdev(periods) if len(periods) > 1 else float("nan"),
        "frames": frames,
        "wall": wall,
    }


def measure_renderer(renderer, builds, out_dir, seconds, slice_seconds, settle):
    pictures = None
    with Player(builds[0][0], builds[0][1], out_dir, renderer) as first, \
            Player(builds[1][0], builds[1][1], out_dir, renderer) as second:
        players = [first, second]
        needed = ["gui/paused.png", "gui/smallnewgame.png"]
        if any(not first.game.has(name) for name in needed):
            raise dt.Skip("pictures not built: nothing to tell the screens by")
        pictures = tuple(dt.read_picture(first.game.path(name)) for name in needed)
        figures = {}
        for screen in SCREENS:
            enter(players, screen, pictures)
            time.sleep(1.0)
            results = in_turns(players, seconds, slice_seconds, settle)
            figures[screen] = {label: summary(slices) for label, slices in results.items()}
            for label, f in figures[screen].items():
                dt.log("  %s %s %s: %.1f fps, %.1f %% of a core, %.2f CPU ms a frame, period %.2f ms (spread %.2f)"
                       % (renderer, screen, label, f["fps"], 100 * f["cpu"], f["cpu_ms_per_frame"],
                          f["period_ms"], f["spread_ms"]))
        # Still in a game: the playing figures were not of a game that had ended meanwhile.
        for p in players:
            if not p.shows(pictures[0], (400 - 200, 300 - 60, None, None, False)):
                raise dt.Failure("%s: the pause was over before its measurement ended" % p.label)
    return figures


def report(rows, args, load_before, load_after):
    lines = []
    out = lines.append
    out("# CPU use and frame rate in the menu, in a game and paused")
    out("")
    out("Written by `bench/run_pacing_benchmarks.sh` (method: `bench/pacing_benchmarks.py`). Before: commit %s, "
        "built in a second folder; after: the build under test. Both games run at once, each on a virtual display "
        "of its own, driven into the same screen (menu, a game with N, a pause with P, each checked on a "
        "screenshot); then measured in turns, a slice at a time, the other game stopped meanwhile: the process's "
        "CPU time (all threads) per wall second, and the frames presented, counted by the X server's damage "
        "reports on the window; the period between frames and its spread from the server's timestamps (whole "
        "milliseconds)." % args.before_commit)
    out("")
    out("Machine: %s (the display's rate unknown: the game paces at 60 Hz); window 800 x 600"
        % db.machine(os.path.join(os.path.abspath(args.build), "bench")))
    out("Load average (1 min) at the start and the end of the run: %.1f, %.1f" % (load_before, load_after))
    out("Each screen: the two games measured in turns, %.1f s slices, %.0f s each in all; %s round(s)."
        % (args.slice, args.seconds, args.rounds))
    out("")
    out("| renderer | screen | before: CPU % of a core | after | before: fps | after | before: CPU ms a frame "
        "| after | after: period ms (spread) |")
    out("|---|---|---|---|---|---|---|---|---|")
    missed = []
    for renderer, figures in rows:
        for screen in SCREENS:
            b, a = figures[screen]["before"], figures[screen]["after"]
            out("| %s | %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f (%.2f) |" % (
                renderer, screen, 100 * b["cpu"], 100 * a["cpu"], b["fps"], a["fps"], b["cpu_ms_per_frame"],
                a["cpu_ms_per_frame"], a["period_ms"], a["spread_ms"]))
            if screen == "paused":
                if a["cpu"] >= PAUSED_CPU_TARGET:
                    missed.append("%s paused: %.1f %% of a core" % (renderer, 100 * a["cpu"]))
            elif b["fps"] > RATE_TARGET * (1 + RATE_TOLERANCE):
                if abs(a["fps"] - RATE_TARGET) > RATE_TARGET * RATE_TOLERANCE:
                    missed.append("%s %s: %.1f fps" % (renderer, screen, a["fps"]))
                if a["cpu_ms_per_frame"] > CPU_PER_FRAME_TARGET * b["cpu_ms_per_frame"]:
                    missed.append("%s %s: %.2f CPU ms a frame against %.2f" % (
                        renderer, screen, a["cpu_ms_per_frame"], b["cpu_ms_per_frame"]))
    out("")
    out("Targets: paused under %.0f %% of a core; menu and playing at %.0f fps within %.0f %% where the game before "
        "drew faster, with CPU time a frame at most %.0f %% above before's." % (
            100 * PAUSED_CPU_TARGET, RATE_TARGET, 100 * RATE_TOLERANCE, 100 * (CPU_PER_FRAME_TARGET - 1)))
    out("Missed: " + "; ".join(missed) if missed else "All targets met.")
    return "\n".join(lines) + "\n", missed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build folder of the game after the change (holds game/)")
    parser.add_argument("--before", required=True, help="build folder of the game before it")
    parser.add_argument("--out", help="folder for logs (default <build>/test-output/bench-pacing)")
    parser.add_argument("--seconds", type=float, default=8.0, help="measured seconds per game and screen")
    parser.add_argument("--slice", type=float, default=1.0, help="seconds of one turn")
    parser.add_argument("--settle", type=float, default=0.3, help="seconds a resumed game runs before a turn")
    parser.add_argument("--rounds", type=int, default=1, help="runs per renderer, the builds' order swapped")
    parser.add_argument("--results", help="also write the table to this file")
    parser.add_argument("--before-commit", default="?", help="the commit the --before build was made of")
    parser.add_argument("renderers", nargs="*", help="of %s (default: all)" % ", ".join(RENDERERS))
    args = parser.parse_args()
    out_dir = args.out or os.path.join(os.path.abspath(args.build), "test-output", "bench-pacing")
    os.makedirs(out_dir, exist_ok=True)
    builds = [("before", os.path.abspath(args.before)), ("after", os.path.abspath(args.build))]
    for _, build in builds:
        if not os.access(os.path.join(build, "game", "orbivane"), os.X_OK):
            print("not built: %s" % os.path.join(build, "game", "orbivane"), file=sys.stderr)
            return 1
    load_before = os.getloadavg()[0]
    rows = []
    try:
        for renderer in args.renderers or RENDERERS:
            runs = []
            for i in range(args.rounds):
                dt.log("%s: round %d" % (renderer, i + 1))
                runs.append(measure_renderer(renderer, builds if i % 2 == 0 else builds[::-1], out_dir,
                                             args.seconds, args.slice, args.settle))
            # The rounds' medians, figure by figure.
            merged = {screen: {label: {key: statistics.median(r[screen][label][key] for r in runs)
                                       for key in runs[0][screen][label]}
                               for label in ("before", "after")} for screen in SCREENS}
            rows.append((renderer, merged))
    except dt.Skip as reason:
        print("skipped: %s" % reason, file=sys.stderr)
        return 77
    except dt.Failure as failure:
        print("failed: %s" % failure, file=sys.stderr)
        return 1
    text, missed = report(rows, args, load_before, os.getloadavg()[0])
    print()
    print(text)
    if args.results:
        with open(args.results, "w") as f:
            f.write(text)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
