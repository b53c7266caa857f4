#!/usr/bin/python3
"""The options screen in a real window, on a virtual X display of its own.

The game starts in an 800 x 600 window; O brings the options screen in place
of the menu, its values are read back through the glyphs of the game's font,
the keys change them, and Escape brings the menu back with settings.xml
written. Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or
no pictures to check).
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "playtest"))
import display_test as dt  # noqa: E402
import playtest as pt  # noqa: E402

from display_test import Failure, log  # noqa: E402

OPTIONS_BUTTON = "gui/smalloptions.png"
RIM = (92, 209, 255)


def options_panel(w, h, rows=5):
    """The options screen's panel and the right edge of its values, as the game lays them out."""
    height = 48 + rows * 38 + 44 + 30 + 16
    left, top = (w - 440) // 2, max(0, (h - height) // 2)
    return (left, top, left + 440, top + height), left + 420


def rim_share(screen, box):
    """How much of the panel's top edge is drawn in its rim colour."""
    w, _, rgb = screen
    left, top, right, _ = box
    hits = 0
    for x in range(left + 2, right - 2):
        i = (top * w + x) * 3
        if all(abs(a - b) <= 40 for a, b in zip(rgb[i:i + 3], RIM)):
            hits += 1
    return hits / float(right - left - 4)


def read_percent(font, screen, right, row_top):
    """The number before " %" at the right end of a row; '' where none reads."""
    end = right - len(font.glyphs[" "][0]) - len(font.glyphs["%"][0])
    best = ""
    for y in range(row_top, row_top + 12):
        for x in range(end - 2, end + 3):
            text = font.read(screen, x, y, True)
            if len(text) > len(best):
                best = text
    return best


class Screens:
    def __init__(self, display, game, renderer, out_dir):
        self.display, self.game, self.renderer, self.out_dir = display, game, renderer, out_dir
        self.font = pt.Font(game.path(pt.FONT))
        self.pictures = {name: dt.read_picture(game.path(path)) for name, path in pt.PICTURES.items()}
        self.pictures["options"] = dt.read_picture(game.path(OPTIONS_BUTTON))

    def start(self, width, height):
        self.game.write_settings(self.renderer)
        self.game.start([str(width), str(height), "w"], self.display.name)
        self.window = dt.wait_for_window(self.display, self.game)
        self.x0, self.y0, self.w, self.h = self.display.geometry(self.window)
        self.player = pt.Player(self.display, self.window)
        self.player.focus()
        self.places = pt.layout(self.w, self.h)
        left, top = self.w // 5, (4 * self.h) // 7 + 180
        self.places["options"] = (left, top, left + 146, top + 34, True)

    def screen(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))
        return pt.crop(self.display.grab_screen(), self.x0, self.y0, self.w, self.h)

    def shown(self, screen, name):
        return dt.picture_match(screen, (0, 0), self.pictures[name], self.places[name])[0] >= 0.9

    def until(self, what, check):
        last = [None]

        def probe():
            last[0] = self.screen()
            return last[0] if check(last[0]) else None
        try:
            return dt.poll_until(what, pt.STEP_TIMEOUT, probe, interval=0.2)
        except Failure as failure:
            if last[0] is not None:
                dt.write_png(os.path.join(self.out_dir, "failed.png"), *last[0])
            raise Failure("%s (last screenshot failed.png)" % failure)

    def keep(self, screen, name):
        path = os.path.join(self.out_dir, "%s-%s.png" % (name, self.renderer))
        dt.write_png(path, *screen)
        log("  screenshot %s" % path)

    def tap(self, key):
        self.player.press(key)
        self.player.release(key)

    def menu_shown(self, screen):
        return all(self.shown(screen, name) for name in pt.MENU + ["options"])


def case_options(game_dir, out_dir, renderer):
    with dt.VirtualDisplay(out_dir) as display, dt.GameCopy(game_dir, out_dir) as game:
        pt.skip_unless_built(game, [pt.FONT, OPTIONS_BUTTON] + list(pt.PICTURES.values()))
        s = Screens(display, game, renderer, out_dir)
        s.start(800, 600)
        s.keep(s.until("the menu with its Options button below the other three", s.menu_shown), "menu")

        panel, right = options_panel(s.w, s.h)
        sound_row = panel[1] + 48

        def options_shown(screen):
            return (rim_share(screen, panel) > 0.9 and not s.shown(screen, "new game")
                    and read_percent(s.font, screen, right, sound_row) == "50")
        s.tap("o")
        s.keep(s.until("the options screen in the menu's place, sound at 50 %", options_shown), "options")
        log("O: the options screen, the sound volume reads 50 %")

        s.tap("Right")
        s.until("the sound volume at 55 %", lambda screen: read_percent(s.font, screen, right, sound_row) == "55")
        s.tap("Down")
        s.tap("Right")
        s.until("the music volume at 20 %",
                lambda screen: read_percent(s.font, screen, right, sound_row + 38) == "20")
        log("Right, Down, Right: 55 % and 20 %")

        s.tap("Escape")
        s.until("the menu back after Escape", s.menu_shown)
        volume = ElementTree.parse(game.path("settings.xml")).getroot().find("volume")
        if volume is None or (volume.get("sound"), volume.get("music")) != ("0.550000", "0.200000"):
            raise Failure("settings.xml holds %s after the screen was left"
                          % (None if volume is None else volume.attrib))
        if not game.running():
            raise Failure("Escape on the options screen closed the program")
        log("Escape: the menu again, settings.xml written")
        dt.close_and_expect_exit(display, s.window, game)


CASES = {"options": case_options}


def main():
    parser = dt.case_arguments(__doc__)
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("renderer", choices=sorted(dt.DRIVER_PREFIX))
    args = parser.parse_args()
    return dt.run_case(args.out, lambda: CASES[args.case](args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
