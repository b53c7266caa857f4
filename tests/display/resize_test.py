#!/usr/bin/python3
"""A game window resized by the user, on a virtual X display of its own.

The window opens at 800 x 600 and is resized with xdotool; the screenshots must
then show the menu laid out by the rules of the new size, and in a game the ship
resting under the pointer as the view of the new shape shows it. Exit codes: 0
passed, 1 failed, 77 skipped (no virtual display, or no pictures to check).
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "playtest"))
import display_test as dt  # noqa: E402
import playtest as pt  # noqa: E402

from display_test import log, poll_until  # noqa: E402

# Not 4:3, so that a view left at the old shape shows; within Xvfb's 1024 x 768.
NEW_WIDTH, NEW_HEIGHT = 1000, 700
# A pointer away from the centre, where the old and the new size map it differently.
POINTER = (700, 420)


def resize(session, width, height):
    log("step: the window resized to %d x %d" % (width, height))
    session.player.run("windowsize", session.window.id, width, height)
    poll_until("the window at %d x %d" % (width, height), pt.STEP_TIMEOUT,
               lambda: True if session.display.geometry(session.window)[2:] == (width, height) else None)
    places = pt.layout(width, height)
    session.pictures = {name: pt.Picture(name, picture.picture, places[name])
                        for name, picture in session.pictures.items()}


def ship_under_pointer(session, width, height):
    log("step: a game, the ship under the pointer at (%d, %d)" % POINTER)
    for key in ("n", "r"):
        session.player.press(key)
    try:
        session.until("the menu to go when N is held", session.menu_gone,
                      explain=session.explain(*pt.MENU))
    finally:
        for key in ("n", "r"):
            session.player.release(key)
    session.player.point(*POINTER)
    x, y = pt.field_point_under(POINTER[0], POINTER[1], width, height)
    sx, sy = pt.project(x, y, w=width, h=height)
    # The model sits a few pixels below its anchor, scaled with the view.
    place = (sx, sy + 6 * height / pt.HEIGHT)
    screen = session.ship_resting_at("the ship at field point (%.0f, %.0f)" % (x, y), [place])
    session.keep(screen, "ship-under-pointer")


def run(game_dir, out_dir, renderer):
    with dt.VirtualDisplay(out_dir) as display, dt.GameCopy(game_dir, out_dir) as game:
        pt.skip_unless_built(game, pt.PICTURES.values())
        session = pt.Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu-at-start")
        resize(session, NEW_WIDTH, NEW_HEIGHT)
        session.menu("menu-resized")
        session.player.focus()
        ship_under_pointer(session, NEW_WIDTH, NEW_HEIGHT)
        dt.close_and_expect_exit(display, session.window, game)


def main():
    parser = dt.case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(dt.DRIVER_PREFIX))
    args = parser.parse_args()
    return dt.run_case(args.out, lambda: run(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
