#!/usr/bin/python3
"""Runs the built game in a real window on a virtual X display of its own.

Each case starts its own Xvfb (the server picks a free display number), runs
the game from a private copy of the game folder (symlinks to the assets, its
own settings.xml) and drives it as a user and a window manager would: reads
the caption, sends WM_DELETE_WINDOW, types keys through XTEST, and takes
screenshots. Exit codes: 0 passed, 1 failed, 77 skipped (no display could be
started).
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import (SCREEN_TIMEOUT, STEP_TIMEOUT, WINDOW_TIMEOUT, Failure, Skip, case_arguments, log,  # noqa: E402
                           poll_until, run_case)
from support.display import VirtualDisplay  # noqa: E402
from support.game import (CAPTION, DRIVER_PREFIX, GameCopy, check_caption,  # noqa: E402
                          close_and_expect_exit, wait_for_window)
from support.play import MENU_PICTURES, menu_layout  # noqa: E402
from support.screenshots import picture_match, read_picture, write_png  # noqa: E402


def case_window(game_dir, out_dir, renderer):
    """800 x 600 window, its caption, and a window manager's close request."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        game.write_settings(renderer)
        game.start(["800", "600", "w"], display.name)
        window = wait_for_window(display, game)

        x, y, width, height = display.geometry(window)
        log("window: %dx%d at (%d, %d)" % (width, height, x, y))
        if (width, height) != (800, 600):
            raise Failure("window is %dx%d, wanted 800x600" % (width, height))
        # The first frame sets the caption; it must be the game's from then on.
        poll_until("a caption with the driver and the frame rate", WINDOW_TIMEOUT,
                   lambda: True if CAPTION.match(display.caption_of(window) or "") else None)
        check_caption(display, window, renderer)

        delete = display.x.intern_atom("WM_DELETE_WINDOW")
        if delete not in display.protocols(window):
            raise Failure("the window does not take part in WM_DELETE_WINDOW, so a close box would kill it")
        display.request_close(window)
        code = game.wait("the close request")
        if code != 0:
            raise Failure("exit code %d after the close request; stderr: %s" % (code, game.error_text().strip()))
        game.expect_settings(width="800", height="600", windowed="true", render=renderer)


def case_no_display(game_dir, out_dir):
    """No X server at all: exit code 1, one line on stderr, settings.xml written with the command line's values."""
    failures = []
    # Each renderer preset in the file, and no file at all (the built-in defaults).
    for renderer in ["opengl", "software", "software2", None]:
        label = renderer or "no settings.xml"
        case_dir = os.path.join(out_dir, label.replace(" ", "-"))
        os.makedirs(case_dir, exist_ok=True)
        try:
            with GameCopy(game_dir, case_dir) as game:
                if renderer:
                    game.write_settings(renderer)
                game.start(["800", "600", "w"], None)
                code = game.wait("starting without a display")
                lines = game.error_text().splitlines()
                if code != 1:
                    raise Failure("exit code %d, wanted 1" % code)
                if len(lines) != 1 or not lines[0].strip():
                    raise Failure("stderr has %d lines, wanted exactly one: %r" % (len(lines), lines))
                named = renderer or "opengl"
                if named not in lines[0] or "800" not in lines[0] or "600" not in lines[0]:
                    raise Failure("stderr line %r does not name the renderer %r and the size 800 x 600"
                                  % (lines[0], named))
                # Written before the device is made: the command line's size and mode are kept.
                game.expect_settings(width="800", height="600", windowed="true", render=named)
                log("%s: exit 1, stderr: %s" % (label, lines[0]))
        except Failure as failure:
            failures.append("%s: %s" % (label, failure))
    if failures:
        raise Failure("; ".join(failures))


