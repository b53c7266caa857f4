#!/usr/bin/python3
"""Plays the built game from start to end as a person would, on a virtual X display.

One renderer per run. The display, the private game folder, the caption, the
screenshots and the session's steps come from the window tests' support package
(tests/support); the input goes through xdotool: keys held and released, the
pointer moved, buttons clicked. Every step takes a screenshot, keeps it in the
output folder and checks it for what that step must show. Exit codes: 0
passed, 1 failed, 77 skipped (no virtual display, or the game's pictures and
font were not built).
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import Failure, Skip, case_arguments, log, run_case  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import DRIVER_PREFIX, GameCopy, close_and_expect_exit, skip_unless_built  # noqa: E402
from support.play import FONT, HEIGHT, MENU, PAUSED, PICTURES, WIDTH, Session, shots_shown  # noqa: E402
from support.screenshots import Picture, read_picture  # noqa: E402


def play(game_dir, out_dir, renderer):
    with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT] + list(PICTURES.values()), ": nothing to check the screens against")
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("menu")
        session.controls()
        session.new_game("game-start", rocks_off=True)
        session.despite_rocks("the steering with keys", session.steer_with_keys)
        session.despite_rocks("the firing", lambda: session.fire(session.steer_with_mouse()))
        screen, took, ended_after = session.lose_all_ships()
        log("  all three ships lost in %.1f s" % took)
        session.game_over(screen, "0", "game-over")
        session.name_for_the_table()
        session.back_to_menu(ended_after, "menu-after-game")
        session.new_game("second-game-start")
        released = session.end_with_escape()
        session.name_for_the_table()
        session.back_to_menu(released, "menu-after-escape")
        session.quit_with_q()


# --- a gamepad through the kernel's uinput ------------------------------------------


class VirtualPad:
    """A gamepad made through uinput, as the system shows a plugged-in one: two stick
    axes, a d-pad as two hat axes, four face buttons, select and start."""

    NAME = "Orbivane test gamepad"

    def __init__(self):
        self.device = None
        self.codes = None

    def __enter__(self):
        if not os.path.exists("/dev/uinput"):
            raise Skip("no virtual gamepad: /dev/uinput is missing (no uinput module in this kernel or container)")
        if not os.access("/dev/uinput", os.R_OK | os.W_OK):
            raise Skip("no virtual gamepad: /dev/uinput is not writable for this user")
        try:
            import evdev
        except ImportError:
            raise Failure("python3-evdev is missing (package python3-evdev); run scripts/setup.sh")
        e = evdev.ecodes
        self.codes = e
        stick = evdev.AbsInfo(value=0, min=-32768, max=32767, fuzz=0, flat=0, resolution=0)
        hat = evdev.AbsInfo(value=0, min=-1, max=1, fuzz=0, flat=0, resolution=0)
        capabilities = {
            e.EV_KEY: [e.BTN_SOUTH, e.BTN_EAST, e.BTN_NORTH, e.BTN_WEST, e.BTN_SELECT, e.BTN_START],
            e.EV_ABS: [(e.ABS_X, stick), (e.ABS_Y, stick), (e.ABS_HAT0X, hat), (e.ABS_HAT0Y, hat)],
        }
        try:
            self.device = evdev.UInput(capabilities, name=self.NAME)
        except (OSError, evdev.UInputError) as error:
            raise Skip("no virtual gamepad: uinput refused to make one (%s)" % error)
        # The engine opens joystick nodes (/dev/input/js*), which udev makes for the new device.
        deadline = time.monotonic() + 10.0
        while self.joystick_node() is None:
            if time.monotonic() > deadline:
                self.device.close()
                raise Skip("the virtual gamepad got no joystick node /dev/input/js* (no udev here)")
            time.sleep(0.1)
        log("virtual gamepad at %s" % self.joystick_node())
        return self

    def __exit__(self, *exc):
        if self.device is not None:
            self.device.close()
        return False

    def joystick_node(self):
        import glob
        for name_file in glob.glob("/sys/class/input/js*/device/name"):
            with open(name_file) as f:
                if f.read().strip() == self.NAME:
                    node = "/dev/input/" + name_file.split("/")[4]
                    return node if os.access(node, os.R_OK) else None
        return None

    def axis(self, code, value):
        self.device.write(self.codes.EV_ABS, code, value)
        self.device.syn()

    def button(self, code, down):
        self.device.write(self.codes.EV_KEY, code, 1 if down else 0)
        self.device.syn()


def play_with_gamepad(game_dir, out_dir, renderer):
    """A game started, steered, fired and paused with a gamepad alone."""
    with VirtualPad() as pad, VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
        skip_unless_built(game, [FONT, PAUSED] + list(PICTURES.values()), ": nothing to check the screens against")
        e = pad.codes
        session = Session(display, game, renderer, out_dir)
        session.start()
        session.menu("pad-menu")

        log("step: a new game with the first button")
        pad.button(e.BTN_SOUTH, True)
        pad.button(e.BTN_SOUTH, False)
        session.until("the menu to go after the first button", session.menu_gone,
                      explain=session.explain(*MENU))
        session.expect_hud("the start of a game", "0", "2")
        session.keep(session.new_ship_resting("the start of a game"), "pad-game-start")

        def steer(code, value, label, dx, dy):
            x0, y0 = session.ship_place
            pad.axis(code, value)
            time.sleep(0.35)
            pad.axis(code, 0)
            found = [None]
            screen = session.until("the ship to move with the %s" % label,
                                   session.moved_from(x0, y0, dx, dy, found))
            log("  ship seen at (%.0f, %.0f), %d still pixels" % found[0])
            session.ship_place = found[0][:2]
            session.keep(screen, "pad-%s" % label.replace(" ", "-"))

        log("step: steering with the stick and the d-pad")
        steer(e.ABS_X, 32767, "stick right", 1, 0)
        steer(e.ABS_HAT0Y, -1, "d-pad up", 0, -1)
        steer(e.ABS_X, -32768, "stick left", -1, 0)

        log("step: firing with the first button")
        x, y = session.ship_place
        pad.button(e.BTN_SOUTH, True)
        try:
            screen = session.until("a pair of shots above the ship while the first button is held",
                                   lambda s: shots_shown(s, x, y))
        finally:
            pad.button(e.BTN_SOUTH, False)
        session.keep(screen, "pad-fire")

        log("step: the start button pauses and goes on")
        paused = Picture("paused", read_picture(game.path(PAUSED)), geometry.layout(WIDTH, HEIGHT)["paused"])
        for shown, name in ((True, "pad-paused"), (False, "pad-going-on")):
            pad.button(e.BTN_START, True)
            pad.button(e.BTN_START, False)
            screen = session.until("the PAUSED picture %s after the start button" % ("up" if shown else "gone"),
                                   paused.shown if shown else paused.absent,
                                   explain=lambda s: paused.describe(s))
            session.keep(screen, name)

        close_and_expect_exit(display, session.window, game)


def main():
    parser = case_arguments(__doc__)
    parser.add_argument("--gamepad", action="store_true", help="play with a virtual gamepad instead")
    parser.add_argument("renderer", choices=sorted(DRIVER_PREFIX))
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    play_case = play_with_gamepad if args.gamepad else play
    return run_case(args.out, lambda: play_case(args.game, args.out, args.renderer))


if __name__ == "__main__":
    sys.exit(main())
