#!/usr/bin/python3
"""A game window resized by the user, on a virtual X display of its own.

The window opens at 800 x 600 and is resized with xdotool; the screenshots must
then show the menu laid out by the rules of the new size, and in a game the ship
resting under the pointer as the view of the new shape shows it. Exit codes: 0
passed, 1 failed, 77 skipped (no virtual display, or no pictures to check).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import STEP_TIMEOUT, case_arguments, log, poll_until, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, close_and_expect_exit, skip_unless_built  # noqa: E402
from support.play import HEIGHT, MENU, PICTURES, Session  # noqa: E402
from support.screenshots import Picture  # noqa: E402


# Not 4:3, so that a view left at the old shape shows; within Xvfb's 1024 x 768.
NEW_WIDTH, NEW_HEIGHT = 1000, 700
# A pointer away from the centre, where the old and the new size map it differently.
POINTER = (700, 420)


def resize(session, width, height):
    log("step: the window resized to %d x %d" % (width, height))
    session.player.run("windowsize", session.window.id, width, height)
    poll_until("the window at %d x %d" % (width, height), STEP_TIMEOUT,
               lambda: True if session.display.geometry(session.window)[2:] == (width, height) else None)
    places = geometry.layout(width, height)
    session.pictures = {name: Picture(name, picture.picture, places[name])
                        for name, picture in session.pictures.items()}


def ship_under_pointer(session, width, height):
    log("step: a game, the ship under the pointer at (%d, %d)" % POINTER)
    for key in ("n", "r"):
        session.player.press(key)
    try:
        session.until("the menu to go when N is held", session.menu_gone,
                      explain=session.explain(*MENU))
    finally:
        for key in ("n", "r"):
            session.player.release(key)
    session.player.point(*POINTER)
    x, y = geometry.field_point_under(POINTER[0], POINTER[1], width, height)
    sx, sy = geometry.project(x, y, 0.0, width, height)
    # The model sits a few pixels below its anchor, scaled with the view.
    place = (sx, sy + 6 * height / HEIGHT)
    screen = session.ship_resting_at("the ship at field point (%.0f, %.0f)" % (x, y), [place])
    session.keep(screen, "ship-under-pointer")


def run(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, PICTURES.values())
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu-at-start")
        resize(session, NEW_WIDTH, NEW_HEIGHT)
        session.menu("menu-resized")
        session.player.focus()
        ship_under_pointer(session, NEW_WIDTH, NEW_HEIGHT)
        close_and_expect_exit(display, session.window, game)


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()
    return run_case(args.out, lambda: run(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
