#!/usr/bin/python3
"""The options screen and the pause menu in a real window, on a virtual X display of its own.

options: the game starts in an 800 x 600 window; O brings the options screen
in place of the menu, its values are read back through the glyphs of the
game's font, the keys change them, and Escape brings the menu back with
settings.xml written.

pause-menu: a game paused with P shows Resume, Options and Quit to menu under
the pause's picture; Down and Enter open the options (the volumes only),
Escape comes back to the pause, and Quit to menu brings the title menu.

options-kept HOW: with the options screen up and the sound moved to 55 %, the
program is ended by the close button or by SIGTERM, SIGINT, SIGHUP or SIGQUIT;
settings.xml must hold the new volume.

Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or no
pictures to check).
"""

import os
import resource
import signal
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import STEP_TIMEOUT, Failure, case_arguments, log, poll_until, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import (DRIVER_PREFIX, GameCopy, close_and_expect_exit, skip_unless_built,  # noqa: E402
                          wait_for_window)
from support.input import Player  # noqa: E402
from support.play import FONT, MENU, PICTURES  # noqa: E402
from support.screenshots import Font, Picture, crop, read_picture, write_png  # noqa: E402

OPTIONS_BUTTON = "gui/smalloptions.png"
PAUSE_PICTURES = {"paused": "gui/paused.png", "resume": "gui/resume.png", "pause options": OPTIONS_BUTTON,
                  "quit to menu": "gui/quittomenu.png"}
RIM = (92, 209, 255)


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
    """The number before " %" that ends at right in a row from row_top down; '' where none reads."""
    end = right - len(font.glyphs[" "][0]) - len(font.glyphs["%"][0])
    best = ""
    for y in range(row_top, row_top + 12):
        for x in range(end - 2, end + 3):
            text = font.read(screen, x, y, True)
            if len(text) > len(best):
                best = text
    return best


def options_line(options, label):
    """The line of the options screen's row of that label, as [left, top, right] in the window
    (options: one of orbivane-geometry's optionsScreens)."""
    panel = options["panel"]
    for line in options["lines"]:
        if line["label"] == label:
            box = line["box"]
            return [panel[0] + box[0], panel[1] + box[1], panel[0] + box[2]]
    raise Failure("the options screen has no row %r" % label)


class Screens:
    """The game in its window, and the pictures it is checked against."""

    def __init__(self, display, game, renderer, out_dir):
        self.display, self.game, self.renderer, self.out_dir = display, game, renderer, out_dir
        self.font = Font(game.path(FONT))

    def start(self, width, height):
        self.game.write_settings(self.renderer)
        self.game.start([str(width), str(height), "w"], self.display.name)
        self.window = wait_for_window(self.display, self.game)
        self.x0, self.y0, self.w, self.h = self.display.geometry(self.window)
        self.player = Player(self.display, self.window)
        self.player.focus()
        places = geometry.layout(self.w, self.h)
        at = geometry.places(self.w, self.h)["layout"]
        places["options"] = tuple(at["optionsButton"]) + (True,)
        for name, box in zip(["resume", "pause options", "quit to menu"], at["pauseButtons"]):
            places[name] = tuple(box) + (True,)
        paths = dict(PICTURES, options=OPTIONS_BUTTON, **PAUSE_PICTURES)
        self.pictures = {name: Picture(name, read_picture(self.game.path(paths[name])), places[name])
                         for name in MENU + ["options"] + list(PAUSE_PICTURES)}
        self.menu = [self.pictures[name] for name in MENU + ["options"]]
        self.pause_menu = [self.pictures[name] for name in PAUSE_PICTURES]

    def screen(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))
        return crop(self.display.grab_screen(), self.x0, self.y0, self.w, self.h)

    def until(self, what, check):
        last = [None]

        def probe():
            last[0] = self.screen()
            return last[0] if check(last[0]) else None
        try:
            return poll_until(what, STEP_TIMEOUT, probe, interval=0.2)
        except Failure as failure:
            if last[0] is not None:
                write_png(os.path.join(self.out_dir, "failed.png"), *last[0])
            raise Failure("%s (last screenshot failed.png)" % failure)

    def keep(self, screen, name):
        path = os.path.join(self.out_dir, "%s-%s.png" % (name, self.renderer))
        write_png(path, *screen)
        log("  screenshot %s" % path)

    def tap(self, key):
        self.player.press(key)
        self.player.release(key)

    def menu_shown(self, screen):
        return all(picture.shown(screen) for picture in self.menu)

    def pause_menu_shown(self, screen):
        return all(picture.shown(screen) for picture in self.pause_menu)


