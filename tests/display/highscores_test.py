#!/usr/bin/python3
"""The menu's table of high scores in a real window, on a virtual X display of its own.

At each window size the game is started over a highscores.xml of ten entries;
with the controls picture up, a screenshot must show the title, the buttons and
the controls picture where they belong and whole, and the table's scores, read
back through the glyphs of the game's font, in their order in the strip left of
the buttons. Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or
no pictures to check).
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
from support.play import FONT, PICTURES  # noqa: E402
from support.screenshots import Font, picture_match, read_picture, write_png  # noqa: E402
from support.table import ENTRIES, bands, expect_every_score, start_over_table, still_text  # noqa: E402


SIZES = [(640, 480), (800, 600), (1920, 1080)]
PLACES = ["title", "new game", "controls button", "quit", "controls"]


def check_size(game_dir, out_dir, renderer, width, height):
    name = "menu-%dx%d" % (width, height)
    log("step: the menu at %d x %d" % (width, height))
    with VirtualDisplay(out_dir, "1920x1080x24") as display, GameCopy(game_dir, out_dir) as game:
        # The text is drawn with the sheet made for the interface's scale.
        font_file = geometry.font_file(width, height)
        skip_unless_built(game, [FONT, font_file] + list(PICTURES.values()))
        font = Font(game.path(font_file))
        # The pictures too are those made for the scale.
        files = {place: geometry.picture_file(PICTURES[place], width, height) for place in PLACES}
        skip_unless_built(game, list(files.values()))
        pictures = {place: read_picture(game.path(files[place])) for place in PLACES}
        window, screen = start_over_table(display, game, renderer, width, height)
        w, h = width, height
        places = geometry.layout(w, h)

        def matches(shot, wanted):
            return {place: picture_match(shot, (0, 0), pictures[place], places[place]) for place in wanted}

        seen = {}

        def all_in_place(wanted):
            def probe():
                shot = screen()
                seen.clear()
                seen.update(matches(shot, wanted))
                return shot if all(score >= 0.9 and total for score, total in seen.values()) else None
            return probe

        def explain():
            return ", ".join("%s %.0f%% of %d pixels" % (p, 100 * s, t) for p, (s, t) in seen.items())

        try:
            poll_until("the menu", STEP_TIMEOUT, all_in_place(PLACES[:4]), interval=0.5)
        except Failure:
            raise Failure("the menu at %d x %d is not in place: %s" % (width, height, explain()))
        player = Player(display, window)
        left, top, right, bottom, _ = places["controls button"]
        player.point((left + right) // 2, (top + bottom) // 2)
        player.run("click", 1)
        try:
            # At 640 x 480 the game's own controls picture lies over the title.
            shot = poll_until("the controls picture beside the table", STEP_TIMEOUT,
                              all_in_place(PLACES[1:]), interval=0.5)
        except Failure:
            raise Failure("with the table up, the menu's pictures at %d x %d are not whole: %s"
                          % (width, height, explain()))
        for place, (score, total) in seen.items():
            log("  %s: %.1f%% of %d opaque pixels in place" % (place, 100 * score, total))
        # Nothing moves the pointer away from the button, whose picture it would hide.
        player.point(w - 1, h - 1)

        # The table lies below the lives text.
        strip = (0, geometry.box("livesText", w, h)[3], w // 5, h)
        frames = [screen()]
        for _ in range(3):
            time.sleep(0.7)
            frames.append(screen())
        shot = frames[-1]
        path = os.path.join(out_dir, name + ".png")
        write_png(path, *shot)
        log("  screenshot: %s" % path)
        lines = bands(still_text(frames, strip))
        log("  %d lines of text in the strip left of the buttons" % len(lines))
        rows = len(ENTRIES)
        if len(lines) == 1 + rows:
            score_lines = lines[1:]
        elif len(lines) == 1 + 2 * rows:
            score_lines = lines[2::2]
        else:
            raise Failure("%d lines of text in the table's strip of %s, not the title and ten rows: %s"
                          % (len(lines), path, lines))
        expect_every_score(font, screen, frames, score_lines, geometry.scale(w, h), "in %s" % path)
        log("  the ten scores read back in their order")

        close_and_expect_exit(display, window, game)


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()

    def case():
        for width, height in SIZES:
            check_size(args.game, args.out, args.renderer, width, height)

    return run_case(args.out, case)


if __name__ == "__main__":
    sys.exit(main())
