#!/usr/bin/python3
"""The interface's text at 1920 x 1080 (scale 1.5) in a real window, on a virtual X display of its own.

The game is started over a highscores.xml of ten entries. The menu's table must be drawn with
the font sheet made for the scale: its lines as far apart as that sheet's line and their
letters as tall as its letters (half as tall again as at 800 x 600), and every score read back
through the larger sheet's glyphs. In a game, the HUD's score and spare ships must read back
through the same glyphs at their places for the scale, and not through the base sheet's.
Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or no font to check).
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import STEP_TIMEOUT, Failure, case_arguments, log, poll_until, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, close_and_expect_exit, skip_unless_built  # noqa: E402
from support.input import Player  # noqa: E402
from support.play import FONT  # noqa: E402
from support.screenshots import Font, write_png  # noqa: E402
from support.table import ENTRIES, bands, expect_every_score, start_over_table, still_text  # noqa: E402

WIDTH, HEIGHT = 1920, 1080


def ink_height(font, chars="0123456789W"):
    """Rows from the top of the tallest letter's ink to its bottom: capitals and digits share them."""
    rows = [y for c in chars for y, row in enumerate(font.glyphs[c]) if max(row) > 128]
    return max(rows) - min(rows) + 1


def line_height(font):
    return len(font.glyphs["0"])


def check(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir, "%dx%dx24" % (WIDTH, HEIGHT)) as display, GameCopy(game_dir, out_dir) as game:
        scale = geometry.scale(WIDTH, HEIGHT)
        font_file = geometry.font_file(WIDTH, HEIGHT)
        if scale != 1.5 or font_file == FONT:
            raise Failure("at %d x %d the game's scale is %s and its font %s" % (WIDTH, HEIGHT, scale, font_file))
        skip_unless_built(game, [FONT, font_file])
        base, large = Font(game.path(FONT)), Font(game.path(font_file))
        log("  font lines: %d px at 800 x 600, %d px here; letters %d and %d px high"
            % (line_height(base), line_height(large), ink_height(base), ink_height(large)))
        window, screen = start_over_table(display, game, renderer, WIDTH, HEIGHT)
        w, h = WIDTH, HEIGHT
        player = Player(display, window)
        # Nothing of the pointer over the table.
        player.point(w - 1, h - 1)

        def keep(shot, name):
            path = os.path.join(out_dir, "%s-%s.png" % (renderer, name))
            write_png(path, *shot)
            log("  screenshot: %s" % path)
            return path

        # The table: the caption and ten one-line rows in the strip left of the buttons.
        strip = (0, geometry.box("livesText", w, h)[3], geometry.places(w, h)["layout"]["newGameButton"][0], h)
        found = {}

        def table_lines():
            frames = [screen()]
            for _ in range(2):
                time.sleep(0.5)
                frames.append(screen())
            found["frames"] = frames
            found["lines"] = bands(still_text(frames, strip))
            return frames[-1] if len(found["lines"]) == 1 + len(ENTRIES) else None

        try:
            shot = poll_until("the table's caption and ten rows", STEP_TIMEOUT, table_lines, interval=0.3)
        except Failure:
            path = keep(found["frames"][-1], "menu-failed")
            raise Failure("the table's strip shows %d lines, not the caption and ten rows: %s (%s)"
                          % (len(found.get("lines", [])), found.get("lines"), path))
        path = keep(shot, "menu")
        rows = found["lines"][1:]
        tops = [top for top, _, _ in rows]
        pitches = [b - a for a, b in zip(tops, tops[1:])]
        heights = [bottom - top + 1 for top, bottom, _ in rows]
        log("  table rows %d px apart, letters %d to %d px high, spanning y %d to %d"
            % (min(pitches), min(heights), max(heights), rows[0][0], rows[-1][1]))
        if any(abs(p - line_height(large)) > 1 for p in pitches):
            raise Failure("the table's rows are %s px apart, not the %d of the font at scale %s (%d at 800 x 600): %s"
                          % (pitches, line_height(large), scale, line_height(base), path))
        if any(abs(hh - ink_height(large)) > 1 for hh in heights):
            raise Failure("the table's letters are %s px high, not the %d of the font at scale %s (%d at 800 x 600): %s"
                          % (heights, ink_height(large), scale, ink_height(base), path))

        expect_every_score(large, screen, found["frames"], rows, scale,
                           "through the glyphs of %s: %s" % (font_file, path))
        log("  the ten scores read back through %s" % font_file)

        # A game: the HUD's numbers in the larger glyphs, where the scaled layout puts them.
        player.press("n")
        seen = {}

        def hud_read():
            shot = screen()
            seen["large"], seen["base"], seen["shot"] = large.hud(shot), base.hud(shot), shot
            return shot if seen["large"] == ("0", "2") else None

        try:
            shot = poll_until("the HUD of a new game", STEP_TIMEOUT, hud_read, interval=0.2)
        except Failure:
            path = keep(seen["shot"], "game-failed")
            raise Failure("the HUD reads score %r, lives %r through the larger glyphs (%s)"
                          % (seen["large"] + (path,)))
        finally:
            player.release("n")
        path = keep(shot, "game")
        if seen["base"] == ("0", "2"):
            raise Failure("the HUD reads as well through the 800 x 600 glyphs: it is not drawn larger (%s)" % path)
        log("  the HUD reads score 0 and 2 spare ships through %s, not through %s" % (font_file, FONT))

        close_and_expect_exit(display, window, game)


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()
    return run_case(args.out, lambda: check(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
