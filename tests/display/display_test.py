#!/usr/bin/python3
"""Runs the built game in a real window on a virtual X display of its own.

Each case starts its own Xvfb (the server picks a free display number), runs
the game from a private copy of the game folder (symlinks to the assets, its
own settings.xml) and drives it as a user and a window manager would: reads
the caption, sends WM_DELETE_WINDOW, types keys through XTEST, and takes
screenshots. Exit codes: 0 passed, 1 failed, 77 skipped (no display could be
started).
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zlib

SKIP = 77

# Generous limits: CI may be a busy 2-core machine with llvmpipe rendering 5
# frames a second. Every wait polls for what the game shows and ends early.
DISPLAY_START_TIMEOUT = 30.0
WINDOW_TIMEOUT = 60.0
EXIT_TIMEOUT = 30.0
SCREEN_TIMEOUT = 60.0

CAPTION = re.compile(r"^Orbivane \[(?P<driver>[^\]]+)\] fps: (?P<fps>-?[0-9]+)$")

# The engine's names for the drivers that each renderer text selects.
DRIVER_PREFIX = {
    "opengl": "OpenGL",
    "software": "Irrlicht Software Driver",
    "software2": "Burning's Video",
}

SETTINGS_TEMPLATE = """<?xml version="1.0" ?>
<settings>
    <resolution width="{width}" height="{height}" windowed="{windowed}" />
    <!-- display options are 'opengl, 'software' or 'software2'. Maybe 'directx' will be available in future.-->
    <display render="{renderer}" />
    <volume sound="0.500000" music="0.150000" />
</settings>
"""


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def die_with_parent():
    """Child processes end with this script, also when CTest kills it on a timeout."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


