#!/usr/bin/python3
"""The screens' pictures at 1920 x 1080, where the interface is 1.5 times its 800 x 600 size, on a virtual X display.

The game opens a 1920 x 1080 window with the renderer given. The title and
the menu's five buttons must show as their pictures painted at 1.5 times the
size, at the places the game's layout gives them (a fit shifted by two pixels
fits worse); then the pause's picture and its three buttons (Resume, Options,
Quit to menu). No picture may be the 800 x 600 one stretched into blocks: at
each, the screen must look more like the painted picture than like the base
one enlarged by repeating its pixels.

Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or no
pictures to check).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import STEP_TIMEOUT, Failure, case_arguments, log, poll_until, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, close_and_expect_exit, skip_unless_built, wait_for_window  # noqa: E402
from support.input import Player  # noqa: E402
from support.screenshots import Picture, correlation, crop, luma, picture_origin, read_picture, write_png  # noqa: E402

WIDTH, HEIGHT, SCALE = 1920, 1080, 1.5
MENU = {"title": ("gui/title1.png", "title", False), "new game": ("gui/smallnewgame.png", "newGameButton", True),
        "storm": ("gui/smallstorm.png", "stormButton", True),
        "controls button": ("gui/smallcontrols.png", "controlsButton", True),
        "quit": ("gui/smallquit.png", "quitButton", True), "options": ("gui/smalloptions.png", "optionsButton", True)}
PAUSE = {"paused": ("gui/paused.png", "paused", False), "resume": ("gui/resume.png", 0, True),
         "pause options": ("gui/smalloptions.png", 1, True), "quit to menu": ("gui/quittomenu.png", 2, True)}


def blocky(picture, width, height):
    """The picture enlarged to width x height by repeating its pixels."""
    w, h, rgba = picture
    rows = []
    for y in range(height):
        sy = y * h // height
        row = bytearray()
        for x in range(width):
            p = (sy * w + x * w // width) * 4
            row += rgba[p:p + 4]
        rows.append(bytes(row))
    return width, height, b"".join(rows)


def likeness(screen, picture, reference, x0, y0):
    """Correlation in brightness of the screen with `reference` where `picture` is opaque, drawn at (x0, y0)."""
    screen_w, screen_h, rgb = screen
    pic_w, pic_h, alpha_of = picture
    _, _, ref = reference
    a, b = [], []
    for py in range(pic_h):
        for px in range(pic_w):
            p = (py * pic_w + px) * 4
            sx, sy = x0 + px, y0 + py
            if alpha_of[p + 3] < 250 or not (0 <= sx < screen_w and 0 <= sy < screen_h):
                continue
            a.append(0.3 * ref[p] + 0.59 * ref[p + 1] + 0.11 * ref[p + 2])
            b.append(luma(rgb, (sy * screen_w + sx) * 3))
    return correlation(a, b)


class Scaled:
    def __init__(self, display, game, renderer, out_dir):
        self.display, self.game, self.renderer, self.out_dir = display, game, renderer, out_dir

    def start(self):
        self.game.write_settings(self.renderer)
        self.game.start([str(WIDTH), str(HEIGHT), "w"], self.display.name)
        self.window = wait_for_window(self.display, self.game)
        self.x0, self.y0, self.w, self.h = self.display.geometry(self.window)
        if (self.w, self.h) != (WIDTH, HEIGHT):
            raise Failure("the window is %d x %d, not %d x %d" % (self.w, self.h, WIDTH, HEIGHT))
        self.player = Player(self.display, self.window)
        self.player.focus()
        at = geometry.places(self.w, self.h)
        if at["scale"] != SCALE:
            raise Failure("the game's layout gives scale %s at %d x %d" % (at["scale"], WIDTH, HEIGHT))
        self.layout = at["layout"]

    def pictures(self, table):
        out = {}
        for name, (path, place, centred) in table.items():
            box = self.layout["pauseButtons"][place] if isinstance(place, int) else self.layout[place]
            placement = tuple(box) + (True,) if centred else (box[0], box[1], None, None, False)
            painted = read_picture(self.game.path(geometry.picture_file(path, WIDTH, HEIGHT)))
            base = read_picture(self.game.path(path))
            expected = (round(base[0] * SCALE + 1e-9), round(base[1] * SCALE + 1e-9))
            if painted[:2] != expected:
                raise Failure("%s is %d x %d, not 1.5 times %d x %d"
                              % (geometry.picture_file(path, WIDTH, HEIGHT), painted[0], painted[1], base[0], base[1]))
            out[name] = (Picture(name, painted, placement), blocky(base, painted[0], painted[1]))
        return out

    def screen(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))
        return crop(self.display.grab_screen(), self.x0, self.y0, self.w, self.h)

    def until(self, what, pictures):
        last = [None]

        def probe():
            last[0] = self.screen()
            return last[0] if all(p.shown(last[0]) for p, _ in pictures.values()) else None
        try:
            return poll_until(what, STEP_TIMEOUT, probe, interval=0.2)
        except Failure as failure:
            if last[0] is not None:
                write_png(os.path.join(self.out_dir, "failed.png"), *last[0])
                failure = "%s: %s" % (failure, "; ".join(p.describe(last[0]) for p, _ in pictures.values()))
            raise Failure("%s (last screenshot failed.png)" % failure)

    def expect_painted(self, screen, pictures):
        for name, (picture, blocks) in pictures.items():
            x0, y0 = picture_origin(picture.picture, picture.placement)
            painted = likeness(screen, picture.picture, picture.picture, x0, y0)
            stretched = likeness(screen, picture.picture, blocks, x0, y0)
            log("  %s: %d x %d at (%d, %d); like the painted picture %.3f, like the stretched one %.3f"
                % (name, picture.picture[0], picture.picture[1], x0, y0, painted, stretched))
            if not painted > stretched + 0.01:
                raise Failure("%s looks like the 800 x 600 picture stretched (%.3f against %.3f)"
                              % (name, painted, stretched))

    def keep(self, screen, name):
        path = os.path.join(self.out_dir, "%s-%s.png" % (name, self.renderer))
        write_png(path, *screen)
        log("  screenshot %s" % path)


def case_scaled(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir, screen="%dx%dx24" % (WIDTH, HEIGHT)) as display, \
            GameCopy(game_dir, out_dir) as game:
        paths = [p for p, _, _ in list(MENU.values()) + list(PAUSE.values())]
        skip_unless_built(game, paths + [geometry.picture_file(p, WIDTH, HEIGHT) for p in paths])
        s = Scaled(display, game, renderer, out_dir)
        s.start()
        menu = s.pictures(MENU)
        screen = s.until("the title and the five buttons at 1.5 times their size", menu)
        s.keep(screen, "menu1080")
        s.expect_painted(screen, menu)
        log("the menu: its pictures painted at 1.5 times, at their places")

        for key in ("n", "p"):
            s.player.press(key)
            s.player.release(key)
            if key == "n":
                poll_until("the game, the menu gone", STEP_TIMEOUT,
                           lambda: not menu["new game"][0].shown(s.screen()), interval=0.2)
        pause = s.pictures(PAUSE)
        screen = s.until("the pause's picture and its buttons at 1.5 times their size", pause)
        s.keep(screen, "pause1080")
        s.expect_painted(screen, pause)
        log("the pause: its pictures painted at 1.5 times, at their places")
        close_and_expect_exit(display, s.window, game)


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()
    return run_case(args.out, lambda: case_scaled(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