def case_fallback(game_dir, out_dir):
    """A display without OpenGL (no GLX): settings.xml asking for OpenGL full screen still starts, in an
    800 x 600 window on the software renderer, with one line naming both; settings.xml keeps what was asked.
    Then --renderer software --windowed starts on the software renderer at once, and settings.xml keeps it."""
    failures = []
    with VirtualDisplay(out_dir, without=("GLX",)) as display:
        for label, args, line, kept in [
                ("settings asking for OpenGL", ["1024", "768", "f"],
                 'orbivane: cannot open the "opengl" renderer at 1024 x 768 full screen, started with the '
                 '"software" renderer at 800 x 600 in a window instead',
                 dict(width="1024", height="768", windowed="false", render="opengl")),
                ("--renderer software --windowed", ["--renderer", "software", "800", "600", "--windowed"], None,
                 dict(width="800", height="600", windowed="true", render="software"))]:
            case_dir = os.path.join(out_dir, label.split()[0].strip("-"))
            os.makedirs(case_dir, exist_ok=True)
            try:
                with GameCopy(game_dir, case_dir) as game:
                    game.write_settings("opengl", 1024, 768, "false")
                    game.start(args, display.name)
                    window = wait_for_window(display, game)
                    size = display.geometry(window)[2:]
                    if size != (800, 600):
                        raise Failure("window is %dx%d, wanted 800x600" % size)
                    poll_until("a caption with the driver and the frame rate", WINDOW_TIMEOUT,
                               lambda: True if CAPTION.match(display.caption_of(window) or "") else None)
                    check_caption(display, window, "software")
                    display.request_close(window)
                    code = game.wait("the close request")
                    lines = game.error_text().splitlines()
                    if code != 0:
                        raise Failure("exit code %d after the close request; stderr: %s" % (code, lines))
                    if lines != ([line] if line else []):
                        raise Failure("stderr %r, wanted %r" % (lines, [line] if line else []))
                    game.expect_settings(**kept)
                    log("%s: a software window, %s" % (label, lines[0] if lines else "no line"))
            except Failure as failure:
                failures.append("%s: %s" % (label, failure))
    if failures:
        raise Failure("; ".join(failures))


def case_oversize(game_dir, out_dir):
    """Sizes on a 640 x 480 screen: only those that fail give way to the default, with one warning line.

    A window larger than the screen opens at the size asked for. The engine cannot tell the
    desktop's size here, so the default is a window of 800 x 600."""
    failures = []
    with VirtualDisplay(out_dir, screen="640x480x24") as display:
        # The first two crashed the game after storing the size; the third was read as
        # 1215752191; 1e3 opened a window one pixel wide; the last two were refused as
        # larger than the screen ("800 x 600 is not usable, using 800 x 600").
        for width, height, warning, wanted in [
                ("100000", "100000", "100000 x 100000", (800, 600)),
                ("32767", "32767", "32767 x 32767", (800, 600)),
                ("99999999999", "600", "2147483647 x 600", (800, 600)),
                ("1e3", "600", "1e3 x 600", (800, 600)),
                ("800", "600", None, (800, 600)),
                ("1025", "768", None, (1025, 768))]:
            label = "%s x %s" % (width, height)
            case_dir = os.path.join(out_dir, "%sx%s" % (width, height))
            os.makedirs(case_dir, exist_ok=True)
            try:
                with GameCopy(game_dir, case_dir) as game:
                    game.write_settings("software")
                    game.start([width, height, "w"], display.name)
                    window = wait_for_window(display, game)
                    size = display.geometry(window)[2:]
                    if size != wanted:
                        raise Failure("window is %dx%d, wanted %dx%d" % (size + wanted))
                    display.request_close(window)
                    code = game.wait("the close request")
                    lines = game.error_text().splitlines()
                    if code != 0:
                        raise Failure("exit code %d after the close request; stderr: %s" % (code, lines))
                    if warning is None and lines:
                        raise Failure("stderr %r, wanted none" % lines)
                    expected = "window size %s is not usable, using 800 x 600" % warning
                    if warning is not None and (len(lines) != 1 or expected not in lines[0]):
                        raise Failure("stderr %r, wanted one line %r" % (lines, expected))
                    game.expect_settings(width=str(wanted[0]), height=str(wanted[1]), windowed="true",
                                         render="software")
                    log("%s: %s" % (label, lines[0] if lines else "no warning"))
            except Failure as failure:
                failures.append("%s: %s" % (label, failure))
    if failures:
        raise Failure("; ".join(failures))


