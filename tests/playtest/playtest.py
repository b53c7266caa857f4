#!/usr/bin/python3
"""Plays the built game from start to end as a person would, on a virtual X display.

One renderer per run. The display, the private game folder, the caption and the
screenshots come from the window tests (tests/display/display_test.py); the input
goes through xdotool: keys held and released, the pointer moved, buttons clicked.
Every step takes a screenshot, keeps it in the output folder and checks it for what
that step must show. Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display,
or the game's pictures and font were not built).
"""

import math
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "display"))
import display_test as dt  # noqa: E402

from display_test import Failure, Skip, log, poll_until  # noqa: E402

WIDTH, HEIGHT = 800, 600

# Generous limits for a busy 2-core machine drawing 5 frames a second; every
# wait polls and ends early.
STEP_TIMEOUT = 60.0
FRAME_TIMEOUT = 30.0
# Three ships lost to rocks takes about 15 to 30 s of play (13.5 s of it under
# shields and between ships); the limit only catches a game that never ends.
LOSS_TIMEOUT = 150.0

FONT = "fontlucida.png"
PICTURES = {
    "title": "gui/title1.png",
    "new game": "gui/smallnewgame.png",
    "controls button": "gui/smallcontrols.png",
    "quit": "gui/smallquit.png",
    "controls": "gui/controldiag.png",
    "game over": "gui/game_over.tga",
}
PAUSED = "gui/paused.png"


# --- where things are drawn ---------------------------------------------------------


