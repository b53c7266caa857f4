#!/usr/bin/python3
"""Storm played in a real window with one renderer, on a virtual X display.

The menu shows the Storm button beside New Game; S held in the menu starts a
Storm game, whose HUD names the mode under the score; and its rocks move
sideways as they fall: rocks are followed over screenshots of the game (the
background switched off, no shots fired) and at least one of them must have
drifted sideways along its fall, measured in the field's own units.
Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display or pictures).
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import Failure, case_arguments, log, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, skip_unless_built  # noqa: E402
from support.play import HEIGHT, MENU, PICTURES, WIDTH, Session, project, ship_on_screen, unproject  # noqa: E402
from support.screenshots import Picture, blobs, read_picture  # noqa: E402

STORM_BUTTON = "gui/smallstorm.png"
STORM_LABEL = "gui/hud_storm.png"
CLASSIC_LABEL = "gui/hud_classic.png"
# Generous for a busy 2-core machine drawing at a few frames a second.
ROCKS_TIMEOUT = 120.0
# Rocks followed this far down (field units) that moved to the side by more than this
# share of it, as a Storm path ending more than 168 units to the side of its start
# does: a straight fall seen on screenshots shows one or two such tracks a minute
# (a rock's outline changes a little as it passes the camera).
FALL = 300.0
SLOPE = 0.12
SLANTED = 6
# How far down and to the side a rock can get between two screenshots this far apart:
# 280 units a second at the fastest, and a Storm path's slope is at most 280 / 1400.
FASTEST = 280.0
STEEPEST = 0.2
# Rocks are followed only this far from the middle (field units).
INNER = 300.0


def field_point(sx, sy):
    """The field point (z = 0) drawn at window pixel (sx, sy): the camera's projection undone."""
    return unproject(project, sx, sy)


def rocks(screen, keep_out):
    """Field points of the rocks on screen: bright blobs of a rock's size, away from the ship and the HUD."""
    found = []
    for left, top, right, bottom in blobs(screen, exclude=keep_out):
        w, h = right - left, bottom - top
        # A rock cut by the window's edge would seem to move as more of it shows.
        if top < 110 or left <= 0 or right >= screen[0] or not (20 <= w <= 160 and 20 <= h <= 160):
            continue
        x, y = field_point((left + right) / 2.0, (top + bottom) / 2.0)
        # Far out to the side the lit part of a rock shifts on it as it falls past the light.
        if abs(x) <= INNER:
            found.append((x, y))
    return found


def follow(tracks, seen, seconds):
    """Extends each track by the one rock that can be its next place; the rest start tracks."""
    # The time between two screenshots is known only roughly: what one shows was drawn a frame earlier.
    reach = FASTEST * seconds * 1.5 + 60.0
    taken = set()
    for track in tracks:
        x, y = track[-1]
        fits = [i for i, (nx, ny) in enumerate(seen)
                if i not in taken and 5.0 < y - ny < reach and abs(nx - x) <= STEEPEST * (y - ny) + 12.0]
        if len(fits) == 1:
            taken.add(fits[0])
            track.append(seen[fits[0]])
        else:
            track.append(None)  # lost, or not to be told from another rock
    alive = [t for t in tracks if t[-1] is not None]
    return alive + [[p] for i, p in enumerate(seen) if i not in taken]


def small_shown(picture, screen):
    """A HUD label at its place: a few thin letters correlate less than a button's picture does."""
    colour, here, shifted = picture.measure(screen)
    return colour >= 0.9 and here >= 0.8 and here > shifted + 0.2


def straight(track):
    """Every step of the track along one line, as along a path (a blob's centre wavers a little):
    a track that took another rock's place for its next step jumps off the line."""
    (x0, y0), (x1, y1) = track[0], track[-1]
    slope = (x1 - x0) / (y0 - y1)
    return all(abs((b[0] - a[0]) - slope * (a[1] - b[1])) <= 8.0 + 0.03 * (a[1] - b[1])
               for a, b in zip(track, track[1:]))


def start_unlit_game(session, start_key):
    """A game started by holding its key in the menu, the background of stars and nebulae switched off with B."""
    session.player.press(start_key)
    try:
        session.until("the menu to go when the key is held", session.menu_gone,
                      explain=session.explain(*MENU))
    finally:
        session.player.release(start_key)
    session.tap("b")


