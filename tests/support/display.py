"""A virtual X display of its own for each case: an Xvfb server on a display
number it picks itself, its windows and captions, and screenshots of it."""

import os
import select
import shutil
import subprocess
import time

from support.cases import DISPLAY_START_TIMEOUT, Failure, Skip, die_with_parent, stop
from support.input import Keyboard


class VirtualDisplay(Keyboard):
    """An Xvfb server on a display number it chooses itself (-displayfd)."""

    def __init__(self, out_dir, screen="1024x768x24", without=()):
        """without: X extensions the server leaves out (GLX: no OpenGL at all)."""
        self.out_dir = out_dir
        self.screen = screen
        self.without = without
        self.server = None
        self.name = None
        self.x = None

    def __enter__(self):
        xvfb = shutil.which("Xvfb")
        if not xvfb:
            raise Failure("no virtual display: Xvfb is missing (package xvfb); run scripts/setup.sh")
        try:
            import Xlib.display  # noqa: F401
        except ImportError:
            raise Failure("python3-xlib is missing (package python3-xlib); run scripts/setup.sh")

        read_end, write_end = os.pipe()
        log_file = open(os.path.join(self.out_dir, "xvfb.log"), "wb")
        self.server = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"]
            + [arg for name in self.without for arg in ("-extension", name)],
            stdin=subprocess.DEVNULL, stdout=log_file, stderr=log_file,
            pass_fds=(write_end,), preexec_fn=die_with_parent)
        os.close(write_end)
        log_file.close()

        number = b""
        deadline = time.monotonic() + DISPLAY_START_TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready = select.select([read_end], [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                break
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            stop(self.server)
            with open(os.path.join(self.out_dir, "xvfb.log"), errors="replace") as f:
                reason = f.read().strip().splitlines()
            raise Skip("no virtual display: Xvfb did not start (%s)" % (reason[-1] if reason else "no output"))
        self.name = ":" + number.decode().strip()

        import Xlib.X
        self.x = Xlib.display.Display(self.name)
        # A window manager has these atoms before any client maps a window; the engine
        # only looks WM_DELETE_WINDOW up (it does not create it) when it opens its window.
        self.x.intern_atom("WM_PROTOCOLS")
        self.x.intern_atom("WM_DELETE_WINDOW")
        # Held keys must not repeat: the quit cases tell a held key from a released one.
        self.x.change_keyboard_control(auto_repeat_mode=Xlib.X.AutoRepeatModeOff)
        self.x.sync()
        return self

    def __exit__(self, *exc):
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
        if self.server is not None and self.server.poll() is None:
            # Terminated, not killed, so that it removes its lock file and socket.
            self.server.terminate()
            try:
                self.server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                stop(self.server)
        return False

    # -- windows --

    def caption_of(self, window):
        import Xlib.X
        import Xlib.Xatom
        for atom in (self.x.intern_atom("_NET_WM_NAME"), Xlib.Xatom.WM_NAME):
            prop = window.get_full_property(atom, Xlib.X.AnyPropertyType)
            if prop is not None and prop.value:
                value = prop.value
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return None

    def game_window(self):
        """The mapped top-level window whose caption is the game's, or None."""
        import Xlib.X
        import Xlib.error
        for window in self.x.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != Xlib.X.IsViewable:
                    continue
                caption = self.caption_of(window)
            except Xlib.error.XError:
                continue  # gone meanwhile
            if caption is not None and caption.startswith("Orbivane"):
                return window
        return None

    def geometry(self, window):
        geometry = window.get_geometry()
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def protocols(self, window):
        import Xlib.Xatom
        prop = window.get_full_property(self.x.intern_atom("WM_PROTOCOLS"), Xlib.Xatom.ATOM)
        return list(prop.value) if prop is not None else []

    def request_close(self, window):
        """What a window manager sends when the user clicks the close box."""
        import Xlib.X
        from Xlib.protocol import event
        message = event.ClientMessage(
            window=window, client_type=self.x.intern_atom("WM_PROTOCOLS"),
            data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), Xlib.X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=Xlib.X.NoEventMask)
        self.x.sync()

    # -- pictures --

    def grab_screen(self):
        """The whole screen as (width, height, RGB bytes)."""
        import Xlib.X
        root = self.x.screen().root
        geometry = root.get_geometry()
        image = root.get_image(0, 0, geometry.width, geometry.height, Xlib.X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        if isinstance(data, str):
            data = data.encode("latin-1")
        pixels = geometry.width * geometry.height
        if len(data) != pixels * 4:
            raise Failure("unexpected screen image layout (%d bytes, depth %d)" % (len(data), image.depth))
        rgb = bytearray(pixels * 3)
        rgb[0::3] = data[2::4]  # the server hands out BGRX
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return geometry.width, geometry.height, bytes(rgb)