def case_options(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT, OPTIONS_BUTTON] + list(PICTURES.values()))
        s = Screens(display, game, renderer, out_dir)
        s.start(800, 600)
        s.keep(s.until("the menu with its Options button below the other three", s.menu_shown), "menu")

        at = geometry.places(s.w, s.h)["layout"]
        menu_options = at["optionsScreens"]["menu"]
        panel = menu_options["panel"]
        sound_row = options_line(menu_options, "Sound volume")
        music_row = options_line(menu_options, "Music volume")

        def reads(row, wanted):
            return lambda screen: read_percent(s.font, screen, row[2], row[1]) == wanted

        def options_shown(screen):
            return (rim_share(screen, panel) > 0.9 and s.pictures["new game"].absent(screen)
                    and reads(sound_row, "50")(screen))
        s.tap("o")
        s.keep(s.until("the options screen in the menu's place, sound at 50 %", options_shown), "options")
        log("O: the options screen, the sound volume reads 50 %")

        s.tap("Right")
        s.until("the sound volume at 55 %", reads(sound_row, "55"))
        s.tap("Down")
        s.tap("Right")
        s.until("the music volume at 20 %", reads(music_row, "20"))
        log("Right, Down, Right: 55 % and 20 %")

        s.tap("Escape")
        s.until("the menu back after Escape", s.menu_shown)
        volume = ElementTree.parse(game.path("settings.xml")).getroot().find("volume")
        if volume is None or (volume.get("sound"), volume.get("music")) != ("0.550000", "0.200000"):
            raise Failure("settings.xml holds %s after the screen was left"
                          % (None if volume is None else volume.attrib))
        log("Escape: the menu again, settings.xml written")
        close_and_expect_exit(display, s.window, game)


def case_pause_menu(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT] + list(PICTURES.values()) + list(PAUSE_PICTURES.values()))
        s = Screens(display, game, renderer, out_dir)
        s.start(800, 600)
        s.until("the menu", s.menu_shown)
        s.tap("n")
        s.until("the game, the menu gone", lambda screen: s.pictures["new game"].absent(screen))
        s.tap("p")
        s.keep(s.until("the pause's picture with its menu under it", s.pause_menu_shown), "pause-menu")
        log("P: PAUSED, Resume, Options and Quit to menu")

        panel = geometry.places(s.w, s.h)["layout"]["optionsScreens"]["pause"]["panel"]
        s.tap("Down")
        s.tap("Return")
        s.keep(s.until("the volumes' options in the pause menu's place",
                       lambda screen: rim_share(screen, panel) > 0.9 and s.pictures["paused"].absent(screen)),
               "pause-options")
        log("Down, Enter: the options of the volumes")
        s.tap("Escape")
        s.until("the pause menu back after Escape", s.pause_menu_shown)
        log("Escape: the pause menu again, the game still paused")
        s.tap("Down")
        s.tap("Return")
        s.until("the title menu after Quit to menu", s.menu_shown)
        log("Down, Enter: Quit to menu brings the title menu")
        close_and_expect_exit(display, s.window, game)


SIGNALS = {"term": signal.SIGTERM, "int": signal.SIGINT, "hup": signal.SIGHUP, "quit": signal.SIGQUIT}


