#!/usr/bin/python3
"""A score whose name is being typed is kept however the program is ended.

In a real window on a virtual X display of its own, the game is played with
fire held until the HUD's score has grown, then ended with Escape; with the
prompt for a name up, the game is ended by the window manager's close button
(WM_DELETE_WINDOW), by SIGTERM, SIGINT, SIGHUP or SIGQUIT, by its X
connection killed (what xdotool windowkill and a logout do), or by its window
destroyed by another client. highscores.xml must then hold the score under
the name as it stood: the one typed, or the offered login name; a character
the font lacks, typed after the name, changes nothing.
Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display, or no pictures).
"""

import os
import resource
import signal
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import (SCREEN_TIMEOUT, Failure, Skip, case_arguments, log, poll_until,  # noqa: E402
                           run_case)
from support.display import VirtualDisplay  # noqa: E402
from support.game import GameCopy, wait_for_window  # noqa: E402
from support.input import Player  # noqa: E402
from support.screenshots import write_png  # noqa: E402


WIDTH, HEIGHT = 640, 480
SIGNALS = {"term": signal.SIGTERM, "int": signal.SIGINT, "hup": signal.SIGHUP, "quit": signal.SIGQUIT}
# The exit code each way of ending the game must give: a signal's own, as its
# default action would; 1 for a lost X connection, as Xlib ends a program.
WANTED_CODES = dict({how: -number for how, number in SIGNALS.items()}, close=0, destroy=0, windowkill=1)
# A digit of the HUD's font holds some 20 white pixels; a score of three
# digits or more shows at least two more than the "0" at the start.
MORE_DIGITS = 25
PROMPT_PIXELS = 40


def still_white(display, window, box):
    """White pixels of box (window coordinates) that stay in two screenshots: text, not the stream behind."""
    x0, y0, _, _ = display.geometry(window)
    shots = []
    for _ in range(2):
        shots.append(display.grab_screen())
        time.sleep(0.1)
    left, top, right, bottom = box
    count = 0
    for y in range(top, bottom):
        for x in range(left, right):
            pixels = []
            for w, _, rgb in shots:
                i = ((y0 + y) * w + x0 + x) * 3
                pixels.append(rgb[i:i + 3])
            if min(pixels[0]) >= 235 and pixels[0] == pixels[1]:
                count += 1
    return count


def saved_entries(game):
    if not game.has("highscores.xml"):
        return []
    root = ElementTree.parse(game.path("highscores.xml")).getroot()
    return [(e.get("name"), int(e.get("score"))) for e in root.findall("entry")]


def case(game_dir, out_dir, how, typed, foreign):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        if not game.has("fontlucida.png") or not game.has("gui/game_over.tga"):
            raise Skip("pictures not built: the HUD and the prompt cannot be told apart from the stream")
        game.write_settings("software", WIDTH, HEIGHT, "true")
        game.start([str(WIDTH), str(HEIGHT), "w"], display.name)
        window = wait_for_window(display, game)
        display.focus(window)
        # The HUD's score stands in white, right-aligned in its box; the
        # prompt for a name in its own.
        score_box = geometry.box("scoreText", WIDTH, HEIGHT)
        prompt_box = geometry.box("namePrompt", WIDTH, HEIGHT)

        def running():
            if not game.running():
                raise Failure("the game ended (exit code %s); stderr: %s"
                              % (game.process.returncode, game.error_text().strip() or "(empty)"))

        def tap(key):
            """Held until the game has drawn a frame with it, as a person's key press lasts."""
            display.key(key, press=True)
            before = display.grab_screen()[2]
            poll_until("a frame with %s held" % key, SCREEN_TIMEOUT,
                       lambda: (running(), display.grab_screen()[2] != before)[1] or None, interval=0.05)
            display.key(key, press=False)

        # Fire held in the middle of the field, where the rocks come, until
        # the score has grown.
        tap("n")
        poll_until("the HUD's score", SCREEN_TIMEOUT,
                   lambda: (running(), still_white(display, window, score_box))[1] or None, interval=0.2)
        baseline = still_white(display, window, score_box)
        display.key("z", press=True)
        try:
            poll_until("a score of three digits", SCREEN_TIMEOUT,
                       lambda: True if (running(), still_white(display, window, score_box))[1]
                       > baseline + MORE_DIGITS else None, interval=0.2)
        finally:
            display.key("z", press=False)
        tap("Escape")
        poll_until("the prompt for a name", SCREEN_TIMEOUT,
                   lambda: True if (running(), still_white(display, window, prompt_box))[1]
                   >= PROMPT_PIXELS else None, interval=0.2)
        log("the prompt is up")
        for letter in typed:
            tap(letter)
        if foreign:
            # A character the keyboard has no key for: xdotool lends it a
            # spare key code for the moment, as an input method would bring it.
            Player(display, window).run("type", "--delay", "100", foreign)
        # The prompt shows what was typed before the game is ended.
        time.sleep(0.5)
        write_png(os.path.join(out_dir, "prompt.png"), *display.grab_screen())

        if how == "close":
            display.request_close(window)
        elif how == "windowkill":
            window.kill_client()
            display.x.sync()
        elif how == "destroy":
            window.destroy()
            display.x.sync()
        else:
            game.process.send_signal(SIGNALS[how])
        code = game.wait("the %s at the prompt" % how)
        wanted_code = WANTED_CODES[how]
        if code != wanted_code:
            raise Failure("exit code %d after the %s (wanted %d); stderr: %s"
                          % (code, how, wanted_code, game.error_text().strip()))
        entries = saved_entries(game)
        if len(entries) != 1 or entries[0][1] <= 0:
            raise Failure("highscores.xml holds %r after the %s at the prompt" % (entries, how))
        name = entries[0][0]
        if typed and name != typed:
            raise Failure("the entry is named %r, not %r as typed" % (name, typed))
        if not typed and not name:
            raise Failure("no offered name in the entry")
        log("%s at the prompt: %s with %d kept" % (how, name, entries[0][1]))


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("how", choices=sorted(WANTED_CODES))
    parser.add_argument("--typed", default="")
    parser.add_argument("--foreign", default="", help="characters the font lacks, typed after the name")
    args = parser.parse_args()
    # SIGQUIT's default action dumps core: none is wanted in the game's folder.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    return run_case(args.out, lambda: case(args.game, args.out, args.how, args.typed, args.foreign))


if __name__ == "__main__":
    sys.exit(main())