VALGRIND_TIMEOUT = 120.0  # a start and a close took 6 s on two busy cores


def case_valgrind(game_dir, out_dir):
    """valgrind ./orbivane in the game's folder, as built (with mimalloc): no error from the start to
    the close request. It found 4,029 before (mimalloc's free taken for the C library's)."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        raise Failure("valgrind is missing (package valgrind); run scripts/setup.sh")
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        # valgrind reads ./.valgrindrc only as a file of the user's own, not through a link.
        rc = game.path(".valgrindrc")
        if os.path.islink(rc):
            os.unlink(rc)
            shutil.copy(os.path.join(game_dir, ".valgrindrc"), rc)
        game.write_settings("software")
        game.start(["-q", "--error-exitcode=99", "./orbivane", "640", "480", "w"], display.name, program=valgrind)

        def drawn():
            if not game.running():
                raise Failure("the game ended (exit code %s) under valgrind; stderr: %s"
                              % (game.process.returncode, game.error_text().strip()[-3000:] or "(empty)"))
            window = display.game_window()
            return window if window is not None and CAPTION.match(display.caption_of(window) or "") else None

        window = poll_until("a drawn frame under valgrind", VALGRIND_TIMEOUT, drawn, interval=0.5)
        log("drawn under valgrind: %s" % display.caption_of(window))
        display.request_close(window)
        deadline = time.monotonic() + VALGRIND_TIMEOUT
        while game.running() and time.monotonic() < deadline:
            time.sleep(0.5)
        if game.running():
            raise Failure("no exit %.0f s after the close request under valgrind" % VALGRIND_TIMEOUT)
        errors = [line for line in game.error_text().splitlines() if line.startswith("==")]
        if game.process.returncode != 0 or errors:
            raise Failure("exit code %d under valgrind; %d lines of valgrind's: %s"
                          % (game.process.returncode, len(errors), "\n".join(errors[:40])))
        log("exit 0, valgrind found nothing")


def menu_pictures(game):
    missing = [name for name in MENU_PICTURES if not game.has(name)]
    if missing:
        raise Skip("menu pictures not built (%s): nothing to compare the screenshot with" % ", ".join(missing))
    return {name: read_picture(game.path(name)) for name in MENU_PICTURES}


def wait_for_menu(display, game, window, pictures, shot_path):
    """Waits until the title and the New Game, Controls and Quit buttons show where they belong in the window
    as it is now."""
    x, y, width, height = display.geometry(window)
    layout = menu_layout(width, height)
    result = {}

    def probe():
        if not game.running():
            raise Failure("the game ended (exit code %s) in the menu" % game.process.returncode)
        screen = display.grab_screen()
        for name, rect, centred in layout:
            result[name] = picture_match(screen, (x, y), pictures[name], rect + (centred,))
        if all(score >= 0.9 for score, total in result.values() if total):
            return screen
        probe.last = screen
        return None

    probe.last = None
    try:
        screen = poll_until("the menu on screen", SCREEN_TIMEOUT, probe, interval=0.5)
    except Failure:
        if probe.last is not None:
            write_png(shot_path, *probe.last)
        raise Failure("menu pictures not where they belong in %s: %s" % (shot_path, ", ".join(
            "%s %.0f%% of %d pixels" % (n, 100 * s, t) for n, (s, t) in result.items())))
    write_png(shot_path, *screen)
    for name, (score, total) in result.items():
        if total == 0:
            raise Failure("%s has no opaque pixels inside its place" % name)
        log("%s: %.1f%% of %d opaque pixels in place" % (name, 100 * score, total))
    log("screenshot: %s" % shot_path)


def case_menu(game_dir, out_dir, renderer):
    """A screenshot of the menu: the title and the New Game, Controls and Quit buttons are drawn where they
    belong."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        pictures = menu_pictures(game)
        game.write_settings(renderer)
        game.start(["800", "600", "w"], display.name)
        window = wait_for_window(display, game)
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "menu-%s.png" % renderer))
        close_and_expect_exit(display, window, game)