def case_options_kept(game_dir, out_dir, renderer, how):
    """The program ended with the options screen up: what it shows is in settings.xml all the same."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT, OPTIONS_BUTTON] + list(PICTURES.values()))
        s = Screens(display, game, renderer, out_dir)
        s.start(800, 600)
        s.until("the menu", s.menu_shown)
        at = geometry.places(s.w, s.h)["layout"]
        menu_options = at["optionsScreens"]["menu"]
        panel = menu_options["panel"]
        sound_row = options_line(menu_options, "Sound volume")
        s.tap("o")
        s.until("the options screen", lambda screen: rim_share(screen, panel) > 0.9)
        s.tap("Right")
        s.until("the sound volume at 55 %", lambda screen: read_percent(s.font, screen, sound_row[2],
                                                                         sound_row[1]) == "55")
        if how == "close":
            display.request_close(s.window)
        else:
            game.process.send_signal(SIGNALS[how])
        code = game.wait("the %s with the options screen up" % how)
        wanted = 0 if how == "close" else -SIGNALS[how]
        if code != wanted:
            raise Failure("exit code %d after the %s (wanted %d); stderr: %s"
                          % (code, how, wanted, game.error_text().strip()))
        volume = ElementTree.parse(game.path("settings.xml")).getroot().find("volume")
        if volume is None or volume.get("sound") != "0.550000":
            raise Failure("settings.xml holds %s after the %s" % (None if volume is None else volume.attrib, how))
        log("%s with the sound at 55 %%: settings.xml holds 0.550000" % how)


MARK = (255, 173, 56)


def mark_share(screen, left, right, top, bottom):
    """How many of the rows top..bottom show the menus' mark colour between left and right."""
    w, _, rgb = screen
    rows = 0
    for y in range(top, bottom):
        for x in range(left, right):
            i = (y * w + x) * 3
            if all(abs(a - b) <= 40 for a, b in zip(rgb[i:i + 3], MARK)):
                rows += 1
                break
    return rows / float(bottom - top)


def case_focus_frame(game_dir, out_dir, renderer):
    """The menus' mark is drawn over everything: over the controls picture, which is made after it."""
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT] + list(PICTURES.values()))
        s = Screens(display, game, renderer, out_dir)
        s.start(800, 600)
        s.until("the menu", s.menu_shown)
        at = geometry.places(s.w, s.h)["layout"]
        controls = Picture("controls", read_picture(game.path(PICTURES["controls"])),
                           geometry.layout(s.w, s.h)["controls"])
        s.tap("Down")
        s.tap("Down")
        s.tap("Return")
        s.until("the controls picture after Enter on Controls", controls.shown)
        s.tap("Up")
        # The Storm button's mark: its right edge, 3 to 5 pixels right of the button, lies
        # under the controls picture's rectangle.
        left, top, right, bottom = at["stormButton"]
        cx, cy = at["controls"][:2]
        if not (cx < right + 1 and cy < top):
            raise Failure("the controls picture (at %d, %d) does not cover the Storm button's mark" % (cx, cy))
        s.keep(s.until("the mark round Storm drawn over the controls picture",
                       lambda screen: mark_share(screen, right + 1, right + 7, top, bottom) > 0.8
                       and controls.shown(screen)), "focus-over-controls")
        log("Down, Down, Enter, Up: the mark round Storm over the controls picture")
        close_and_expect_exit(display, s.window, game)


CASES = {"options": case_options, "pause-menu": case_pause_menu, "focus-frame": case_focus_frame}


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("case", choices=sorted(CASES) + ["options-kept"])
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    parser.add_argument("how", nargs="?", choices=["close"] + sorted(SIGNALS))
    args = parser.parse_args()
    if args.case == "options-kept":
        # SIGQUIT's default action dumps core: none is wanted in the game's folder.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        return run_case(args.out, lambda: case_options_kept(args.game, args.out, args.renderer, args.how))
    return run_case(args.out, lambda: CASES[args.case](args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
