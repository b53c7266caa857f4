"""A person playing the game in its window: the session's steps from the menu
to the game over, and what tells the ship, its shots, the explosions and the
prompt for a name apart in the screenshots."""

import math
import os
import time

from support import game as gm
from support import geometry
from support.cases import FRAME_TIMEOUT, STEP_TIMEOUT, Failure, log, poll_until
from support.input import Player
from support.screenshots import (Font, Picture, Recorder, crop, read_picture, recorded_screen, still_bright_pixels,
                                 write_png)

WIDTH, HEIGHT = 800, 600

# Three ships lost to rocks takes about 15 to 30 s of play (13.5 s of it under
# shields and between ships); the limit only catches a game that never ends.
LOSS_TIMEOUT = 150.0

FONT = "fontlucida.png"
PICTURES = {
    "title": "gui/title1.png",
    "new game": "gui/smallnewgame.png",
    "controls button": "gui/smallcontrols.png",
    "quit": "gui/smallquit.png",
    "controls": "gui/controldiag.png",
    "game over": "gui/game_over.tga",
}
PAUSED = "gui/paused.png"
MENU = ["title", "new game", "controls button", "quit"]
MENU_PICTURES = [PICTURES[name] for name in MENU]


def menu_layout(w, h):
    """Where the menu puts its pictures, as (picture, rectangle, centred in it)."""
    places = geometry.layout(w, h)
    return [(PICTURES[name], places[name][:4], places[name][4]) for name in MENU]


def project(x, y, z=0.0):
    """Window pixel of a world point in the session's window."""
    return geometry.project(x, y, z, WIDTH, HEIGHT)


def field_point_under(px, py):
    return geometry.field_point_under(px, py, WIDTH, HEIGHT)


def ship_on_screen(x, y):
    """Window pixel of the ship's model for the ship at field point (x, y)."""
    sx, sy = project(x, y)
    # The model sits a few pixels below its anchor on screen.
    return sx, sy + 6


def field_point_at(sx, sy):
    """The field point whose ship is drawn at window pixel (sx, sy): ship_on_screen undone."""
    return unproject(ship_on_screen, sx, sy)


def unproject(to_screen, sx, sy):
    """The field point that to_screen draws at window pixel (sx, sy)."""
    x, y = 0.0, 250.0
    for _ in range(20):
        px, py = to_screen(x, y)
        ax, ay = to_screen(x + 1.0, y)
        bx, by = to_screen(x, y + 1.0)
        # Newton's step with the Jacobian of the projection, by differences.
        j11, j12, j21, j22 = ax - px, bx - px, ay - py, by - py
        det = j11 * j22 - j12 * j21
        ex, ey = sx - px, sy - py
        x += (j22 * ex - j12 * ey) / det
        y += (j11 * ey - j21 * ex) / det
    return x, y


SHIP_RADIUS = 45


def ship_patch(pixels, centre, least=120):
    """The still pixels within the ship's reach of centre, as (x, y, count), if they look like the ship.

    They must gather into one ship-sized patch: a nebula's smooth parts can keep
    their colour for a while too, but they spread over a wider area.
    """
    near = [(x, y) for x, y in pixels if abs(x - centre[0]) <= SHIP_RADIUS and abs(y - centre[1]) <= SHIP_RADIUS]
    n = len(near)
    if n < least:
        return None
    mx = sum(x for x, _ in near) / n
    my = sum(y for _, y in near) / n
    spread = math.sqrt(sum((x - mx) ** 2 + (y - my) ** 2 for x, y in near) / n)
    if spread > 22:
        return None
    return mx, my, n


def ship_near(frames, centre, off_by=20):
    """The ship's place on screen when it rests within off_by pixels of centre, else None."""
    r = SHIP_RADIUS + off_by
    pixels = still_bright_pixels(frames, (centre[0] - r, centre[1] - r, centre[0] + r, centre[1] + r))
    patch = ship_patch(pixels, centre)
    if patch is None:
        return None
    # Centred once more on what was found, so that a ship just off centre counts whole.
    patch = ship_patch(pixels, patch[:2])
    if patch is None or abs(patch[0] - centre[0]) > off_by or abs(patch[1] - centre[1]) > off_by:
        return None
    return patch


