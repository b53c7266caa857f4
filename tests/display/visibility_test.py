#!/usr/bin/python3
"""Whether a game's hazards read clearly on screen, with one renderer, on a virtual X display.

First the star field behind the menu: its stars are the isolated points of
light (each brighter than its 3 x 3 neighbours and more than four times as
bright as anything on the square ring 4 pixels around it) in the part of the
window right of the buttons and below the title; at least 20 must reach 15 %
grey (Burning's Video drew its brightest at 4.5 % once).
Then three things are measured on screenshots of a real game, with the background of
stars and nebulae switched off so that only the game's own bodies are lit:
- the rocks: each blob of more than 400 pixels above 4 % grey away from the
  ship, its bounding box's mean grey; the median over the blobs must reach 0.2;
- the shield: the cell pattern of its hexagons, as the mean difference between
  the disc's pixels and a blur of them (a flat disc has none);
- an explosion: the mean grey of the brightest 16 x 16 square at the heart
  of a fireball while shots blow rocks up; should the rocks take all three
  ships first, another game goes on with the shooting.
Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display or pictures).
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support.cases import Failure, case_arguments, log, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, skip_unless_built  # noqa: E402
from support.play import HEIGHT, PICTURES, WIDTH, Session, project, ship_on_screen  # noqa: E402
from support.screenshots import blobs, grey  # noqa: E402


STAR_GREY = 0.15
STARS_LEAST = 20
ROCK_GREY = 0.2
SHIELD_PATTERN = 0.02
EXPLOSION_CORE = 0.6
# Stars and nebulae already on screen when the background is switched off
# take this long to leave it (their paths' durations, 15 and 17 s).
BACKGROUND_GONE = 17.5
# Generous for a busy 2-core machine drawing at a few frames a second.
ROCKS_TIMEOUT = 120.0
EXPLOSION_TIMEOUT = 180.0


def mean_grey(screen, box):
    w, _, rgb = screen
    left, top, right, bottom = box
    total = sum(grey(rgb, (y * w + x) * 3) for y in range(top, bottom) for x in range(left, right))
    return total / ((right - left) * (bottom - top))


def shield_pattern(screen, centre, radius):
    """Mean |pixel - mean of its 5 x 5 neighbourhood| in grey, over the disc outside the ship."""
    w, h, rgb = screen
    cx, cy = int(centre[0]), int(centre[1])
    total = n = 0
    for y in range(cy - radius, cy + radius):
        for x in range(cx - radius, cx + radius):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 > (radius - 3) ** 2 or d2 < 28 ** 2 or not (2 <= x < w - 2 and 2 <= y < h - 2):
                continue
            around = sum(grey(rgb, ((y + dy) * w + x + dx) * 3) for dy in range(-2, 3) for dx in range(-2, 3))
            total += abs(grey(rgb, (y * w + x) * 3) - around / 25)
            n += 1
    return total / n if n else 0.0


def explosion_core(screen, side=16, fire_around=200):
    """The brightest mean grey of a side x side square at the heart of a fireball.

    A fireball's heart is white-hot and wrapped in saturated orange (a strong
    red, less green, little blue): the square counts when the squares around it
    hold at least fire_around such pixels. A rock lit by an explosion's light is
    bright too, but its colours are pale; sparks are a few dots.
    """
    w, h, rgb = screen
    cols, rows = w // side, h // side
    grey_sum = [0] * (cols * rows)
    fire = [0] * (cols * rows)
    for y in range(rows * side):
        base = (y // side) * cols
        row = rgb[y * w * 3:(y * w + cols * side) * 3]
        for x in range(cols * side):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            cell = base + x // side
            grey_sum[cell] += r + g + b
            if r >= 150 and g <= 0.8 * r and b <= 0.45 * r:
                fire[cell] += 1
    best = 0.0
    for cy in range(rows):
        for cx in range(cols):
            around = sum(fire[yy * cols + xx] for yy in range(max(cy - 1, 0), min(cy + 2, rows))
                         for xx in range(max(cx - 1, 0), min(cx + 2, cols)))
            if around >= fire_around:
                best = max(best, grey_sum[cy * cols + cx] / (side * side * 3 * 255.0))
    return best


def star_points(screen, region, ring=4):
    """The grey of each isolated point of light in region (left, top, right, bottom), brightest first."""
    w, _, rgb = screen
    left, top, right, bottom = region
    lit = {}

    def at(x, y):
        p = y * w + x
        if p not in lit:
            lit[p] = grey(rgb, p * 3)
        return lit[p]

    points = []
    for y in range(top + ring, bottom - ring):
        for x in range(left + ring, right - ring):
            v = at(x, y)
            if v < 0.05 or any(at(x + dx, y + dy) > v for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                continue
            around = max(max(at(x + d, y - ring), at(x + d, y + ring), at(x - ring, y + d), at(x + ring, y + d))
                         for d in range(-ring, ring + 1))
            if around * 4 < v:
                points.append(v)
    return sorted(points, reverse=True)


def start_unlit_game(session):
    """A game started with N from the menu, its background of stars and nebulae switched off with B."""
    session.player.press("n")
    try:
        session.until("the menu to go when N is held", session.menu_gone)
    finally:
        session.player.release("n")
    session.tap("b")


def wait_for_background_to_leave(session):
    gone_at = time.monotonic() + BACKGROUND_GONE
    while time.monotonic() < gone_at:
        session.screen()  # fails at once should the game end meanwhile
        time.sleep(0.5)


def run(game_dir, out_dir, renderer, measure_only):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, PICTURES.values())
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu")
        failures = []

        log("step: the star field behind the menu")
        # Right of the buttons and below the title, where only stars, nebulae and rocks pass.
        region = (WIDTH * 3 // 5, HEIGHT // 3, WIDTH, HEIGHT)
        found = {}

        def enough_stars(screen):
            found["points"] = star_points(screen, region)
            return sum(v >= STAR_GREY for v in found["points"]) >= STARS_LEAST

        try:
            session.keep(session.until("%d stars of %.0f %% grey" % (STARS_LEAST, 100 * STAR_GREY), enough_stars),
                         "stars")
        except Failure as failure:
            failures.append(str(failure))
        points = found["points"]
        log("  stars: %d points of light, %d of them at %.0f %% grey or more; the brightest %s"
            % (len(points), sum(v >= STAR_GREY for v in points), 100 * STAR_GREY,
               ", ".join("%.3f" % v for v in points[:10])))

        log("step: a game, the background switched off")
        start_unlit_game(session)
        ship = ship_on_screen(0.0, 50.0)
        # The shield, up for the first seconds of a game; radius 60 around the ship's anchor.
        sx, sy = project(0.0, 50.0)
        radius = int(project(60.0, 50.0)[0] - sx)
        screen = session.screen()
        pattern = shield_pattern(screen, (sx, sy), radius)
        session.keep(screen, "shield")
        log("  shield: pattern %.3f over a disc of radius %d at (%.0f, %.0f)" % (pattern, radius, sx, sy))
        if pattern < SHIELD_PATTERN:
            failures.append("the shield shows no cell pattern (%.3f, wanted %.2f)" % (pattern, SHIELD_PATTERN))

        log("step: rocks, once the background has left the screen")
        wait_for_background_to_leave(session)
        keep_out = (int(ship[0]) - 90, int(ship[1]) - 90, int(ship[0]) + 90, int(ship[1]) + 90)
        deadline = time.monotonic() + ROCKS_TIMEOUT
        while True:
            screen = session.screen()
            found = [b for b in blobs(screen, exclude=keep_out) if b[2] - b[0] < 250 and b[3] - b[1] < 250]
            if len(found) >= 4:
                break
            if time.monotonic() > deadline:
                session.keep(screen, "rocks-failed")
                raise Failure("fewer than 4 rocks on screen within %.0f s" % ROCKS_TIMEOUT)
            time.sleep(0.5)
        session.keep(screen, "rocks")
        greys = sorted(mean_grey(screen, b) for b in found)
        median = statistics.median(greys)
        log("  rocks: %d blobs, mean grey of their boxes %s, median %.3f"
            % (len(found), ", ".join("%.2f" % g for g in greys), median))
        if median < ROCK_GREY:
            failures.append("the rocks are dark (median mean grey %.3f, wanted %.2f)" % (median, ROCK_GREY))

        log("step: explosions, shots fired up at the rocks")
        over = session.pictures["game over"]
        session.player.press("z")
        best, best_screen = 0.0, None
        deadline = time.monotonic() + EXPLOSION_TIMEOUT
        try:
            while time.monotonic() < deadline and best < EXPLOSION_CORE + 0.1:
                screen = session.screen()
                if over.maybe_shown(screen) and over.shown(screen):
                    # The rocks took all three ships: the panel's fiery title is no
                    # explosion, and no more shots fly. The time spent starting
                    # another game is not taken from the shooting's.
                    session.player.release("z")
                    restarted = time.monotonic()
                    log("  the game is over (best core so far %.3f): another game" % best)
                    session.name_for_the_table()
                    session.until("the menu to come back", session.menu_shown)
                    start_unlit_game(session)
                    wait_for_background_to_leave(session)
                    deadline += time.monotonic() - restarted
                    session.player.press("z")
                    continue
                core = explosion_core(screen)
                if core > best:
                    best, best_screen = core, screen
        finally:
            session.player.release("z")
        if best_screen is not None:
            session.keep(best_screen, "explosion")
        log("  explosion: brightest core %.3f" % best)
        if best < EXPLOSION_CORE:
            failures.append("no bright explosion core (%.3f, wanted %.2f)" % (best, EXPLOSION_CORE))

        if failures and not measure_only:
            raise Failure("; ".join(failures))


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("--measure", action="store_true", help="print the figures, do not judge them")
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()
    return run_case(args.out, lambda: run(args.game, args.out, args.renderer, args.measure))


if __name__ == "__main__":
    sys.exit(main())
