"""Input as a person gives it: keys through XTEST on the virtual display's
connection, and keys, pointer and buttons through xdotool on the game's window."""

import os
import shutil
import subprocess

from support.cases import STEP_TIMEOUT, Failure


class Keyboard:
    """Keys and the focus through XTEST, on the display's own connection (self.x)."""

    def focus(self, window):
        import Xlib.X
        window.set_input_focus(Xlib.X.RevertToParent, Xlib.X.CurrentTime)
        x, y, w, h = self.geometry(window)
        self.x.screen().root.warp_pointer(x + w // 2, y + h // 2)
        self.x.sync()

    def key(self, keysym_name, press):
        import Xlib.X
        import Xlib.XK
        from Xlib.ext import xtest
        keycode = self.x.keysym_to_keycode(Xlib.XK.string_to_keysym(keysym_name))
        if not keycode:
            raise Failure("no key code for %s on the virtual display" % keysym_name)
        xtest.fake_input(self.x, Xlib.X.KeyPress if press else Xlib.X.KeyRelease, keycode)
        self.x.sync()


class Player:
    """The person at the keyboard and mouse, on the game's window."""

    def __init__(self, display, window):
        self.display = display
        self.window = window
        self.origin = display.geometry(window)[:2]
        self.xdotool = shutil.which("xdotool")
        if not self.xdotool:
            raise Failure("xdotool is missing (package xdotool); run scripts/setup.sh")
        self.env = dict(os.environ, DISPLAY=display.name)
        self.held = set()

    def run(self, *args):
        result = subprocess.run([self.xdotool] + [str(a) for a in args], env=self.env,
                                capture_output=True, text=True, timeout=STEP_TIMEOUT)
        if result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))

    def focus(self):
        self.run("windowfocus", "--sync", self.window.id)

    def press(self, key):
        self.run("keydown", key)
        self.held.add(key)

    def release(self, key):
        self.run("keyup", key)
        self.held.discard(key)

    def release_all(self):
        for key in list(self.held):
            self.release(key)

    def point(self, x, y):
        """Moves the pointer to window pixel (x, y)."""
        self.run("mousemove", self.origin[0] + int(x), self.origin[1] + int(y))

    def button(self, down):
        self.run("mousedown" if down else "mouseup", 1)