def layout(w, h):
    """Each screen picture's place as (left, top, right, bottom, centred in it)."""
    left, top = w // 5, (4 * h) // 7
    return {
        "title": (w // 2 - 180, h // 7, None, None, False),
        "new game": (left, top, left + 168, top + 34, True),
        "controls button": (left, top + 60, left + 159, top + 94, True),
        "quit": (left, top + 120, left + 76, top + 154, True),
        "controls": ((9 * w) // 10 - 304, h - h // 11 - 340, None, None, False),
        "game over": (w // 2 - 150, h // 2 - 60, None, None, False),
    }


MENU = ["title", "new game", "controls button", "quit"]

# The HUD texts: score right-aligned in (w-200, 50)-(w-50, 100), lives from (50, 50).
SCORE_RIGHT, SCORE_TOP = WIDTH - 50, 50
LIVES_LEFT, LIVES_TOP = 50, 50

# The play field and how the pointer maps onto it.
FIELD = (-350.0, 350.0, 0.0, 500.0)


def project(x, y, z=0.0, w=WIDTH, h=HEIGHT):
    """Window pixel of a world point, seen through the game's fixed camera.

    Camera at (0, 70, -800) looking at (0, 270, 0), vertical field of view pi/4,
    aspect w/h: the engine's left-handed look-at and perspective matrices.
    """
    eye = (0.0, 70.0, -800.0)
    target = (0.0, 270.0, 0.0)
    forward = [t - e for t, e in zip(target, eye)]
    length = math.sqrt(sum(c * c for c in forward))
    zaxis = [c / length for c in forward]
    up = (0.0, 1.0, 0.0)
    xaxis = [up[1] * zaxis[2] - up[2] * zaxis[1], up[2] * zaxis[0] - up[0] * zaxis[2],
             up[0] * zaxis[1] - up[1] * zaxis[0]]
    length = math.sqrt(sum(c * c for c in xaxis))
    xaxis = [c / length for c in xaxis]
    yaxis = [zaxis[1] * xaxis[2] - zaxis[2] * xaxis[1], zaxis[2] * xaxis[0] - zaxis[0] * xaxis[2],
             zaxis[0] * xaxis[1] - zaxis[1] * xaxis[0]]
    d = (x - eye[0], y - eye[1], z - eye[2])
    cx = sum(a * b for a, b in zip(d, xaxis))
    cy = sum(a * b for a, b in zip(d, yaxis))
    cz = sum(a * b for a, b in zip(d, zaxis))
    yscale = 1.0 / math.tan(math.pi / 8)
    xscale = yscale / (w / h)
    return ((cx * xscale / cz + 1.0) * w / 2.0, (1.0 - cy * yscale / cz) * h / 2.0)


def field_point_under(px, py, w=WIDTH, h=HEIGHT):
    """Where the mouse steering puts the ship for a pointer at window pixel (px, py)."""
    min_x, max_x, min_y, max_y = FIELD
    x = min(max(px / w * (max_x - min_x) - max_x, min_x), max_x)
    y = min(max(max_y + py / h * (min_y - max_y), min_y), max_y)
    return x, y


def ship_on_screen(x, y):
    """Window pixel of the ship's model for the ship at field point (x, y)."""
    sx, sy = project(x, y)
    # The model sits a few pixels below its anchor on screen.
    return sx, sy + 6


def field_point_at(sx, sy):
    """The field point whose ship is drawn at window pixel (sx, sy): ship_on_screen undone."""
    x, y = 0.0, 250.0
    for _ in range(20):
        px, py = ship_on_screen(x, y)
        ax, ay = ship_on_screen(x + 1.0, y)
        bx, by = ship_on_screen(x, y + 1.0)
        # Newton's step with the Jacobian of the projection, by differences.
        j11, j12, j21, j22 = ax - px, bx - px, ay - py, by - py
        det = j11 * j22 - j12 * j21
        ex, ey = sx - px, sy - py
        x += (j22 * ex - j12 * ey) / det
        y += (j11 * ey - j21 * ex) / det
    return x, y


# --- pictures -----------------------------------------------------------------------


def crop(screen, left, top, width, height):
    screen_w, screen_h, rgb = screen
    rows = []
    for y in range(top, top + height):
        start = (y * screen_w + left) * 3
        rows.append(rgb[start:start + width * 3])
    return width, height, b"".join(rows)


def luma(rgb, i):
    return 0.3 * rgb[i] + 0.59 * rgb[i + 1] + 0.11 * rgb[i + 2]


def correlation(a, b):
    """Normalised cross-correlation of two equally long value lists (0 when either is flat)."""
    n = len(a)
    if n == 0:
        return 0.0
    ma = sum(a) / n
    mb = sum(b) / n
    va = sum((v - ma) ** 2 for v in a)
    vb = sum((v - mb) ** 2 for v in b)
    if va == 0 or vb == 0:
        return 0.0
    return sum((u - ma) * (v - mb) for u, v in zip(a, b)) / math.sqrt(va * vb)


def picture_origin(picture, placement):
    left, top, right, bottom, centred = placement
    if centred:
        # A button draws its picture at its own size around the button's centre.
        return (left + right) // 2 - picture[0] // 2, (top + bottom) // 2 - picture[1] // 2
    return left, top


def picture_correlation(screen, picture, x0, y0, step=2):
    """Correlation of the picture's opaque pixels with the screen at (x0, y0), in brightness."""
    screen_w, screen_h, rgb = screen
    pic_w, pic_h, rgba = picture
    a, b = [], []
    for py in range(0, pic_h, step):
        sy = y0 + py
        if not 0 <= sy < screen_h:
            continue
        for px in range(0, pic_w, step):
            sx = x0 + px
            p = (py * pic_w + px) * 4
            if rgba[p + 3] < 250 or not 0 <= sx < screen_w:
                continue
            a.append(0.3 * rgba[p] + 0.59 * rgba[p + 1] + 0.11 * rgba[p + 2])
            b.append(luma(rgb, (sy * screen_w + sx) * 3))
    return correlation(a, b)


class Picture:
    """A screen picture and whether a screenshot shows it at its place."""

    def __init__(self, name, picture, placement):
        self.name = name
        self.picture = picture
        self.placement = placement

    def measure(self, screen):
        """(share of opaque pixels in their own colour, correlation at the place, best shift)."""
        colour, _ = dt.picture_match(screen, (0, 0), self.picture, self.placement)
        x0, y0 = picture_origin(self.picture, self.placement)
        here = picture_correlation(screen, self.picture, x0, y0)
        # Shifted by two pixels the picture must fit worse: it is at its place, not near it.
        shifted = max(picture_correlation(screen, self.picture, x0 + dx, y0 + dy)
                      for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)))
        return colour, here, shifted

    def maybe_shown(self, screen):
        """A quick first look, before the full test."""
        x0, y0 = picture_origin(self.picture, self.placement)
        return picture_correlation(screen, self.picture, x0, y0, step=5) >= 0.8

    def shown(self, screen):
        colour, here, shifted = self.measure(screen)
        return colour >= 0.9 and here >= 0.9 and here > shifted

    def absent(self, screen):
        # Colour alone can't tell: dark parts of a picture match a dark screen.
        x0, y0 = picture_origin(self.picture, self.placement)
        return picture_correlation(screen, self.picture, x0, y0) < 0.5

    def describe(self, screen):
        colour, here, shifted = self.measure(screen)
        return "%s: %.0f%% of its pixels in colour, correlation %.2f at its place, %.2f shifted" % (
            self.name, 100 * colour, here, shifted)


class Font:
    """The glyphs of the game's bitmap font, read as the engine reads the sheet.

    The sheet's first pixel marks each glyph's upper-left corner, its second pixel
    the colour of the marks one past each lower-right corner; glyphs follow one
    another from the blank on, row by row.
    """

    def __init__(self, path):
        w, h, rgba = dt.read_picture(path)

        def pixel(x, y):
            p = (y * w + x) * 4
            return rgba[p:p + 4]

        upper_left = pixel(0, 0)[:3] + b"\xff"
        lower_right = pixel(1, 0)
        corners, ends = [], []
        for y in range(h):
            for x in range(w):
                if (x, y) == (1, 0):
                    continue
                c = pixel(x, y)
                if (x, y) == (0, 0) or c == upper_left:
                    corners.append((x, y))
                elif c == lower_right:
                    ends.append((x, y))
        self.glyphs = {}
        for i, ((x0, y0), (x1, y1)) in enumerate(zip(corners, ends)):
            coverage = [[0 if (x, y) == (x0, y0) else pixel(x, y)[3] for x in range(x0, x1)]
                        for y in range(y0, y1)]
            self.glyphs[chr(32 + i)] = coverage
        if not all(d in self.glyphs for d in "0123456789"):
            raise Failure("%s holds no digits in the engine's font layout" % path)

    def fit(self, screen, glyph, x, y):
        """Correlation of the glyph's coverage with the screen's brightness at (x, y)."""
        screen_w, screen_h, rgb = screen
        a, b = [], []
        for gy, row in enumerate(glyph):
            for gx, coverage in enumerate(row):
                sx, sy = x + gx, y + gy
                if not (0 <= sx < screen_w and 0 <= sy < screen_h):
                    return 0.0
                a.append(coverage)
                b.append(luma(rgb, (sy * screen_w + sx) * 3))
        return correlation(a, b)

    def read(self, screen, x, y, right_aligned):
        """The number written from (x, y), or ending at x when right-aligned; '' for none."""
        text = ""
        while len(text) < 12:
            best = None
            # A minus only leads a number: read left to right, a bright streak
            # beside the last digit (a star, a shot) must not pass for one.
            for char in "0123456789-" if right_aligned or not text else "0123456789":
                glyph = self.glyphs[char]
                width = len(glyph[0])
                fit = self.fit(screen, glyph, x - width if right_aligned else x, y)
                if best is None or fit > best[0]:
                    best = (fit, char, width)
            if best[0] < 0.75:
                break
            text = best[1] + text if right_aligned else text + best[1]
            x = x - best[2] if right_aligned else x + best[2]
            if right_aligned and best[1] == "-":
                break
        return text

    def hud(self, screen):
        """(score, lives) as the two HUD texts show them."""
        return (self.read(screen, SCORE_RIGHT, SCORE_TOP, True),
                self.read(screen, LIVES_LEFT, LIVES_TOP, False))


# --- the ship and its shots ---------------------------------------------------------


def still_bright_pixels(frames, region, floor=25, spread=12):
    """Pixels of region (left, top, right, bottom) that are lit and keep their colour in every frame.

    Stars, nebulae and rocks stream down the screen from frame to frame; the ship
    stays where it was put while no key is held and the pointer rests.
    """
    screen_w, screen_h, _ = frames[0]
    left, top, right, bottom = region
    found = []
    for y in range(max(int(top), 0), min(int(bottom), screen_h)):
        for x in range(max(int(left), 0), min(int(right), screen_w)):
            i = (y * screen_w + x) * 3
            values = [f[2][i:i + 3] for f in frames]
            if min(max(v) for v in values) < floor:
                continue
            if all(max(v[c] for v in values) - min(v[c] for v in values) <= spread for c in range(3)):
                found.append((x, y))
    return found


SHIP_RADIUS = 45


def ship_patch(pixels, centre, least=120):
    """The still pixels within the ship's reach of centre, as (x, y, count), if they look like the ship.

    They must gather into one ship-sized patch: a nebula's smooth parts can keep
    their colour for a while too, but they spread over a wider area.
    """
    near = [(x, y) for x, y in pixels if abs(x - centre[0]) <= SHIP_RADIUS and abs(y - centre[1]) <= SHIP_RADIUS]
    n = len(near)
    if n < least:
        return None
    mx = sum(x for x, _ in near) / n
    my = sum(y for _, y in near) / n
    spread = math.sqrt(sum((x - mx) ** 2 + (y - my) ** 2 for x, y in near) / n)
    if spread > 22:
        return None
    return mx, my, n


def ship_near(frames, centre, off_by=20):
    """The ship's place on screen when it rests within off_by pixels of centre, else None."""
    r = SHIP_RADIUS + off_by
    pixels = still_bright_pixels(frames, (centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r))
    patch = ship_patch(pixels, centre)
    if patch is None:
        return None
    # Centred once more on what was found, so that a ship just off centre counts whole.
    patch = ship_patch(pixels, patch[:2])
    if patch is None or abs(patch[0] - centre[0]) > off_by or abs(patch[1] - centre[1]) > off_by:
        return None
    return patch


def ship_in(frames, region):
    """The one ship-like patch of still pixels in region, else None."""
    pixels = still_bright_pixels(frames, region)
    if not pixels:
        return None
    # The densest spot on a coarse grid, then the patch around it.
    cells = {}
    for x, y in pixels:
        key = (x // 15, y // 15)
        cells[key] = cells.get(key, 0) + 1
    best = None
    for (cx, cy) in cells:
        total = sum(cells.get((cx + dx, cy + dy), 0) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        if best is None or total > best[0]:
            best = (total, (cx * 15 + 7, cy * 15 + 7))
    patch = ship_patch(pixels, best[1])
    return ship_patch(pixels, patch[:2]) if patch else None


def shot_pixels(screen, ship_x, ship_y):
    """Counts of shot-coloured pixels in the two lanes above the ship and between them.

    A pair of shots leaves 22 units left and right of the ship and flies straight up.
    """
    screen_w, screen_h, rgb = screen
    lanes = [0, 0, 0]
    for dy in range(45, 745, 4):
        y_world = ship_y + dy
        for lane, dx in enumerate((-22.0, 22.0, 0.0)):
            sx, sy = project(ship_x + dx, y_world, -6.0)
            sx, sy = int(round(sx)), int(round(sy))
            if not 0 <= sy < screen_h:
                continue
            for x in range(sx - 4, sx + 5):
                if not 0 <= x < screen_w:
                    continue
                i = (sy * screen_w + x) * 3
                r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
                if b >= 150 and b >= r + 60 and g >= r:
                    lanes[lane] += 1
    return lanes


def shots_shown(screen, ship_x, ship_y):
    left, right, middle = shot_pixels(screen, ship_x, ship_y)
    return left >= 10 and right >= 10 and middle * 3 <= min(left, right)


# --- a record of the frames ---------------------------------------------------------


class Recorder:
    """Screenshots taken back to back by a thread with a display connection of its own.

    An explosion lasts about a second of the game's time, while checking one
    screenshot for the HUD can take longer than that on a busy machine: the
    record keeps what was on screen meanwhile. Only every second pixel of every
    second row is kept, as (start, end, width, height, red, green, blue), the
    times those of the grab's request and reply.
    """

    def __init__(self, display_name, region):
        import Xlib.display
        self.x = Xlib.display.Display(display_name)
        self.region = region
        self.frames = []
        self.since = 0.0
        self.lock = threading.Lock()
        self.done = threading.Event()
        self.error = None
        self.thread = threading.Thread(target=self.run, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.done.set()
        self.thread.join(timeout=STEP_TIMEOUT)
        self.x.close()
        return False

    def run(self):
        import Xlib.X
        left, top, w, h = self.region
        root = self.x.screen().root
        try:
            while not self.done.is_set():
                start = time.monotonic()
                data = root.get_image(left, top, w, h, Xlib.X.ZPixmap, 0xFFFFFFFF).data
                end = time.monotonic()
                if isinstance(data, str):
                    data = data.encode("latin-1")
                stride = w * 4
                rows = b"".join(data[y * stride:(y + 1) * stride] for y in range(0, h, 2))
                frame = (start, end, (w + 1) // 2, (h + 1) // 2, rows[2::8], rows[1::8], rows[0::8])
                with self.lock:
                    self.frames = [f for f in self.frames if f[0] >= self.since]
                    self.frames.append(frame)
                # A short rest leaves the processor to the game; the record still
                # holds several screenshots of every second.
                self.done.wait(0.05)
        except Exception as error:  # the display went away with the game
            self.error = error

    def keep_from(self, since):
        """Frames grabbed before since are no longer needed."""
        with self.lock:
            self.since = since

    def taken_since(self, since):
        with self.lock:
            return [f for f in self.frames if f[0] >= since]


# The prompt for a name stands in white in (w/2-220, h/2+62)-(w/2+220, h/2+110);
# its two lines of text hold hundreds of white pixels, the stream behind none
# that stay put.
PROMPT = (WIDTH // 2 - 220, HEIGHT // 2 + 62, WIDTH // 2 + 220, HEIGHT // 2 + 110)
PROMPT_PIXELS = 40


def prompt_pixels(frames):
    """White pixels where the prompt for a name stands, the same in every frame."""
    return [(x, y) for x, y in still_bright_pixels(frames, PROMPT, floor=220)
            if all(min(f[2][(y * f[0] + x) * 3:(y * f[0] + x) * 3 + 3]) >= 220 for f in frames)]


def fire_pixels(frame, top=0):
    """Explosion-coloured pixels (a strong red, less green, little blue) of a recorded frame below top."""
    _, _, w, h, r, g, b = frame
    start = max(int(top), 0) // 2 * w
    r, g, b = r[start:], g[start:], b[start:]
    if not r or max(r) < 150:
        return 0
    return sum(1 for red, green, blue in zip(r, g, b) if red >= 150 and green <= 0.8 * red and blue <= 0.45 * red)


def recorded_screen(frame):
    _, _, w, h, r, g, b = frame
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
    return w, h, bytes(rgb)


# --- input through xdotool ----------------------------------------------------------


class Player:
    """The person at the keyboard and mouse, on the game's window."""

    def __init__(self, display, window):
        self.display = display
        self.window = window
        self.origin = display.geometry(window)[:2]
        self.xdotool = shutil.which("xdotool")
        if not self.xdotool:
            raise Skip("xdotool is not installed (package xdotool)")
        self.env = dict(os.environ, DISPLAY=display.name)
        self.held = set()

    def run(self, *args):
        result = subprocess.run([self.xdotool] + [str(a) for a in args], env=self.env,
                                capture_output=True, text=True, timeout=STEP_TIMEOUT)
        if result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))

    def focus(self):
        self.run("windowfocus", "--sync", self.window.id)

    def press(self, key):
        self.run("keydown", key)
        self.held.add(key)

    def release(self, key):
        self.run("keyup", key)
        self.held.discard(key)

    def release_all(self):
        for key in list(self.held):
            self.release(key)

    def point(self, x, y):
        """Moves the pointer to window pixel (x, y)."""
        self.run("mousemove", self.origin[0] + int(x), self.origin[1] + int(y))

    def button(self, down):
        self.run("mousedown" if down else "mouseup", 1)


# --- the session --------------------------------------------------------------------


class Session:
    def __init__(self, display, game, renderer, out_dir):
        self.display = display
        self.game = game
        self.renderer = renderer
        self.out_dir = out_dir
        self.window = None
        self.player = None
        self.shot_number = 0
        self.ship_place = None
        self.last_ship_seen = None
        self.grabbed = (0.0, 0.0)
        self.font = Font(game.path(FONT))
        places = layout(WIDTH, HEIGHT)
        self.pictures = {name: Picture(name, dt.read_picture(game.path(path)), places[name])
                         for name, path in PICTURES.items()}

    # -- screen --

    def screen(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))
        x, y, w, h = self.display.geometry(self.window)
        started = time.monotonic()
        screen = crop(self.display.grab_screen(), x, y, w, h)
        # What a screenshot shows was on screen at some time between these two.
        self.grabbed = (started, time.monotonic())
        return screen

    def keep(self, screen, name):
        self.shot_number += 1
        path = os.path.join(self.out_dir, "%02d-%s.png" % (self.shot_number, name))
        dt.write_png(path, *screen)
        log("  screenshot %s" % path)
        return path

    def until(self, what, check, timeout=STEP_TIMEOUT, explain=None):
        """Polls screenshots until check(screen) is true; keeps the last one on failure."""
        last = [None]

        def probe():
            screen = self.screen()
            last[0] = screen
            result = check(screen)
            # A check that looks at frames of its own hands back the one it judged by.
            if isinstance(result, tuple):
                return result
            return screen if result else None

        try:
            return poll_until(what, timeout, probe, interval=0.1)
        except Failure as failure:
            detail = ""
            if last[0] is not None:
                path = self.keep(last[0], "failed")
                detail = " (last screenshot %s%s)" % (path, "; " + explain(last[0]) if explain else "")
            raise Failure(str(failure) + detail)

    def frames(self, count, spacing=0.2):
        """count screenshots of different frames, at least spacing seconds apart."""
        shots = [self.screen()]
        deadline = time.monotonic() + FRAME_TIMEOUT
        while len(shots) < count:
            time.sleep(spacing)
            shot = self.screen()
            if shot[2] != shots[-1][2]:
                shots.append(shot)
            elif time.monotonic() > deadline:
                raise Failure("the picture stopped changing: the game draws no more frames")
        return shots

    def next_frames(self, count=3):
        """Waits until the game has drawn count new frames, so that it saw the input before."""
        self.frames(count + 1, spacing=0.02)

    def caption(self):
        dt.check_caption(self.display, self.window, self.renderer)

    def menu_shown(self, screen):
        return all(self.pictures[name].shown(screen) for name in MENU)

    def menu_gone(self, screen):
        return all(self.pictures[name].absent(screen) for name in MENU)

    def explain(self, *names):
        return lambda screen: "; ".join(self.pictures[n].describe(screen) for n in names)

    def expect_hud(self, what, score, lives, timeout=STEP_TIMEOUT):
        return self.until("%s: the HUD reading score %r and lives %r" % (what, score, lives),
                          lambda s: self.font.hud(s) == (score, lives), timeout,
                          explain=lambda s: "the HUD reads score %r, lives %r" % self.font.hud(s))

    def hold_until(self, key, what, check, timeout=STEP_TIMEOUT):
        self.player.press(key)
        try:
            return self.until(what, check, timeout)
        finally:
            self.player.release(key)

    def tap(self, key):
        """Presses a key for a few frames and lets it go, as a person does."""
        self.player.press(key)
        self.next_frames()
        self.player.release(key)
        self.next_frames()

    def ship_resting_at(self, what, centres, off_by=20, left=None):
        """Polls until the ship rests at one of the screen places centres.

        left: a screen place the ship must have gone from.
        """
        found = [None]

        def check(_):
            frames = self.frames(3, spacing=0.25)
            if left is not None and ship_near(frames, left, off_by):
                return False
            found[0] = next((f for f in (ship_near(frames, c, off_by) for c in centres) if f), None)
            return frames[-1] if found[0] else False

        screen = self.until("%s: the ship on screen at %s" % (
            what, " or ".join("(%d, %d)" % c for c in centres)), check)
        log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
        self.last_ship_seen = found[0]
        return screen

    def new_ship_resting(self, what):
        # A new ship puts the pointer at (w/2, 9h/10), which the mouse steering turns
        # into the field point (0, 50); when the pointer was there already the ship
        # stays where it was made, at the field's origin.
        places = [ship_on_screen(0.0, 50.0), ship_on_screen(0.0, 0.0)]
        screen = self.ship_resting_at(what, places)
        self.ship_place = self.last_ship_seen[:2]
        return screen

    # -- the steps --

    def start(self):
        log("step: start")
        self.game.write_settings(self.renderer)
        self.game.start([str(WIDTH), str(HEIGHT), "w"], self.display.name)
        self.window = dt.wait_for_window(self.display, self.game)
        _, _, w, h = self.display.geometry(self.window)
        if (w, h) != (WIDTH, HEIGHT):
            raise Failure("window is %dx%d, wanted %dx%d" % (w, h, WIDTH, HEIGHT))
        poll_until("a caption with the driver and the frame rate", STEP_TIMEOUT,
                   lambda: True if dt.CAPTION.match(self.display.caption_of(self.window) or "") else None)
        self.player = Player(self.display, self.window)
        self.player.focus()

    def menu(self, name):
        log("step: menu")
        screen = self.until("the title and the three buttons at their places", self.menu_shown,
                            explain=self.explain(*MENU))
        for picture in ("controls", "game over"):
            if not self.pictures[picture].absent(screen):
                raise Failure("the menu shows the %s picture: %s" % (
                    picture, self.pictures[picture].describe(screen)))
        self.keep(screen, name)
        self.caption()
        return screen

    def controls(self):
        log("step: the controls button")
        left, top, right, bottom, _ = self.pictures["controls button"].placement
        self.player.point((left + right) // 2, (top + bottom) // 2)
        self.next_frames(1)
        self.player.button(True)
        self.next_frames(1)
        self.player.button(False)
        screen = self.until("the controls picture", lambda s: self.pictures["controls"].shown(s),
                            explain=self.explain("controls"))
        if not self.menu_shown(screen):
            raise Failure("the menu went away with the controls picture: %s"
                          % self.explain(*MENU)(screen))
        self.keep(screen, "controls")
        self.caption()

    def new_game(self, name, rocks_off=False):
        log("step: a new game with N%s" % (", R held with it" if rocks_off else ""))
        keys = ["n", "r"] if rocks_off else ["n"]
        # N is read while it is held: keep it down until the menu has gone. R held
        # into the game and let go switches the rocks off at once, so that no rock
        # spoils the steering and firing steps.
        for key in keys:
            self.player.press(key)
        try:
            self.until("the menu to go when N is held",
                       lambda s: self.menu_gone(s) and self.pictures["controls"].absent(s),
                       explain=self.explain(*MENU))
        finally:
            for key in keys:
                self.player.release(key)
        self.expect_hud("the start of a game", "0", "2")
        screen = self.new_ship_resting("the start of a game")
        log("  HUD: score %r, lives %r" % self.font.hud(screen))
        self.keep(screen, name)
        self.caption()

    def lives(self):
        return self.font.hud(self.screen())[1]

    def despite_rocks(self, what, step):
        """Runs a step again when a rock that fell before R took the ship meanwhile."""
        for attempt in range(3):
            lives = self.lives()
            try:
                return step()
            except Failure:
                now = self.lives()
                if attempt == 2 or not lives or now == lives:
                    raise
                log("  a rock took a ship during %s (lives %s to %s): again with the next ship"
                    % (what, lives, now))
                self.player.release_all()
                self.new_ship_resting("the next ship")

    def moved_from(self, x0, y0, dx, dy, found):
        """A check for until(): the ship, seen at (x0, y0), rests 50 units or more away along
        (dx, dy) (window directions) and not 30 units across; found[0] gets where it was seen."""
        region = (0, y0 - 60, WIDTH, y0 + 60) if dx else (x0 - 70, 0, x0 + 70, HEIGHT)

        def moved(_):
            frames = self.frames(3, spacing=0.25)
            found[0] = ship_in(frames, region)
            if found[0] is None:
                return False
            # Measured on the field: seen in perspective, a ship going straight
            # up near an edge drifts towards the middle of the window.
            fx0, fy0 = field_point_at(x0, y0)
            fx, fy = field_point_at(*found[0][:2])
            along = (fx - fx0) * dx - (fy - fy0) * dy
            across = abs((fx - fx0) * dy) + abs((fy - fy0) * dx)
            return frames[-1] if along >= 50 and across <= 30 else False

        return moved

    def steer_with_keys(self):
        log("step: steering with the keys")
        # Presses of about a third of a second carry the ship some 190 units, well
        # inside the field from where each move starts.
        moves = [("Left", "left arrow", -1, 0), ("w", "W", 0, -1), ("d", "D", 1, 0), ("Down", "down arrow", 0, 1)]
        for key, label, dx, dy in moves:
            x0, y0 = self.ship_place
            self.player.press(key)
            held_from = time.monotonic()
            # However slowly the game draws, the second new frame was made with
            # the key down.
            self.next_frames(2)
            rest = 0.35 - (time.monotonic() - held_from)
            if rest > 0:
                time.sleep(rest)
            self.player.release(key)
            found = [None]
            moved = self.moved_from(x0, y0, dx, dy, found)
            screen = self.until("the ship to move %s from (%d, %d) with %s" % (
                {(-1, 0): "left", (1, 0): "right", (0, -1): "up", (0, 1): "down"}[(dx, dy)], x0, y0, label),
                moved)
            log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
            self.ship_place = found[0][:2]
            self.keep(screen, "keys-%s" % label.replace(" ", "-").lower())
        self.caption()

    def steer_with_mouse(self):
        log("step: steering with the mouse")
        place = None
        for px, py in ((160, 300), (620, 420)):
            place = field_point_under(px, py)
            there = ship_on_screen(*place)
            self.player.point(px, py)
            screen = self.ship_resting_at("pointer at (%d, %d)" % (px, py), [there], left=self.ship_place)
            self.keep(screen, "mouse-%d-%d" % (px, py))
            self.ship_place = self.last_ship_seen[:2]
        self.caption()
        return place

    def fire(self, ship):
        log("step: firing with Z")
        x, y = ship
        screen = self.hold_until("z", "a pair of shots above the ship while Z is held",
                                 lambda s: shots_shown(s, x, y))
        log("  shot pixels (left, right, between): %s" % (shot_pixels(screen, x, y),))
        self.keep(screen, "fire-z")
        # A shot flies for 1.8 s; let them go before the button is tried.
        self.until("the shots to fly off", lambda s: not shots_shown(s, x, y))
        log("step: firing with the left button")
        self.player.button(True)
        try:
            screen = self.until("a pair of shots above the ship while the button is held",
                                lambda s: shots_shown(s, x, y))
        finally:
            self.player.button(False)
        log("  shot pixels (left, right, between): %s" % (shot_pixels(screen, x, y),))
        self.keep(screen, "fire-button")
        self.caption()

    def lose_all_ships(self):
        log("step: losing the three ships to the rocks")
        self.tap("r")  # rocks on again
        started = time.monotonic()
        lives_seen = self.lives()
        looked = self.grabbed[0]
        direction = "Left"
        turn_at = 0.0
        over = self.pictures["game over"]
        x, y, w, h = self.display.geometry(self.window)
        try:
            with Recorder(self.display.name, (x, y, w, h)) as record:
                while True:
                    now = time.monotonic()
                    if now - started > LOSS_TIMEOUT:
                        raise Failure("the ships were not all lost to rocks within %.0f s (lives %s)"
                                      % (LOSS_TIMEOUT, lives_seen))
                    # Sweeping from edge to edge meets the falling rocks more often than waiting.
                    if now >= turn_at:
                        if direction in self.player.held:
                            self.player.release(direction)
                        direction = "Right" if direction == "Left" else "Left"
                        self.player.press(direction)
                        turn_at = now + 1.4
                    record.keep_from(looked)
                    screen = self.screen()
                    if over.maybe_shown(screen) and over.shown(screen):
                        # The game ended after the screenshot before this one was begun.
                        return screen, time.monotonic() - started, looked
                    lives = self.font.hud(screen)[1]
                    if lives in ("1", "0") and lives != lives_seen:
                        shown_at = self.grabbed
                        # Read once more from a later frame: a bright rock behind
                        # the text can spoil one reading.
                        if self.font.hud(self.frames(2)[-1])[1] != lives:
                            log("  lives read as %s once, then not again" % lives)
                            continue
                        if int(lives) != int(lives_seen) - 1:
                            raise Failure("lives went from %s to %s" % (lives_seen, lives))
                        log("  ship lost after %.1f s: lives %s" % (now - started, lives))
                        self.explosion(record, looked, shown_at[1], screen, "lost-ship-%d" % (2 - int(lives)))
                        lives_seen = lives
                        looked = shown_at[0]
                        continue
                    looked = self.grabbed[0]
        finally:
            self.player.release_all()

    def explosion(self, record, since, lives_seen, lives_screen, name):
        """The loss of a ship shows an explosion where the ships fly.

        The ship was lost after the screenshot begun at since, which still showed
        the lives before, and before lives_seen, when a screenshot showed the new
        count; the explosion lasts about a second from then on. The record holds
        what was on screen meanwhile, however long each look took.
        """
        # The ships fly no higher than the last one was left, 50 units up for a new one.
        top = min(self.ship_place[1], ship_on_screen(0.0, 50.0)[1]) - 120
        checked = set()
        deadline = time.monotonic() + STEP_TIMEOUT
        most = 0
        while True:
            frames = record.taken_since(since)
            for frame in frames:
                if frame[0] in checked:
                    continue
                checked.add(frame[0])
                fire = fire_pixels(frame, top)
                most = max(most, fire)
                if fire >= 8:
                    log("  explosion: %d fire-coloured pixels in every 4th below y = %d, %.1f s after "
                        "the screenshot that showed the lives before" % (fire, top, frame[0] - since))
                    self.keep(recorded_screen(frame), name)
                    return
            # The explosion is over 2 s after the lives text changed at the latest.
            if frames and frames[-1][0] > lives_seen + 2.0:
                break
            if record.error is not None or time.monotonic() > deadline:
                raise Failure("the record of the screen stopped (%s)" % (record.error or "no new screenshot"))
            time.sleep(0.05)
        gaps = [b[0] - a[1] for a, b in zip(frames, frames[1:])]
        self.keep(lives_screen, "failed-lives")
        self.keep(recorded_screen(max(frames, key=lambda f: fire_pixels(f, top))), "failed-most-fire")
        raise Failure("no explosion on the loss of the ship in %d screenshots over %.1f s (at most %d "
                      "fire-coloured pixels in every 4th below y = %d; longest gap between two %.1f s)"
                      % (len(frames), frames[-1][1] - since, most, top, max(gaps, default=0.0)))

    def game_over(self, screen, lives, name):
        log("step: the game-over picture")
        if not self.pictures["game over"].shown(screen):
            raise Failure("no game-over picture: %s" % self.explain("game over")(screen))
        screen = self.until("the lives text reading %r on the game-over picture" % lives,
                            lambda s: self.font.hud(s)[1] == lives,
                            explain=lambda s: "the HUD reads score %r, lives %r" % self.font.hud(s))
        self.keep(screen, name)
        self.caption()

    def name_for_the_table(self):
        """A game that scored enters the fresh folder's empty table of high scores: the game asks for a name."""
        frames = self.frames(3, spacing=0.05)
        score = self.font.hud(frames[-1])[0]
        # A rock behind a digit cuts the score's reading short, to the lone
        # last '0' of any score; the prompt's own text shows that it asks.
        prompt = len(prompt_pixels(frames)) if self.pictures["game over"].shown(frames[-1]) else 0
        if score == "0" and prompt < PROMPT_PIXELS:
            return
        # Typed even where the score cannot be read: these keys do nothing on the game-over picture or in the menu.
        log("step: a name for the table of high scores (score %r, %d still white pixels where the prompt is)"
            % (score, prompt))
        self.player.run("type", "--delay", "100", "Tester")
        self.player.press("Return")
        self.player.release("Return")

    def back_to_menu(self, since, name):
        """The menu comes back 2 s after the game ended, which it did after since."""
        log("step: back to the menu")
        screen = self.until("the menu to come back", self.menu_shown, explain=self.explain(*MENU))
        waited = self.grabbed[1] - since
        log("  the menu was on screen at most %.1f s after the game ended" % waited)
        # Shown for 2 s, the game-over picture is on screen for at least 2 s less a
        # frame; the allowance is for a frame of half a second.
        if waited < 1.5:
            raise Failure("the menu came back only %.1f s after the game ended" % waited)
        if not self.pictures["game over"].absent(screen):
            raise Failure("the menu still shows the game-over picture: %s"
                          % self.explain("game over")(screen))
        self.keep(screen, name)
        self.caption()

    def end_with_escape(self):
        log("step: a game ended with Escape")
        self.player.press("Escape")
        self.next_frames()
        screen = self.screen()
        if self.pictures["game over"].shown(screen):
            raise Failure("held Escape already ended the game, in %s; it acts on release"
                          % self.keep(screen, "failed"))
        released = time.monotonic()
        self.player.release("Escape")
        screen = self.until("the game-over picture after Escape",
                            lambda s: self.pictures["game over"].shown(s), explain=self.explain("game over"))
        # The quit takes the ship away, but the HUD is written only by the player's
        # update, which no longer runs once the game is over.
        self.game_over(screen, "2", "escape-game-over")
        return released

    def quit_with_q(self):
        log("step: Q in the menu")
        self.player.press("q")
        self.next_frames()
        if not self.game.running():
            raise Failure("the game ended while Q was still held; it acts on release")
        self.keep(self.screen(), "q-held")
        self.player.release("q")
        code = self.game.wait("Q was released in the menu")
        if code != 0:
            raise Failure("exit code %d after Q; stderr: %s" % (code, self.game.error_text().strip()))
        log("  exit code 0")
        self.game.expect_settings(width=str(WIDTH), height=str(HEIGHT), windowed="true", render=self.renderer)


def skip_unless_built(game, paths, detail=""):
    """Skips where the game's folder lacks a picture that the screens are checked against."""
    missing = [path for path in paths if not game.has(path)]
    if missing:
        raise Skip("the game's pictures are not built (%s)%s" % (", ".join(missing), detail))


def play(game_dir, out_dir, renderer):
    with dt.VirtualDisplay(out_dir) as display, dt.GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT] + list(PICTURES.values()), ": nothing to check the screens against")
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu")
        session.controls()
        session.new_game("game-start", rocks_off=True)
        session.despite_rocks("the steering with keys", session.steer_with_keys)
        session.despite_rocks("the firing", lambda: session.fire(session.steer_with_mouse()))
        screen, took, ended_after = session.lose_all_ships()
        log("  all three ships lost in %.1f s" % took)
        session.game_over(screen, "0", "game-over")
        session.name_for_the_table()
        session.back_to_menu(ended_after, "menu-after-game")
        session.new_game("second-game-start")
        released = session.end_with_escape()
        session.name_for_the_table()
        session.back_to_menu(released, "menu-after-escape")
        session.quit_with_q()


# --- a gamepad through the kernel's uinput ------------------------------------------


class VirtualPad:
    """A gamepad made through uinput, as the system shows a plugged-in one: two stick
    axes, a d-pad as two hat axes, four face buttons, select and start."""

    NAME = "Orbivane test gamepad"

    def __init__(self):
        self.device = None
        self.codes = None

    def __enter__(self):
        if not os.path.exists("/dev/uinput"):
            raise Skip("no virtual gamepad: /dev/uinput is missing (no uinput module in this kernel or container)")
        if not os.access("/dev/uinput", os.R_OK | os.W_OK):
            raise Skip("no virtual gamepad: /dev/uinput is not writable for this user")
        try:
            import evdev
        except ImportError:
            raise Failure("python3-evdev is missing (package python3-evdev); run scripts/setup.sh")
        e = evdev.ecodes
        self.codes = e
        stick = evdev.AbsInfo(value=0, min=-32768, max=32767, fuzz=0, flat=0, resolution=0)
        hat = evdev.AbsInfo(value=0, min=-1, max=1, fuzz=0, flat=0, resolution=0)
        capabilities = {
            e.EV_KEY: [e.BTN_SOUTH, e.BTN_EAST, e.BTN_NORTH, e.BTN_WEST, e.BTN_SELECT, e.BTN_START],
            e.EV_ABS: [(e.ABS_X, stick), (e.ABS_Y, stick), (e.ABS_HAT0X, hat), (e.ABS_HAT0Y, hat)],
        }
        try:
            self.device = evdev.UInput(capabilities, name=self.NAME)
        except (OSError, evdev.UInputError) as error:
            raise Skip("no virtual gamepad: uinput refused to make one (%s)" % error)
        # The engine opens joystick nodes (/dev/input/js*), which udev makes for the new device.
        deadline = time.monotonic() + 10.0
        while self.joystick_node() is None:
            if time.monotonic() > deadline:
                self.device.close()
                raise Skip("the virtual gamepad got no joystick node /dev/input/js* (no udev here)")
            time.sleep(0.1)
        log("virtual gamepad at %s" % self.joystick_node())
        return self

    def __exit__(self, *exc):
        if self.device is not None:
            self.device.close()
        return False

    def joystick_node(self):
        import glob
        for name_file in glob.glob("/sys/class/input/js*/device/name"):
            with open(name_file) as f:
                if f.read().strip() == self.NAME:
                    node = "/dev/input/" + name_file.split("/")[4]
                    return node if os.access(node, os.R_OK) else None
        return None

    def axis(self, code, value):
        self.device.write(self.codes.EV_ABS, code, value)
        self.device.syn()

    def button(self, code, down):
        self.device.write(self.codes.EV_KEY, code, 1 if down else 0)
        self.device.syn()


def play_with_gamepad(game_dir, out_dir, renderer):
    """A game started, steered, fired and paused with a gamepad alone."""
    with VirtualPad() as pad, dt.VirtualDisplay(out_dir) as display, dt.GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT, PAUSED] + list(PICTURES.values()), ": nothing to check the screens against")
        e = pad.codes
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("pad-menu")

        log("step: a new game with the first button")
        pad.button(e.BTN_SOUTH, True)
        pad.button(e.BTN_SOUTH, False)
        session.until("the menu to go after the first button", session.menu_gone,
                      explain=session.explain(*MENU))
        session.expect_hud("the start of a game", "0", "2")
        session.keep(session.new_ship_resting("the start of a game"), "pad-game-start")

        def steer(code, value, label, dx, dy):
            x0, y0 = session.ship_place
            pad.axis(code, value)
            time.sleep(0.35)
            pad.axis(code, 0)
            found = [None]
            screen = session.until("the ship to move with the %s" % label,
                                   session.moved_from(x0, y0, dx, dy, found))
            log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
            session.ship_place = found[0][:2]
            session.keep(screen, "pad-%s" % label.replace(" ", "-"))

        log("step: steering with the stick and the d-pad")
        steer(e.ABS_X, 32767, "stick right", 1, 0)
        steer(e.ABS_HAT0Y, -1, "d-pad up", 0, -1)
        steer(e.ABS_X, -32768, "stick left", -1, 0)

        log("step: firing with the first button")
        x, y = session.ship_place
        pad.button(e.BTN_SOUTH, True)
        try:
            screen = session.until("a pair of shots above the ship while the first button is held",
                                   lambda s: shots_shown(s, x, y))
        finally:
            pad.button(e.BTN_SOUTH, False)
        session.keep(screen, "pad-fire")

        log("step: the start button pauses and goes on")
        paused = Picture("paused", dt.read_picture(game.path(PAUSED)),
                         (WIDTH // 2 - 200, HEIGHT // 2 - 60, None, None, False))
        for shown, name in ((True, "pad-paused"), (False, "pad-going-on")):
            pad.button(e.BTN_START, True)
            pad.button(e.BTN_START, False)
            screen = session.until("the PAUSED picture %s after the start button" % ("up" if shown else "gone"),
                                   paused.shown if shown else paused.absent,
                                   explain=lambda s: paused.describe(s))
            session.keep(screen, name)

        dt.close_and_expect_exit(display, session.window, game)


def main():
    parser = dt.case_arguments(__doc__)
    parser.add_argument("--gamepad", action="store_true", help="play with a virtual gamepad instead")
    parser.add_argument("renderer", choices=sorted(dt.DRIVER_PREFIX))
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    play_case = play_with_gamepad if args.gamepad else play
    return dt.run_case(args.out, lambda: play_case(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
