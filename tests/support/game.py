"""The built game in a private working folder: links to its files, its own
settings.xml, the program started on a display, its window and caption."""

import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from support.cases import EXIT_TIMEOUT, WINDOW_TIMEOUT, Failure, Skip, die_with_parent, log, poll_until, stop
from support.settings_file import write_settings_file

CAPTION = re.compile(r"^Orbivane \[(?P<driver>[^\]]+)\] fps: (?P<fps>-?[0-9]+)$")

# The engine's names for the drivers that each renderer text selects.
DRIVER_PREFIX = {
    "opengl": "OpenGL",
    "software": "Irrlicht Software Driver",
    "software2": "Burning's Video",
}


class GameCopy:
    """A private working folder: links to the built game and its assets, its own settings.xml."""

    OWN_FILES = {"settings.xml", "debug.irr"}

    def __init__(self, game_dir, out_dir):
        self.game_dir = game_dir
        self.out_dir = out_dir
        self.folder = None
        self.process = None

    def __enter__(self):
        if not os.access(os.path.join(self.game_dir, "orbivane"), os.X_OK):
            raise Failure("no built game at %s" % os.path.join(self.game_dir, "orbivane"))
        self.folder = tempfile.mkdtemp(prefix="orbivane-display-")
        for entry in os.listdir(self.game_dir):
            if entry not in self.OWN_FILES:
                os.symlink(os.path.join(self.game_dir, entry), os.path.join(self.folder, entry))
        # No sound card here: OpenAL Soft writes its output to a file instead.
        with open(os.path.join(self.folder, "alsoft.conf"), "w") as f:
            f.write("drivers=wave\n[wave]\nfile=%s\n" % os.path.join(self.folder, "sound.wav"))
        return self

    def __exit__(self, *exc):
        if self.process is not None:
            stop(self.process)
            self.process = None
        settings = self.path("settings.xml")
        if os.path.exists(settings):
            shutil.copy(settings, os.path.join(self.out_dir, "settings.xml"))
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.folder, name)

    def has(self, name):
        return os.path.exists(self.path(name))

    def write_settings(self, renderer, width=640, height=480, windowed="false"):
        write_settings_file(self.folder, renderer, width, height, windowed)

    def start(self, args, display, program=None):
        """Starts the game (or another program, in the game's folder) on the display."""
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
            env.pop(name, None)
        if display is not None:
            env["DISPLAY"] = display
        env["ALSOFT_CONF"] = self.path("alsoft.conf")
        self.stdout = open(os.path.join(self.out_dir, "stdout.txt"), "wb")
        self.stderr = open(os.path.join(self.out_dir, "stderr.txt"), "wb")
        self.process = subprocess.Popen(
            [program or self.path("orbivane")] + list(args), cwd=self.folder, env=env, stdin=subprocess.DEVNULL,
            stdout=self.stdout, stderr=self.stderr, preexec_fn=die_with_parent)
        return self.process

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait(self, what):
        try:
            code = self.process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            stop(self.process)
            raise Failure("the game did not end within %.0f s after %s" % (EXIT_TIMEOUT, what))
        self.stdout.close()
        self.stderr.close()
        return code

    def error_text(self):
        if not self.stderr.closed:
            self.stderr.flush()
        with open(os.path.join(self.out_dir, "stderr.txt"), errors="replace") as f:
            return f.read()

    def settings(self):
        if not self.has("settings.xml"):
            raise Failure("settings.xml was not written")
        try:
            root = ElementTree.parse(self.path("settings.xml")).getroot()
        except ElementTree.ParseError as error:
            raise Failure("settings.xml does not parse: %s" % error)
        resolution = root.find("resolution")
        display = root.find("display")
        if resolution is None or display is None:
            raise Failure("settings.xml lacks resolution or display")
        return {
            "width": resolution.get("width"),
            "height": resolution.get("height"),
            "windowed": resolution.get("windowed"),
            "render": display.get("render"),
        }

    def expect_settings(self, **wanted):
        found = self.settings()
        wrong = ["%s=%r (wanted %r)" % (k, found.get(k), v) for k, v in wanted.items() if found.get(k) != v]
        if wrong:
            raise Failure("settings.xml afterwards: " + ", ".join(wrong))


def wait_for_window(display, game):
    def probe():
        if not game.running():
            raise Failure("the game ended (exit code %s) before its window appeared; stderr: %s"
                          % (game.process.returncode, game.error_text().strip() or "(empty)"))
        return display.game_window()

    return poll_until("the game's window", WINDOW_TIMEOUT, probe)


def check_caption(display, window, renderer):
    caption = display.caption_of(window)
    match = CAPTION.match(caption or "")
    if not match:
        raise Failure("caption %r does not read \"Orbivane [driver] fps: number\"" % caption)
    prefix = DRIVER_PREFIX[renderer]
    if not match.group("driver").startswith(prefix):
        raise Failure("caption %r names driver %r; renderer %r should give %s..."
                      % (caption, match.group("driver"), renderer, prefix))
    log("caption: %s" % caption)


def close_and_expect_exit(display, window, game):
    """Closes the game's window as a window manager would; the game must end with exit code 0."""
    display.request_close(window)
    code = game.wait("the close request")
    if code != 0:
        raise Failure("exit code %d after the close request" % code)


def skip_unless_built(game, paths, detail=""):
    """Skips where the game's folder lacks a picture that the screens are checked against."""
    missing = [path for path in paths if not game.has(path)]
    if missing:
        raise Skip("the game's pictures are not built (%s)%s" % (", ".join(missing), detail))