def poll_until(what, timeout, probe, interval=0.1):
    """Calls probe until it returns something other than None; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result is not None:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# --- the virtual display --------------------------------------------------------------


class VirtualDisplay:
    """An Xvfb server on a display number it chooses itself (-displayfd)."""

    def __init__(self, out_dir, screen="1024x768x24"):
        self.out_dir = out_dir
        self.screen = screen
        self.server = None
        self.name = None
        self.x = None

    def __enter__(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            raise Skip("no virtual display: Xvfb is not installed (package xvfb)")
        try:
            import Xlib.display  # noqa: F401
        except ImportError:
            raise Failure("python3-xlib is missing (package python3-xlib); run scripts/setup.sh")

        read_end, write_end = os.pipe()
        log_file = open(os.path.join(self.out_dir, "xvfb.log"), "wb")
        self.server = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=log_file, stderr=log_file,
            pass_fds=(write_end,), preexec_fn=die_with_parent)
        os.close(write_end)
        log_file.close()

        number = b""
        deadline = time.monotonic() + DISPLAY_START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready = select.select([read_end], [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                break
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            stop(self.server)
            with open(os.path.join(self.out_dir, "xvfb.log"), errors="replace") as f:
                reason = f.read().strip().splitlines()
            raise Skip("no virtual display: Xvfb did not start (%s)" % (reason[-1] if reason else "no output"))
        self.name = ":" + number.decode().strip()

        import Xlib.X
        self.x = Xlib.display.Display(self.name)
        # A window manager has these atoms before any client maps a window; the engine
        # only looks WM_DELETE_WINDOW up (it does not create it) when it opens its window.
        self.x.intern_atom("WM_PROTOCOLS")
        self.x.intern_atom("WM_DELETE_WINDOW")
        # Held keys must not repeat: the quit cases tell a held key from a released one.
        self.x.change_keyboard_control(auto_repeat_mode=Xlib.X.AutoRepeatModeOff)
        self.x.sync()
        return self

    def __exit__(self, *exc):
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
        if self.server is not None and self.server.poll() is None:
            # Terminated, not killed, so that it removes its lock file and socket.
            self.server.terminate()
            try:
                self.server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                stop(self.server)
        return False

    # -- windows --

    def caption_of(self, window):
        import Xlib.X
        import Xlib.Xatom
        for atom in (self.x.intern_atom("_NET_WM_NAME"), Xlib.Xatom.WM_NAME):
            prop = window.get_full_property(atom, Xlib.X.AnyPropertyType)
            if prop is not None and prop.value:
                value = prop.value
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return None

    def game_window(self):
        """The mapped top-level window whose caption is the game's, or None."""
        import Xlib.X
        import Xlib.error
        for window in self.x.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != Xlib.X.IsViewable:
                    continue
                caption = self.caption_of(window)
            except Xlib.error.XError:
                continue  # gone meanwhile
            if caption is not None and caption.startswith("Orbivane"):
                return window
        return None

    def geometry(self, window):
        geometry = window.get_geometry()
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def protocols(self, window):
        import Xlib.Xatom
        prop = window.get_full_property(self.x.intern_atom("WM_PROTOCOLS"), Xlib.Xatom.ATOM)
        return list(prop.value) if prop is not None else []

    def request_close(self, window):
        """What a window manager sends when the user clicks the close box."""
        import Xlib.X
        from Xlib.protocol import event
        message = event.ClientMessage(
            window=window, client_type=self.x.intern_atom("WM_PROTOCOLS"),
            data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), Xlib.X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=Xlib.X.NoEventMask)
        self.x.sync()

    # -- keyboard --

    def focus(self, window):
        import Xlib.X
        window.set_input_focus(Xlib.X.RevertToParent, Xlib.X.CurrentTime)
        x, y, w, h = self.geometry(window)
        self.x.screen().root.warp_pointer(x + w // 2, y + h // 2)
        self.x.sync()

    def key(self, keysym_name, press):
        import Xlib.X
        import Xlib.XK
        from Xlib.ext import xtest
        keycode = self.x.keysym_to_keycode(Xlib.XK.string_to_keysym(keysym_name))
        if not keycode:
            raise Failure("no key code for %s on the virtual display" % keysym_name)
        xtest.fake_input(self.x, Xlib.X.KeyPress if press else Xlib.X.KeyRelease, keycode)
        self.x.sync()

    # -- pictures --

    def grab_screen(self):
        """The whole screen as (width, height, RGB bytes)."""
        import Xlib.X
        root = self.x.screen().root
        geometry = root.get_geometry()
        image = root.get_image(0, 0, geometry.width, geometry.height, Xlib.X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        if isinstance(data, str):
            data = data.encode("latin-1")
        pixels = geometry.width * geometry.height
        if len(data) != pixels * 4:
            raise Failure("unexpected screen image layout (%d bytes, depth %d)" % (len(data), image.depth))
        rgb = bytearray(pixels * 3)
        rgb[0::3] = data[2::4]  # the server hands out BGRX
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return geometry.width, geometry.height, bytes(rgb)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def read_picture(path):
    """Any picture ImageMagick reads, as (width, height, RGBA bytes)."""
    convert = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else shutil.which("convert")
    identify = "/usr/bin/identify" if os.path.exists("/usr/bin/identify") else shutil.which("identify")
    if not convert or not identify:
        raise Failure("ImageMagick is missing (package imagemagick); run scripts/setup.sh")
    size = subprocess.run([identify, "-format", "%w %h\n", path], check=True, capture_output=True, text=True)
    width, height = (int(v) for v in size.stdout.split()[:2])
    rgba = subprocess.run([convert, path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    if len(rgba) != width * height * 4:
        raise Failure("could not decode %s" % path)
    return width, height, rgba


# --- the game -------------------------------------------------------------------------


class GameCopy:
    """A private working folder: links to the built game and its assets, its own settings.xml."""

    OWN_FILES = {"settings.xml", "debug.irr"}

    def __init__(self, game_dir, out_dir):
        self.game_dir = game_dir
        self.out_dir = out_dir
        self.folder = None
        self.process = None

    def __enter__(self):
        if not os.access(os.path.join(self.game_dir, "orbivane"), os.X_OK):
            raise Failure("no built game at %s" % os.path.join(self.game_dir, "orbivane"))
        self.folder = tempfile.mkdtemp(prefix="orbivane-display-")
        for entry in os.listdir(self.game_dir):
            if entry not in self.OWN_FILES:
                os.symlink(os.path.join(self.game_dir, entry), os.path.join(self.folder, entry))
        # No sound card here: OpenAL Soft writes its output to a file instead.
        with open(os.path.join(self.folder, "alsoft.conf"), "w") as f:
            f.write("drivers=wave\n[wave]\nfile=%s\n" % os.path.join(self.folder, "sound.wav"))
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            stop(self.process)
            self.process = None
        settings = self.path("settings.xml")
        if os.path.exists(settings):
            shutil.copy(settings, os.path.join(self.out_dir, "settings.xml"))
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.folder, name)

    def has(self, name):
        return os.path.exists(self.path(name))

    def write_settings(self, renderer, width=640, height=480, windowed="false"):
        with open(self.path("settings.xml"), "w") as f:
            f.write(SETTINGS_TEMPLATE.format(renderer=renderer, width=width, height=height, windowed=windowed))

    def start(self, args, display, program=None):
        """Starts the game (or another program, in the game's folder) on the display."""
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
            env.pop(name, None)
        if display is not None:
            env["DISPLAY"] = display
        env["ALSOFT_CONF"] = self.path("alsoft.conf")
        self.stdout = open(os.path.join(self.out_dir, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(self.out_dir, "stderr.txt"), "wb")
        self.process = subprocess.Popen(
            [program or self.path("orbivane")] + list(args), cwd=self.folder, env=env, stdin=subprocess.DEVNULL,
            stdout=self.stdout, stderr=self.stderr, preexec_fn=die_with_parent)
        return self.process

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait(self, what):
        try:
            code = self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            stop(self.process)
            raise Failure("the game did not end within %.0f s after %s" % (EXIT_TIMEOUT, what))
        self.stdout.close()
        self.stderr.close()
        return code

    def error_text(self):
        if not self.stderr.closed:
            self.stderr.flush()
        with open(os.path.join(self.out_dir, "stderr.txt"), errors="replace") as f:
            return f.read()

    def settings(self):
        if not self.has("settings.xml"):
            raise Failure("settings.xml was not written")
        try:
            root = ElementTree.parse(self.path("settings.xml")).getroot()
        except ElementTree.ParseError as error:
            raise Failure("settings.xml does not parse: %s" % error)
        resolution = root.find("resolution")
        display = root.find("display")
        if resolution is None or display is None:
            raise Failure("settings.xml lacks resolution or display")
        return {
            "width": resolution.get("width"),
            "height": resolution.get("height"),
            "windowed": resolution.get("windowed"),
            "render": display.get("render"),
        }

    def expect_settings(self, **wanted):
        found = self.settings()
        wrong = ["%s=%r (wanted %r)" % (k, found.get(k), v) for k, v in wanted.items() if found.get(k) != v]
        if wrong:
            raise Failure("settings.xml afterwards: " + ", ".join(wrong))


def wait_for_window(display, game):
    def probe():
        if not game.running():
            raise Failure("the game ended (exit code %s) before its window appeared; stderr: %s"
                          % (game.process.returncode, game.error_text().strip() or "(empty)"))
        return display.game_window()

    return poll_until("the game's window", WINDOW_TIMEOUT, probe)


def check_caption(display, window, renderer):
    caption = display.caption_of(window)
    match = CAPTION.match(caption or "")
    if not match:
        raise Failure("caption %r does not read \"Orbivane [driver] fps: number\"" % caption)
    prefix = DRIVER_PREFIX[renderer]
    if not match.group("driver").startswith(prefix):
        raise Failure("caption %r names driver %r; renderer %r should give %s..."
                      % (caption, match.group("driver"), renderer, prefix))
    log("caption: %s" % caption)


def close_and_expect_exit(display, window, game):
    """Closes the game's window as a window manager would; the game must end with exit code 0."""
    display.request_close(window)
    code = game.wait("the close request")
    if code != 0:
        raise Failure("exit code %d after the close request" % code)


# --- the cases ------------------------------------------------------------------------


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


MENU_PICTURES = ["gui/title1.png", "gui/smallnewgame.png", "gui/smallcontrols.png", "gui/smallquit.png"]


def menu_layout(w, h):
    """Where the menu puts its pictures, as (picture, rectangle, centred in it)."""
    left, top = w // 5, (4 * h) // 7
    return [
        ("gui/title1.png", (w // 2 - 180, h // 7, None, None), False),
        ("gui/smallnewgame.png", (left, top, left + 168, top + 34), True),
        ("gui/smallcontrols.png", (left, top + 60, left + 159, top + 94), True),
        ("gui/smallquit.png", (left, top + 120, left + 76, top + 154), True),
    ]


def picture_match(screen, origin, picture, placement):
    """Share of the picture's opaque pixels that show on screen in their own colour."""
    screen_w, screen_h, rgb = screen
    pic_w, pic_h, rgba = picture
    left, top, right, bottom, centred = placement
    if centred:
        # A button draws its picture at its own size around the button's centre, clipped to the button.
        x0 = (left + right) // 2 - pic_w // 2
        y0 = (top + bottom) // 2 - pic_h // 2
        clip = (left, top, right, bottom)
    else:
        x0, y0 = left, top
        clip = (left, top, left + pic_w, top + pic_h)
    total = hits = 0
    for py in range(pic_h):
        sy = y0 + py
        if not clip[1] <= sy < clip[3]:
            continue
        for px in range(pic_w):
            sx = x0 + px
            if not clip[0] <= sx < clip[2]:
                continue
            p = (py * pic_w + px) * 4
            if rgba[p + 3] < 250:
                continue
            gx, gy = origin[0] + sx, origin[1] + sy
            if not (0 <= gx < screen_w and 0 <= gy < screen_h):
                continue
            s = (gy * screen_w + gx) * 3
            total += 1
            if (abs(rgb[s] - rgba[p]) <= 40 and abs(rgb[s + 1] - rgba[p + 1]) <= 40
                    and abs(rgb[s + 2] - rgba[p + 2]) <= 40):
                hits += 1
    return hits / total if total else 0.0, total


def menu_pictures(game):
    missing = [name for name in MENU_PICTURES if not game.has(name)]
    if missing:
        raise Skip("menu pictures not built (%s): nothing to compare the screenshot with" % ", ".join(missing))
    return {name: read_picture(game.path(name)) for name in MENU_PICTURES}


def wait_for_menu(display, game, window, pictures, shot_path):
    """Waits until the title and the three buttons show where they belong in the window as it is now."""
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
    """A screenshot of the menu: the title and the three buttons are drawn where they belong."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        pictures = menu_pictures(game)
        game.write_settings(renderer)
        game.start(["800", "600", "w"], display.name)
        window = wait_for_window(display, game)
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "menu-%s.png" % renderer))
        close_and_expect_exit(display, window, game)


def case_resize_beyond(game_dir, out_dir, renderer):
    """The window resized to 32767 x 32767 (as xdotool windowsize does): the game lives on, asks the
    window back to 16384 x 16384, and draws the menu again once the window is small again.

    Every renderer crashed there: llvmpipe in its framebuffer, the software renderers in the
    engine's present."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        pictures = menu_pictures(game)
        game.write_settings(renderer)
        game.start(["640", "480", "w"], display.name)
        window = wait_for_window(display, game)
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "before-%s.png" % renderer))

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

        window.configure(width=640, height=480)
        display.x.sync()
        wait_for_menu(display, game, window, pictures, os.path.join(out_dir, "after-%s.png" % renderer))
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


def case_pause(game_dir, out_dir, renderer):
    """A game pauses when its window loses the focus, stays paused when the focus comes
    back, and goes on with P; P pauses it again and a click resumes it."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        needed = ["gui/paused.png", "gui/smallnewgame.png"]
        missing = [name for name in needed if not game.has(name)]
        if missing:
            raise Skip("pictures not built (%s): nothing to compare the screenshot with" % ", ".join(missing))
        paused_picture = read_picture(game.path("gui/paused.png"))
        button_picture = read_picture(game.path("gui/smallnewgame.png"))
        game.write_settings(renderer)
        game.start(["800", "600", "w"], display.name)
        window = wait_for_window(display, game)
        x, y, width, height = display.geometry(window)
        paused_place = (width // 2 - 200, height // 2 - 60, None, None, False)
        button_place = menu_layout(width, height)[1][1] + (True,)

        def shown(picture, place):
            return picture_match(display.grab_screen(), (x, y), picture, place)[0] >= 0.9

        def running():
            if not game.running():
                raise Failure("the game ended (exit code %s); stderr: %s"
                              % (game.process.returncode, game.error_text().strip() or "(empty)"))

        def until(what, check):
            def probe():
                running()
                return True if check() else None
            try:
                poll_until(what, SCREEN_TIMEOUT, probe, interval=0.2)
            except Failure:
                write_png(os.path.join(out_dir, "failed.png"), *display.grab_screen())
                raise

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

        poll_until("the first frame", WINDOW_TIMEOUT,
                   lambda: True if CAPTION.match(display.caption_of(window) or "") else None)
        display.focus(window)
        display.key("n", press=True)
        until("the game to start", lambda: not shown(button_picture, button_place))
        display.key("n", press=False)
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


def case_arguments(doc):
    """The command line every window test starts with: the built game's folder and one for what it keeps."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--game", required=True, help="folder of the built game")
    parser.add_argument("--out", required=True, help="folder for screenshots and logs")
    return parser


def run_case(out_dir, case, kept="screenshots and logs"):
    """Runs case() with out_dir made; returns the exit code (0 passed, 1 failed, SKIP skipped) and logs which."""
    os.makedirs(out_dir, exist_ok=True)
    started = time.monotonic()
    try:
        case()
    except Skip as reason:
        log("SKIPPED: %s" % reason)
        return SKIP
    except Failure as failure:
        log("FAILED: %s (%s in %s)" % (failure, kept, out_dir))
        return 1
    log("passed in %.1f s" % (time.monotonic() - started))
    return 0


def main():
    parser = case_arguments(__doc__)
    sub = parser.add_subparsers(dest="case", required=True)
    sub.add_parser("window").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("no-display")
    sub.add_parser("oversize")
    sub.add_parser("menu").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("resize-beyond").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    sub.add_parser("quit-key").add_argument("key", choices=["q", "Escape"])
    sub.add_parser("pause").add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()

    def case():
        if args.case == "window":
            case_window(args.game, args.out, args.renderer)
        elif args.case == "no-display":
            case_no_display(args.game, args.out)
        elif args.case == "oversize":
            case_oversize(args.game, args.out)
        elif args.case == "menu":
            case_menu(args.game, args.out, args.renderer)
        elif args.case == "resize-beyond":
            case_resize_beyond(args.game, args.out, args.renderer)
        elif args.case == "pause":
            case_pause(args.game, args.out, args.renderer)
        else:
            case_quit_key(args.game, args.out, args.key)

    return run_case(args.out, case, kept="logs")


if __name__ == "__main__":
    sys.exit(main())