def resident_bytes(process):
    """The process's resident size, from /proc."""
    with open("/proc/%d/status" % process.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise Failure("no resident size for the game's process")


# A 16384 x 16384 frame drawn needs at least this much of the game: three
# screens of 16 bits a pixel (the renderers' colour and depth buffers, and the
# X image or llvmpipe's framebuffer, are 16 or 32 bits a pixel each).
HUGE_FRAME_BYTES = 3 * 16384 * 16384 * 2


def case_resize_beyond(game_dir, out_dir, renderer):
    """The window resized to 32767 x 32767 (as xdotool windowsize does): the game lives on, asks the
    window back to 16384 x 16384, and draws the menu again once the window is small again.

    Every renderer crashed there: llvmpipe in its framebuffer, the software renderers in the
    engine's present. Back at the small size the game gives the huge frame's memory back: its
    resident size comes within 1.5 times what it was before (the software renderer kept some
    340 MB of 2.4 GB: the pictures made for the huge scale, and the allocator's freed pages)."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        pictures = menu_pictures(game)
        game.write_settings(renderer)
        game.start(["640", "480", "w"], display.name)
        window = wait_for_window(display, game)
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "before-%s.png" % renderer))
        before = resident_bytes(game.process)
        log("resident at 640 x 480: %.1f MB" % (before / 1e6))

        window.configure(width=32767, height=32767)
        display.x.sync()

        def asked_back():
            if not game.running():
                raise Failure("the game ended (exit code %s) after the resize; stderr: %s"
                              % (game.process.returncode, game.error_text().strip() or "(empty)"))
            size = display.geometry(window)[2:]
            return size if size == (16384, 16384) else None

        poll_until("the window asked back to 16384 x 16384", WINDOW_TIMEOUT, asked_back)
        log("resized to 32767 x 32767, asked back to 16384 x 16384")
        poll_until("the game's memory for a drawn 16384 x 16384 frame", WINDOW_TIMEOUT,
                   lambda: True if asked_back() and resident_bytes(game.process) >= HUGE_FRAME_BYTES else None)
        log("resident at 16384 x 16384: %.1f MB" % (resident_bytes(game.process) / 1e6))

        window.configure(width=640, height=480)
        display.x.sync()
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "after-%s.png" % renderer))
        seen = []

        def given_back():
            seen.append(resident_bytes(game.process))
            return True if seen[-1] <= 1.5 * before else None
        try:
            poll_until("the resident size back within 1.5 times its %.1f MB" % (before / 1e6), STEP_TIMEOUT,
                       given_back, interval=0.5)
        except Failure as failure:
            raise Failure("%s: still %.1f MB" % (failure, seen[-1] / 1e6))
        log("resident back at 640 x 480: %.1f MB" % (seen[-1] / 1e6))
        close_and_expect_exit(display, window, game)


def case_quit_key(game_dir, out_dir, key):
    """A quit key released in the menu ends the program; held down it does not."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        game.write_settings("opengl")
        game.start(["800", "600", "w"], display.name)
        window = wait_for_window(display, game)
        poll_until("the first frame", WINDOW_TIMEOUT,
                   lambda: True if CAPTION.match(display.caption_of(window) or "") else None)
        display.focus(window)
        display.key(key, press=True)
        # The game acts on the release: while the key is held it must keep running,
        # through frames that saw the key (the second new frame on screen at the latest).
        shown = [display.grab_screen()]

        def new_frame():
            if not game.running():
                raise Failure("the game ended (exit code %s) while %s was still held"
                              % (game.process.returncode, key))
            screen = display.grab_screen()
            if screen[2] == shown[-1][2]:
                return None
            shown.append(screen)
            return True

        for _ in range(4):
            poll_until("a new frame while %s is held" % key, SCREEN_TIMEOUT, new_frame, interval=0.02)
        if not game.running():
            raise Failure("the game ended (exit code %s) while %s was still held" % (game.process.returncode, key))
        display.key(key, press=False)
        code = game.wait("%s was released" % key)
        if code != 0:
            raise Failure("exit code %d after %s was released; stderr: %s"
                          % (code, key, game.error_text().strip()))
        log("%s released in the menu: exit code 0" % key)


def window_pixels(display, window):
    """The window's part of the screen, as bytes."""
    x, y, w, h = display.geometry(window)
    screen_w, _, rgb = display.grab_screen()
    return b"".join(rgb[((y + row) * screen_w + x) * 3:((y + row) * screen_w + x + w) * 3] for row in range(h))


class PausedGameRig:
    """The game in an 800 x 600 window, with the pictures that tell its screens apart: the PAUSED
    picture and the menu's New Game button."""

    def __init__(self, display, game, out_dir, renderer):
        needed = ["gui/paused.png", "gui/smallnewgame.png"]
        missing = [name for name in needed if not game.has(name)]
        if missing:
            raise Skip("pictures not built (%s): nothing to compare the screenshot with" % ", ".join(missing))
        self.display, self.game, self.out_dir = display, game, out_dir
        self.paused_picture = read_picture(game.path("gui/paused.png"))
        self.button_picture = read_picture(game.path("gui/smallnewgame.png"))
        game.write_settings(renderer)
        game.start(["800", "600", "w"], display.name)
        self.window = wait_for_window(display, game)
        self.x, self.y, width, height = display.geometry(self.window)
        self.paused_place = geometry.layout(width, height)["paused"]
        self.button_place = menu_layout(width, height)[1][1] + (True,)

    def shown(self, picture, place):
        return picture_match(self.display.grab_screen(), (self.x, self.y), picture, place)[0] >= 0.9

    def running(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))

    def until(self, what, check):
        def probe():
            self.running()
            return True if check() else None
        try:
            poll_until(what, SCREEN_TIMEOUT, probe, interval=0.2)
        except Failure:
            write_png(os.path.join(self.out_dir, "failed.png"), *self.display.grab_screen())
            raise

    def start_playing(self):
        """A game begun with N once the first frame is up."""
        poll_until("the first frame", WINDOW_TIMEOUT,
                   lambda: True if CAPTION.match(self.display.caption_of(self.window) or "") else None)
        self.display.focus(self.window)
        self.display.key("n", press=True)
        self.until("the game to start", lambda: not self.shown(self.button_picture, self.button_place))
        self.display.key("n", press=False)