def run(game_dir, out_dir, renderer, start_key="s"):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, list(PICTURES.values()) + [STORM_BUTTON, STORM_LABEL, CLASSIC_LABEL])
        session = Session(display, game, renderer, out_dir)
        button = Picture("storm button", read_picture(game.path(STORM_BUTTON)),
                         tuple(geometry.places(WIDTH, HEIGHT)["layout"]["stormButton"]) + (True,))
        # The mode's name right-aligned under the score's line, as high as the HUD's pictures.
        _, score_top, score_right, _ = geometry.box("scoreText", WIDTH, HEIGHT)
        label_picture = read_picture(game.path(STORM_LABEL))
        classic_picture = read_picture(game.path(CLASSIC_LABEL))
        under_score = score_top + label_picture[1] + 4
        label = Picture("Storm label", label_picture,
                        (score_right - label_picture[0], under_score, None, None, False))
        classic = Picture("Classic label", classic_picture,
                          (score_right - classic_picture[0], under_score, None, None, False))
        session.start()
        screen = session.menu("menu")
        if not button.shown(screen):
            raise Failure("no Storm button beside New Game: %s" % button.describe(screen))

        log("step: %s held in the menu" % start_key.upper())
        start_unlit_game(session, start_key)
        screen = session.until("the HUD's Storm label under the score", lambda s: small_shown(label, s),
                               explain=lambda s: label.describe(s))
        if not classic.absent(screen):
            raise Failure("the Classic label shows in a Storm game: %s" % classic.describe(screen))
        session.keep(screen, "storm")

        log("step: rocks followed as they fall")
        ship = ship_on_screen(0.0, 50.0)
        keep_out = (int(ship[0]) - 90, int(ship[1]) - 90, int(ship[0]) + 90, int(ship[1]) + 90)
        deadline = time.monotonic() + ROCKS_TIMEOUT
        started = time.monotonic()
        tracks, last, slanted = [], None, []
        over = session.pictures["game over"]
        while len(slanted) < SLANTED:
            screen = session.screen()
            if over.maybe_shown(screen) and over.shown(screen):
                # The rocks took all three ships (a ship left still dies in Storm):
                # the menu behind the game-over screen drops its rocks straight, so
                # another game goes on with the following. The time spent starting
                # it is not taken from the following's.
                restarted = time.monotonic()
                log("  the game is over (%d slanted so far): another game" % len(slanted))
                session.name_for_the_table()
                session.until("the menu to come back", session.menu_shown)
                start_unlit_game(session, start_key)
                session.until("the HUD's Storm label under the score", lambda s: small_shown(label, s),
                              explain=lambda s: label.describe(s))
                deadline += time.monotonic() - restarted
                tracks, last = [], None
                continue
            at = sum(session.grabbed) / 2
            seen = rocks(screen, keep_out)
            tracks = follow(tracks, seen, at - last if last else 0.0)
            last = at
            log("  %.1f s: rocks at %s" % (at - started, ", ".join("(%.0f, %.0f)" % p for p in seen)))
            for track in tracks:
                fall = track[0][1] - track[-1][1]
                drift = abs(track[-1][0] - track[0][0])
                if fall >= FALL and drift >= SLOPE * fall and straight(track) and track[0] not in [t[0] for t in slanted]:
                    slanted.append(track)
                    log("  slanted: %s" % ", ".join("(%.0f, %.0f)" % p for p in track))
            if len(slanted) < SLANTED and time.monotonic() > deadline:
                session.keep(screen, "rocks-failed")
                raise Failure("%d rocks followed over %.0f units of their fall moved sideways by more than %.2f "
                              "of it within %.0f s, wanted %d" % (len(slanted), FALL, SLOPE, ROCKS_TIMEOUT, SLANTED))
            time.sleep(0.2)
        session.keep(screen, "rocks")
        log("  %d rocks moved sideways as they fell" % len(slanted))

def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    # N shows that the test fails a Classic game: its label is not Storm's, its rocks fall straight.
    parser.add_argument("--start-key", default="s", choices=["s", "n"])
    args = parser.parse_args()
    return run_case(args.out, lambda: run(args.game, args.out, args.renderer, args.start_key))


if __name__ == "__main__":
    sys.exit(main())
