"""Reading screenshots: pictures and the game's bitmap font found in them, still
and bright pixels across frames, and a record of frames taken back to back."""

import math
import os
import shutil
import struct
import subprocess
import threading
import time
import zlib

from support import geometry
from support.cases import STEP_TIMEOUT, Failure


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
        colour, _ = picture_match(screen, (0, 0), self.picture, self.placement)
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
        w, h, rgba = read_picture(path)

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
        score = geometry.box("scoreText", screen[0], screen[1])
        lives = geometry.box("livesText", screen[0], screen[1])
        # The score is right-aligned in its box, the lives start at its left.
        return (self.read(screen, score[2], score[1], True),
                self.read(screen, lives[0], lives[1], False))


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


def recorded_screen(frame):
    _, _, w, h, r, g, b = frame
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = r, g, b
    return w, h, bytes(rgb)


def grey(rgb, i):
    return (rgb[i] + rgb[i + 1] + rgb[i + 2]) / (3 * 255.0)


def blobs(screen, floor=0.04, least=400, exclude=None):
    """Bounding boxes (left, top, right, bottom) of 4-connected bright areas larger than least pixels."""
    w, h, rgb = screen
    lit = bytearray(w * h)
    for p in range(w * h):
        if grey(rgb, p * 3) > floor:
            lit[p] = 1
    found = []
    for start in range(w * h):
        if lit[start] != 1:
            continue
        lit[start] = 2
        stack = [start]
        count = 0
        left, top, right, bottom = w, h, -1, -1
        while stack:
            p = stack.pop()
            count += 1
            x, y = p % w, p // w
            left, right = min(left, x), max(right, x)
            top, bottom = min(top, y), max(bottom, y)
            for q in (p - 1 if x > 0 else -1, p + 1 if x < w - 1 else -1, p - w, p + w):
                if 0 <= q < w * h and lit[q] == 1:
                    lit[q] = 2
                    stack.append(q)
        if count <= least:
            continue
        box = (left, top, right + 1, bottom + 1)
        if exclude and not (box[2] <= exclude[0] or box[0] >= exclude[2] or box[3] <= exclude[1]
                            or box[1] >= exclude[3]):
            continue
        found.append(box)
    return found