def case_pause(game_dir, out_dir, renderer):
    """A game pauses when its window loses the focus, stays paused when the focus comes
    back, and goes on with P; P pauses it again and a click resumes it."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        rig = PausedGameRig(display, game, out_dir, renderer)
        window, paused_picture, paused_place = rig.window, rig.paused_picture, rig.paused_place
        shown, running, until = rig.shown, rig.running, rig.until

        def frozen(what, seconds=2.0):
            """Nothing on the window changes for a while (the game draws on meanwhile)."""
            first = window_pixels(display, window)
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                running()
                time.sleep(0.25)
                if window_pixels(display, window) != first:
                    write_png(os.path.join(out_dir, "moved.png"), *display.grab_screen())
                    raise Failure("the picture moved while %s" % what)
            if not shown(paused_picture, paused_place):
                raise Failure("no PAUSED picture while %s" % what)

        def moving():
            return window_pixels(display, window) != window_pixels(display, window)

        rig.start_playing()
        until("the stars to move", moving)
        if shown(paused_picture, paused_place):
            raise Failure("PAUSED shows in a game that was not paused")

        # A second client takes the focus, as another program's window would.
        import Xlib.X
        root = display.x.screen().root
        other = root.create_window(900, 700, 40, 40, 0, display.x.screen().root_depth)
        other.map()
        display.x.sync()
        poll_until("the other window", WINDOW_TIMEOUT,
                   lambda: True if other.get_attributes().map_state == Xlib.X.IsViewable else None)
        other.set_input_focus(Xlib.X.RevertToParent, Xlib.X.CurrentTime)
        display.x.sync()
        until("the PAUSED picture after the focus went away", lambda: shown(paused_picture, paused_place))
        write_png(os.path.join(out_dir, "paused-%s.png" % renderer), *display.grab_screen())
        frozen("the focus was elsewhere")
        log("focus lost: paused and frozen")

        display.focus(window)
        frozen("the focus was back")
        log("focus back: still paused")

        display.key("p", press=True)
        display.key("p", press=False)
        until("the PAUSED picture to go after P", lambda: not shown(paused_picture, paused_place))
        until("the game to go on after P", moving)
        log("P: the game goes on")

        display.key("p", press=True)
        display.key("p", press=False)
        until("the PAUSED picture after P", lambda: shown(paused_picture, paused_place))
        frozen("paused with P", seconds=1.0)
        from Xlib.ext import xtest
        xtest.fake_input(display.x, Xlib.X.ButtonPress, 1)
        xtest.fake_input(display.x, Xlib.X.ButtonRelease, 1)
        display.x.sync()
        until("the PAUSED picture to go after a click", lambda: not shown(paused_picture, paused_place))
        until("the game to go on after a click", moving)
        log("P, then a click: paused and on again")

        close_and_expect_exit(display, window, game)


def case_pause_exposed(game_dir, out_dir, renderer):
    """A paused game draws nothing while nothing changes, but a part of its window uncovered
    after another window lay over it shows the paused picture again."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        rig = PausedGameRig(display, game, out_dir, renderer)
        x, y, window, paused_picture, paused_place = rig.x, rig.y, rig.window, rig.paused_picture, rig.paused_place
        shown, until = rig.shown, rig.until
        rig.start_playing()
        display.key("p", press=True)
        display.key("p", press=False)
        until("the PAUSED picture after P", lambda: shown(paused_picture, paused_place))

        # A window of another client over the picture, then gone again; the
        # server keeps nothing of what it covered.
        screen = display.x.screen()
        cover = screen.root.create_window(x + paused_place[0] - 20, y + paused_place[1] - 20, 440, 160, 0,
                                          screen.root_depth, background_pixel=screen.white_pixel,
                                          override_redirect=True)
        cover.map()
        display.x.sync()
        until("the cover over the PAUSED picture", lambda: not shown(paused_picture, paused_place))
        cover.unmap()
        cover.destroy()
        display.x.sync()
        until("the PAUSED picture once uncovered", lambda: shown(paused_picture, paused_place))
        log("uncovered: the paused picture drawn again")
        close_and_expect_exit(display, window, game)