def ship_in(frames, region):
    """The one ship-like patch of still pixels in region, else None."""
    pixels = still_bright_pixels(frames, region)
    if not pixels:
        return None
    # The densest spot on a coarse grid, then the patch around it.
    cells = {}
    for x, y in pixels:
        key = (x // 15, y // 15)
        cells[key] = cells.get(key, 0) + 1
    best = None
    for (cx, cy) in cells:
        total = sum(cells.get((cx + dx, cy + dy), 0) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        if best is None or total > best[0]:
            best = (total, (cx * 15 + 7, cy * 15 + 7))
    patch = ship_patch(pixels, best[1])
    return ship_patch(pixels, patch[:2]) if patch else None


def shot_pixels(screen, ship_x, ship_y):
    """Counts of shot-coloured pixels in the two lanes above the ship and between them.

    A pair of shots leaves 22 units left and right of the ship and flies straight up.
    """
    screen_w, screen_h, rgb = screen
    lanes = [0, 0, 0]
    for dy in range(45, 745, 4):
        y_world = ship_y + dy
        for lane, dx in enumerate((-22.0, 22.0, 0.0)):
            sx, sy = project(ship_x + dx, y_world, -6.0)
            sx, sy = int(round(sx)), int(round(sy))
            if not 0 <= sy < screen_h:
                continue
            for x in range(sx - 4, sx + 5):
                if not 0 <= x < screen_w:
                    continue
                i = (sy * screen_w + x) * 3
                r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
                if b >= 150 and b >= r + 60 and g >= r:
                    lanes[lane] += 1
    return lanes


def shots_shown(screen, ship_x, ship_y):
    left, right, middle = shot_pixels(screen, ship_x, ship_y)
    return left >= 10 and right >= 10 and middle * 3 <= min(left, right)


# The prompt for a name stands in white in its box (the layout's namePrompt);
# its two lines of text hold hundreds of white pixels, the stream behind none
# that stay put.
PROMPT_PIXELS = 40


def prompt_pixels(frames):
    """White pixels where the prompt for a name stands, the same in every frame."""
    return [(x, y) for x, y in still_bright_pixels(frames, geometry.box("namePrompt", WIDTH, HEIGHT), floor=220)
            if all(min(f[2][(y * f[0] + x) * 3:(y * f[0] + x) * 3 + 3]) >= 220 for f in frames)]


def fire_pixels(frame, top=0):
    """Explosion-coloured pixels (a strong red, less green, little blue) of a recorded frame below top."""
    _, _, w, h, r, g, b = frame
    start = max(int(top), 0) // 2 * w
    r, g, b = r[start:], g[start:], b[start:]
    if not r or max(r) < 150:
        return 0
    return sum(1 for red, green, blue in zip(r, g, b) if red >= 150 and green <= 0.8 * red and blue <= 0.45 * red)


class Session:
    def __init__(self, display, game, renderer, out_dir):
        self.display = display
        self.game = game
        self.renderer = renderer
        self.out_dir = out_dir
        self.window = None
        self.player = None
        self.shot_number = 0
        self.ship_place = None
        self.last_ship_seen = None
        self.grabbed = (0.0, 0.0)
        self.font = Font(game.path(FONT))
        places = geometry.layout(WIDTH, HEIGHT)
        self.pictures = {name: Picture(name, read_picture(game.path(path)), places[name])
                         for name, path in PICTURES.items()}

    # -- screen --

    def screen(self):
        if not self.game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (self.game.process.returncode, self.game.error_text().strip() or "(empty)"))
        x, y, w, h = self.display.geometry(self.window)
        started = time.monotonic()
        screen = crop(self.display.grab_screen(), x, y, w, h)
        # What a screenshot shows was on screen at some time between these two.
        self.grabbed = (started, time.monotonic())
        return screen

    def keep(self, screen, name):
        self.shot_number += 1
        path = os.path.join(self.out_dir, "%02d-%s.png" % (self.shot_number, name))
        write_png(path, *screen)
        log("  screenshot %s" % path)
        return path

    def until(self, what, check, timeout=STEP_TIMEOUT, explain=None):
        """Polls screenshots until check(screen) is true; keeps the last one on failure."""
        last = [None]

        def probe():
            screen = self.screen()
            last[0] = screen
            result = check(screen)
            # A check that looks at frames of its own hands back the one it judged by.
            if isinstance(result, tuple):
                return result
            return screen if result else None

        try:
            return poll_until(what, timeout, probe, interval=0.1)
        except Failure as failure:
            detail = ""
            if last[0] is not None:
                path = self.keep(last[0], "failed")
                detail = " (last screenshot %s%s)" % (path, "; " + explain(last[0]) if explain else "")
            raise Failure(str(failure) + detail)

    def frames(self, count, spacing=0.2):
        """count screenshots of different frames, at least spacing seconds apart."""
        shots = [self.screen()]
        deadline = time.monotonic() + FRAME_TIMEOUT
        while len(shots) < count:
            time.sleep(spacing)
            shot = self.screen()
            if shot[2] != shots[-1][2]:
                shots.append(shot)
            elif time.monotonic() > deadline:
                raise Failure("the picture stopped changing: the game draws no more frames")
        return shots

    def next_frames(self, count=3):
        """Waits until the game has drawn count new frames, so that it saw the input before."""
        self.frames(count + 1, spacing=0.02)

    def caption(self):
        gm.check_caption(self.display, self.window, self.renderer)

    def menu_shown(self, screen):
        return all(self.pictures[name].shown(screen) for name in MENU)

    def menu_gone(self, screen):
        return all(self.pictures[name].absent(screen) for name in MENU)

    def explain(self, *names):
        return lambda screen: "; ".join(self.pictures[n].describe(screen) for n in names)

    def expect_hud(self, what, score, lives, timeout=STEP_TIMEOUT):
        return self.until("%s: the HUD reading score %r and lives %r" % (what, score, lives),
                          lambda s: self.font.hud(s) == (score, lives), timeout,
                          explain=lambda s: "the HUD reads score %r, lives %r" % self.font.hud(s))

    def hold_until(self, key, what, check, timeout=STEP_TIMEOUT):
        self.player.press(key)
        try:
            return self.until(what, check, timeout)
        finally:
            self.player.release(key)

    def tap(self, key):
        """Presses a key for a few frames and lets it go, as a person does."""
        self.player.press(key)
        self.next_frames()
        self.player.release(key)
        self.next_frames()

    def ship_resting_at(self, what, centres, off_by=20, left=None):
        """Polls until the ship rests at one of the screen places centres.

        left: a screen place the ship must have gone from.
        """
        found = [None]

        def check(_):
            frames = self.frames(3, spacing=0.25)
            if left is not None and ship_near(frames, left, off_by):
                return False
            found[0] = next((f for f in (ship_near(frames, c, off_by) for c in centres) if f), None)
            return frames[-1] if found[0] else False

        screen = self.until("%s: the ship on screen at %s" % (
            what, " or ".join("(%d, %d)" % c for c in centres)), check)
        log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
        self.last_ship_seen = found[0]
        return screen

    def new_ship_resting(self, what):
        # A new ship starts at the field point (0, 50) and puts the pointer at
        # (w/2, 9h/10), which the mouse steering turns into that same point.
        places = [ship_on_screen(0.0, 50.0)]
        screen = self.ship_resting_at(what, places)
        self.ship_place = self.last_ship_seen[:2]
        return screen

    # -- the steps --

    def start(self):
        log("step: start")
        self.game.write_settings(self.renderer)
        self.game.start([str(WIDTH), str(HEIGHT), "w"], self.display.name)
        self.window = gm.wait_for_window(self.display, self.game)
        _, _, w, h = self.display.geometry(self.window)
        if (w, h) != (WIDTH, HEIGHT):
            raise Failure("window is %dx%d, wanted %dx%d" % (w, h, WIDTH, HEIGHT))
        poll_until("a caption with the driver and the frame rate", STEP_TIMEOUT,
                   lambda: True if gm.CAPTION.match(self.display.caption_of(self.window) or "") else None)
        self.player = Player(self.display, self.window)
        self.player.focus()

    def menu(self, name):
        log("step: menu")
        screen = self.until("the title and the New Game, Controls and Quit buttons at their places", self.menu_shown,
                            explain=self.explain(*MENU))
        for picture in ("controls", "game over"):
            if not self.pictures[picture].absent(screen):
                raise Failure("the menu shows the %s picture: %s" % (
                    picture, self.pictures[picture].describe(screen)))
        self.keep(screen, name)
        self.caption()
        return screen

    def controls(self):
        log("step: the controls button")
        left, top, right, bottom, _ = self.pictures["controls button"].placement
        self.player.point((left + right) // 2, (top + bottom) // 2)
        self.next_frames(1)
        self.player.button(True)
        self.next_frames(1)
        self.player.button(False)
        screen = self.until("the controls picture", lambda s: self.pictures["controls"].shown(s),
                            explain=self.explain("controls"))
        if not self.menu_shown(screen):
            raise Failure("the menu went away with the controls picture: %s"
                          % self.explain(*MENU)(screen))
        self.keep(screen, "controls")
        self.caption()

    def new_game(self, name, rocks_off=False):
        log("step: a new game with N%s" % (", R held with it" if rocks_off else ""))
        keys = ["n", "r"] if rocks_off else ["n"]
        # N is read while it is held: keep it down until the menu has gone. R held
        # into the game and let go switches the rocks off at once, so that no rock
        # spoils the steering and firing steps.
        for key in keys:
            self.player.press(key)
        try:
            self.until("the menu to go when N is held",
                       lambda s: self.menu_gone(s) and self.pictures["controls"].absent(s),
                       explain=self.explain(*MENU))
        finally:
            for key in keys:
                self.player.release(key)
        self.expect_hud("the start of a game", "0", "2")
        screen = self.new_ship_resting("the start of a game")
        log("  HUD: score %r, lives %r" % self.font.hud(screen))
        self.keep(screen, name)
        self.caption()

    def lives(self):
        return self.font.hud(self.screen())[1]

    def despite_rocks(self, what, step):
        """Runs a step again when a rock that fell before R took the ship meanwhile."""
        for attempt in range(3):
            lives = self.lives()
            try:
                return step()
            except Failure:
                now = self.lives()
                if attempt == 2 or not lives or now == lives:
                    raise
                log("  a rock took a ship during %s (lives %s to %s): again with the next ship"
                    % (what, lives, now))
                self.player.release_all()
                self.new_ship_resting("the next ship")

    def moved_from(self, x0, y0, dx, dy, found):
        """A check for until(): the ship, seen at (x0, y0), rests 50 units or more away along
        (dx, dy) (window directions) and not 30 units across; found[0] gets where it was seen."""
        region = (0, y0 - 60, WIDTH, y0 + 60) if dx else (x0 - 70, 0, x0 + 70, HEIGHT)

        def moved(_):
            frames = self.frames(3, spacing=0.25)
            found[0] = ship_in(frames, region)
            if found[0] is None:
                return False
            # Measured on the field: seen in perspective, a ship going straight
            # up near an edge drifts towards the middle of the window.
            fx0, fy0 = field_point_at(x0, y0)
            fx, fy = field_point_at(*found[0][:2])
            along = (fx - fx0) * dx - (fy - fy0) * dy
            across = abs((fx - fx0) * dy) + abs((fy - fy0) * dx)
            return frames[-1] if along >= 50 and across <= 30 else False

        return moved

    def steer_with_keys(self):
        log("step: steering with the keys")
        # Presses of about a third of a second carry the ship some 190 units, well
        # inside the field from where each move starts.
        moves = [("Left", "left arrow", -1, 0), ("w", "W", 0, -1), ("d", "D", 1, 0), ("Down", "down arrow", 0, 1)]
        for key, label, dx, dy in moves:
            x0, y0 = self.ship_place
            self.player.press(key)
            held_from = time.monotonic()
            # However slowly the game draws, the second new frame was made with
            # the key down.
            self.next_frames(2)
            rest = 0.35 - (time.monotonic() - held_from)
            if rest > 0:
                time.sleep(rest)
            self.player.release(key)
            found = [None]
            moved = self.moved_from(x0, y0, dx, dy, found)
            screen = self.until("the ship to move %s from (%d, %d) with %s" % (
                {(-1, 0): "left", (1, 0): "right", (0, -1): "up", (0, 1): "down"}[(dx, dy)], x0, y0, label),
                moved)
            log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
            self.ship_place = found[0][:2]
            self.keep(screen, "keys-%s" % label.replace(" ", "-").lower())
        self.caption()

    def steer_with_mouse(self):
        log("step: steering with the mouse")
        place = None
        for px, py in ((160, 300), (620, 420)):
            place = field_point_under(px, py)
            there = ship_on_screen(*place)
            self.player.point(px, py)
            screen = self.ship_resting_at("pointer at (%d, %d)" % (px, py), [there], left=self.ship_place)
            self.keep(screen, "mouse-%d-%d" % (px, py))
            self.ship_place = self.last_ship_seen[:2]
        self.caption()
        return place

    def fire(self, ship):
        log("step: firing with Z")
        x, y = ship
        screen = self.hold_until("z", "a pair of shots above the ship while Z is held",
                                 lambda s: shots_shown(s, x, y))
        log("  shot pixels (left, right, between): %s" % (shot_pixels(screen, x, y),))
        self.keep(screen, "fire-z")
        # A shot flies for 1.8 s; let them go before the button is tried.
        self.until("the shots to fly off", lambda s: not shots_shown(s, x, y))
        log("step: firing with the left button")
        self.player.button(True)
        try:
            screen = self.until("a pair of shots above the ship while the button is held",
                                lambda s: shots_shown(s, x, y))
        finally:
            self.player.button(False)
        log("  shot pixels (left, right, between): %s" % (shot_pixels(screen, x, y),))
        self.keep(screen, "fire-button")
        self.caption()

    def lose_all_ships(self):
        log("step: losing the three ships to the rocks")
        self.tap("r")  # rocks on again
        started = time.monotonic()
        lives_seen = self.lives()
        looked = self.grabbed[0]
        direction = "Left"
        turn_at = 0.0
        # The first reading of a new count, (lives, grabbed), until it is read again.
        first_shown = None
        over = self.pictures["game over"]
        x, y, w, h = self.display.geometry(self.window)
        try:
            with Recorder(self.display.name, (x, y, w, h)) as record:
                while True:
                    now = time.monotonic()
                    if now - started > LOSS_TIMEOUT:
                        raise Failure("the ships were not all lost to rocks within %.0f s (lives %s)"
                                      % (LOSS_TIMEOUT, lives_seen))
                    # Sweeping from edge to edge meets the falling rocks more often than waiting.
                    if now >= turn_at:
                        if direction in self.player.held:
                            self.player.release(direction)
                        direction = "Right" if direction == "Left" else "Left"
                        self.player.press(direction)
                        turn_at = now + 1.4
                    record.keep_from(looked)
                    screen = self.screen()
                    if over.maybe_shown(screen) and over.shown(screen):
                        # The game ended after the screenshot before this one was begun.
                        return screen, time.monotonic() - started, looked
                    lives = self.font.hud(screen)[1]
                    if lives == lives_seen:
                        looked = self.grabbed[0]
                        first_shown = None
                        continue
                    # Any other reading keeps the record from the last screenshot
                    # that showed the lives before: after a loss the count blinks,
                    # blank for the first moments, while the explosion is on screen.
                    if lives in ("1", "0"):
                        if first_shown is None or first_shown[0] != lives:
                            first_shown = (lives, self.grabbed)
                        # Read once more from a later frame: a bright rock behind
                        # the text can spoil one reading, and the blink can hide it.
                        if self.font.hud(self.frames(2)[-1])[1] != lives:
                            log("  lives read as %s once, then not again" % lives)
                            continue
                        if int(lives) != int(lives_seen) - 1:
                            raise Failure("lives went from %s to %s" % (lives_seen, lives))
                        shown_at = first_shown[1]
                        log("  ship lost after %.1f s: lives %s" % (shown_at[1] - started, lives))
                        self.explosion(record, looked, shown_at[1], screen, "lost-ship-%d" % (2 - int(lives)))
                        lives_seen = lives
                        looked = shown_at[0]
                        first_shown = None
        finally:
            self.player.release_all()

    def explosion(self, record, since, lives_seen, lives_screen, name):
        """The loss of a ship shows an explosion where the ships fly.

        The ship was lost after the screenshot begun at since, which still showed
        the lives before, and before lives_seen, when a screenshot showed the new
        count; the explosion lasts about a second from then on. The record holds
        what was on screen meanwhile, however long each look took.
        """
        # The ships fly no higher than the last one was left, 50 units up for a new one.
        top = min(self.ship_place[1], ship_on_screen(0.0, 50.0)[1]) - 120
        checked = set()
        deadline = time.monotonic() + STEP_TIMEOUT
        most = 0
        while True:
            frames = record.taken_since(since)
            for frame in frames:
                if frame[0] in checked:
                    continue
                checked.add(frame[0])
                fire = fire_pixels(frame, top)
                most = max(most, fire)
                if fire >= 8:
                    log("  explosion: %d fire-coloured pixels in every 4th below y = %d, %.1f s after "
                        "the screenshot that showed the lives before" % (fire, top, frame[0] - since))
                    self.keep(recorded_screen(frame), name)
                    return
            # The explosion is over 2 s after the lives text changed at the latest.
            if frames and frames[-1][0] > lives_seen + 2.0:
                break
            if record.error is not None or time.monotonic() > deadline:
                raise Failure("the record of the screen stopped (%s)" % (record.error or "no new screenshot"))
            time.sleep(0.05)
        gaps = [b[0] - a[1] for a, b in zip(frames, frames[1:])]
        self.keep(lives_screen, "failed-lives")
        self.keep(recorded_screen(max(frames, key=lambda f: fire_pixels(f, top))), "failed-most-fire")
        raise Failure("no explosion on the loss of the ship in %d screenshots over %.1f s (at most %d "
                      "fire-coloured pixels in every 4th below y = %d; longest gap between two %.1f s)"
                      % (len(frames), frames[-1][1] - since, most, top, max(gaps, default=0.0)))

    def game_over(self, screen, lives, name):
        log("step: the game-over picture")
        if not self.pictures["game over"].shown(screen):
            raise Failure("no game-over picture: %s" % self.explain("game over")(screen))
        screen = self.until("the lives text reading %r on the game-over picture" % lives,
                            lambda s: self.font.hud(s)[1] == lives,
                            explain=lambda s: "the HUD reads score %r, lives %r" % self.font.hud(s))
        self.keep(screen, name)
        self.caption()

    def name_for_the_table(self):
        """A game that scored enters the fresh folder's empty table of high scores: the game asks for a name."""
        frames = self.frames(3, spacing=0.05)
        score = self.font.hud(frames[-1])[0]
        # A rock behind a digit cuts the score's reading short, to the lone
        # last '0' of any score; the prompt's own text shows that it asks.
        prompt = len(prompt_pixels(frames)) if self.pictures["game over"].shown(frames[-1]) else 0
        if score == "0" and prompt < PROMPT_PIXELS:
            return
        # Typed even where the score cannot be read: these keys do nothing on the game-over picture or in the menu.
        log("step: a name for the table of high scores (score %r, %d still white pixels where the prompt is)"
            % (score, prompt))
        self.player.run("type", "--delay", "100", "Tester")
        self.player.press("Return")
        self.player.release("Return")

    def back_to_menu(self, since, name):
        """The menu comes back 2 s after the game ended, which it did after since."""
        log("step: back to the menu")
        screen = self.until("the menu to come back", self.menu_shown, explain=self.explain(*MENU))
        waited = self.grabbed[1] - since
        log("  the menu was on screen at most %.1f s after the game ended" % waited)
        # Shown for 2 s, the game-over picture is on screen for at least 2 s less a
        # frame; the allowance is for a frame of half a second.
        if waited < 1.5:
            raise Failure("the menu came back only %.1f s after the game ended" % waited)
        if not self.pictures["game over"].absent(screen):
            raise Failure("the menu still shows the game-over picture: %s"
                          % self.explain("game over")(screen))
        self.keep(screen, name)
        self.caption()

    def end_with_escape(self):
        log("step: a game ended with Escape")
        self.player.press("Escape")
        self.next_frames()
        screen = self.screen()
        if self.pictures["game over"].shown(screen):
            raise Failure("held Escape already ended the game, in %s; it acts on release"
                          % self.keep(screen, "failed"))
        released = time.monotonic()
        self.player.release("Escape")
        screen = self.until("the game-over picture after Escape",
                            lambda s: self.pictures["game over"].shown(s), explain=self.explain("game over"))
        # The quit takes the ship away, but the HUD is written only by the player's
        # update, which no longer runs once the game is over.
        self.game_over(screen, "2", "escape-game-over")
        return released

    def quit_with_q(self):
        log("step: Q in the menu")
        self.player.press("q")
        self.next_frames()
        if not self.game.running():
            raise Failure("the game ended while Q was still held; it acts on release")
        self.keep(self.screen(), "q-held")
        self.player.release("q")
        code = self.game.wait("Q was released in the menu")
        if code != 0:
            raise Failure("exit code %d after Q; stderr: %s" % (code, self.game.error_text().strip()))
        log("  exit code 0")
        self.game.expect_settings(width=str(WIDTH), height=str(HEIGHT), windowed="true", render=self.renderer)
