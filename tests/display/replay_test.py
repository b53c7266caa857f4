#!/usr/bin/python3
"""A recorded game watched again in a real window with one renderer, on a virtual X display.

orbivane-recorder plays a scripted game on the null device in the game's
folder and enters it in the table with its replay. The game is started over
that table; the table's row is chosen with the keys after the menu's buttons
(Down past them, Enter); the game it holds plays in the window, and the HUD
must come to read the score the recording claims; then the menu comes back.
Chosen again, Escape ends it, and the menu stays; so does a click.
Exit codes: 0 passed, 1 failed, 77 skipped (no virtual display or pictures).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support.cases import Failure, case_arguments, log, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, skip_unless_built  # noqa: E402
from support.play import PICTURES, Session  # noqa: E402

# Game time of the recorded game: it is watched at its own pace.
SECONDS = 20
# The watched game at its own pace, on a slow renderer of a busy machine.
WATCH_TIMEOUT = SECONDS * 6.0


def record(game, recorder):
    env = dict(os.environ, ALSOFT_DRIVERS="null")
    result = subprocess.run([recorder, str(SECONDS)], cwd=game.folder, env=env, capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0:
        raise Failure("orbivane-recorder failed (%d): %s" % (result.returncode, result.stderr.strip()))
    score, rocks, length = result.stdout.split()
    log("  recorded: score %s, rocks %s, %s ms" % (score, rocks, length))
    return score


def run(game_dir, out_dir, renderer, recorder):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, list(PICTURES.values()))
        log("step: a game recorded on the null device")
        score = record(game, recorder)
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu")

        log("step: the table's row chosen with the keys after the buttons")
        for _ in range(5):
            session.tap("Down")
        session.tap("Return")
        session.until("the menu to go as the replay starts", session.menu_gone, explain=session.explain("title"))

        log("step: the game watched to its end")
        screen = session.until("the HUD reading the recorded score %s" % score,
                               lambda s: session.font.hud(s)[0] == score, timeout=WATCH_TIMEOUT,
                               explain=lambda s: "the HUD reads score %r, lives %r" % session.font.hud(s))
        session.keep(screen, "replay-end")
        session.until("the menu back after the replay", session.menu_shown, timeout=WATCH_TIMEOUT,
                      explain=session.explain("title"))
        if session.font.hud(session.screen())[0] != score:
            raise Failure("the HUD's score changed after the replay")
        if not game.running():
            raise Failure("the game ended while watching")

        log("step: watched again, and ended with Escape")
        for _ in range(5):
            session.tap("Down")
        session.tap("Return")
        session.until("the menu to go as the replay starts again", session.menu_gone,
                      explain=session.explain("title"))
        session.tap("Escape")
        session.until("the menu back at Escape", session.menu_shown, explain=session.explain("title"))
        # The Escape that ended it, let go in the menu, closes nothing.
        session.next_frames(10)
        if not game.running():
            raise Failure("the Escape that ended the replay closed the game")

        log("step: watched once more, and ended with a click")
        for _ in range(5):
            session.tap("Down")
        session.tap("Return")
        session.until("the menu to go as the replay starts once more", session.menu_gone,
                      explain=session.explain("title"))
        session.player.point(400, 300)
        session.player.button(True)
        session.next_frames(1)
        session.player.button(False)
        session.until("the menu back at a click", session.menu_shown, explain=session.explain("title"))
        session.next_frames(10)
        if not session.menu_shown(session.screen()):
            raise Failure("the click that ended the replay did more than end it")


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    parser.add_argument("--recorder", required=True, help="the orbivane-recorder program")
    args = parser.parse_args()
    return run_case(args.out, lambda: run(args.game, args.out, args.renderer, args.recorder))


if __name__ == "__main__":
    sys.exit(main())