def main():
    parser = case_arguments(__doc__)
    sub = parser.add_subparsers(dest="case", required=True)
    sub.add_parser("window").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("no-display")
    sub.add_parser("oversize")
    sub.add_parser("fallback")
    sub.add_parser("valgrind")
    sub.add_parser("menu").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("resize-beyond").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("quit-key").add_argument("key", choices=["q", "Escape"])
    sub.add_parser("pause").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("pause-exposed").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()

    def case():
        if args.case == "window":
            case_window(args.game, args.out, args.renderer)
        elif args.case == "no-display":
            case_no_display(args.game, args.out)
        elif args.case == "oversize":
            case_oversize(args.game, args.out)
        elif args.case == "fallback":
            case_fallback(args.game, args.out)
        elif args.case == "valgrind":
            case_valgrind(args.game, args.out)
        elif args.case == "menu":
            case_menu(args.game, args.out, args.renderer)
        elif args.case == "resize-beyond":
            case_resize_beyond(args.game, args.out, args.renderer)
        elif args.case == "pause":
            case_pause(args.game, args.out, args.renderer)
        elif args.case == "pause-exposed":
            case_pause_exposed(args.game, args.out, args.renderer)
        else:
            case_quit_key(args.game, args.out, args.key)

    return run_case(args.out, case, kept="logs")


if __name__ == "__main__":
    sys.exit(main())
