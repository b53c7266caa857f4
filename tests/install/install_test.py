#!/usr/bin/python3
"""The game as players get it: installed into a prefix, started through its
launcher, packaged as a .deb, and the package installed and removed again.

Cases (exit codes: 0 passed, 1 failed, 77 skipped):
  cli              --version and --help of the built programs
  prefixes         cmake --install into two prefixes, the first removed, the second
                   moved: the game finds its data each time, from its own place
  home-local       the prefix ~/.local, whose data folder is the earlier player folder
  earlier-layout   a player folder of the earlier launcher: moved once, its links gone
  layout NAME      cmake --install with DESTDIR into one of the layouts distributions use
  package          scripts/package.sh: file list, dependencies, texts, AppStream, lintian
  reproducible     two clones at different paths build the same .deb, byte for byte
  package-install  as root, where the package is not installed yet: apt-get
                   installs the .deb, the game starts from its menu entry,
                   and the package is removed again
"""

import argparse
import hashlib
import fcntl
import gzip
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # the support package
from support import geometry  # noqa: E402
from support.cases import (EXIT_TIMEOUT, SCREEN_TIMEOUT, SKIP, WINDOW_TIMEOUT, Failure, Skip,  # noqa: E402
                           die_with_parent, log, poll_until, stop)
from support.display import VirtualDisplay  # noqa: E402
from support.play import MENU_PICTURES, menu_layout  # noqa: E402
from support.screenshots import picture_match, read_picture, write_png  # noqa: E402
from support.settings_file import write_settings_file  # noqa: E402
from support.table import table_file  # noqa: E402


APP_ID = "org.orbivane.Orbivane"
OWN_FILES = ("settings.xml", "highscores.xml", "highscores.xml.lock", "debug.irr")


def run(cmd, **kw):
    result = subprocess.run(cmd, capture_output=True, text=True, stdin=subprocess.DEVNULL, **kw)
    return result.returncode, result.stdout, result.stderr


def must(cmd, what, **kw):
    code, out, err = run(cmd, **kw)
    if code != 0:
        raise Failure("%s failed (exit %d): %s" % (what, code, (err or out).strip()[-2000:]))
    return out


# --- the command line ------------------------------------------------------------------


def readme_command_line(readme):
    """The usage line that the README's "Command line" section shows."""
    with open(readme) as f:
        text = f.read()
    section = text.split("## Command line", 1)
    if len(section) != 2:
        raise Failure("the README has no \"Command line\" section")
    for line in section[1].splitlines():
        if line.startswith("    orbivane"):
            return line.strip()
    raise Failure("the README's \"Command line\" section shows no command")


def case_cli(build, version, readme):
    """Options answered or refused before anything is read or written, wherever they stand."""
    game = os.path.join(build, "game", "orbivane")
    tool = os.path.join(build, "game", "orbivane-archetypes")
    usage = readme_command_line(readme)
    version_line = "orbivane %s\n" % version
    # (program, arguments, exit code, what standard output holds, standard error's first line);
    # a version must be the whole output, the usage a part of it; a refusal adds the usage.
    cases = [
        (game, ["--version"], 0, version_line, ""),
        (tool, ["--version"], 0, "orbivane-archetypes %s\n" % version, ""),
        (game, ["--help"], 0, usage, ""),
        (tool, ["--help"], 0, "orbivane-archetypes FILE", ""),
        # These started the game and rewrote settings.xml.
        (game, ["-h"], 0, usage, ""),
        (game, ["--help", "--version"], 0, usage, ""),
        (game, ["--version", "--help"], 0, version_line, ""),
        (game, ["--help", "x"], 0, usage, ""),
        (game, ["800", "600", "w", "--version"], 0, version_line, ""),
        (game, ["--versoin"], 2, "", "orbivane: unknown option: --versoin"),
        (game, ["800", "-x", "w"], 2, "", "orbivane: unknown option: -x"),
        (game, ["-help"], 2, "", "orbivane: unknown option: -help"),
        (game, ["--windowed", "--renderer", "vulkan"], 2, "",
         "orbivane: unknown renderer: vulkan (opengl, software or software2)"),
        (game, ["800", "600", "--renderer"], 2, "",
         "orbivane: --renderer needs a name: opengl, software or software2"),
        (game, ["--renderer", "software", "--fullscreen", "--help"], 0, usage, ""),
    ]
    for program, args, wanted_code, wanted_out, wanted_err in cases:
        folder = tempfile.mkdtemp(prefix="orbivane-cli-")
        try:
            # No display either: the answer needs no window.
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            code, out, err = run([program] + args, cwd=folder, env=env)
            name = "%s %s" % (os.path.basename(program), " ".join(args))
            if code != wanted_code:
                raise Failure("%s: exit %d, wanted %d; stderr %r" % (name, code, wanted_code, err))
            if wanted_out in ("", version_line) or wanted_out.endswith("%s\n" % version):
                if out != wanted_out:
                    raise Failure("%s printed %r, wanted %r" % (name, out, wanted_out))
            elif wanted_out not in out:
                raise Failure("%s printed %r, wanted %r in it" % (name, out, wanted_out))
            if not wanted_err and err:
                raise Failure("%s: stderr %r, wanted none" % (name, err))
            if wanted_err and (err.splitlines()[:1] != [wanted_err] or usage not in err):
                raise Failure("%s: stderr %r, wanted the line %r and the usage" % (name, err, wanted_err))
            if os.listdir(folder):
                raise Failure("%s wrote %s into its working directory" % (name, os.listdir(folder)))
            log("%s: exit %d, %s" % (name, code, (out or err).splitlines()[0]))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    # A negative number is a size, not an option: the game starts (and, with no
    # display, fails to open its window after writing settings.xml).
    folder = tempfile.mkdtemp(prefix="orbivane-cli-")
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        code, out, err = run([game, "-5", "600", "w"], cwd=folder, env=env)
        lines = err.splitlines()
        if code != 1 or not lines or "window size -5 x 600 is not usable" not in lines[0]:
            raise Failure("orbivane -5 600 w: exit %d, stderr %r; wanted the size's warning and exit 1" % (code, err))
        if "settings.xml" not in os.listdir(folder):
            raise Failure("orbivane -5 600 w wrote no settings.xml")
        log("orbivane -5 600 w: exit 1, %s" % lines[0])
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    # What writes killed half-way left behind: the start removes what is over a minute old.
    folder = tempfile.mkdtemp(prefix="orbivane-cli-")
    try:
        stale = [".settings.xml.AbC123", ".highscores.xml.x9Y8z7", ".debug.irr.QQQQQQ"]
        for name in stale + [".settings.xml.Fresh1"]:
            with open(os.path.join(folder, name), "w") as f:
                f.write("<settings")
        for name in stale:
            old = time.time() - 120
            os.utime(os.path.join(folder, name), (old, old))
        code, out, err = run([game, "800", "600", "w"], cwd=folder, env=env)
        left = sorted(os.listdir(folder))
        if code != 1 or left != [".settings.xml.Fresh1", "settings.xml"]:
            raise Failure("after a start without a display (exit %d): %s in the folder, wanted the fresh "
                          "temporary and settings.xml only" % (code, left))
        log("stale temporaries removed, the fresh one kept")
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    # A file size limit (ulimit -f 0) is a write error, not a kill by SIGXFSZ.
    folder = tempfile.mkdtemp(prefix="orbivane-cli-")
    try:
        old = write_settings_file(folder, "opengl", 640, 480, "true")

        def no_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

        code, out, err = run([game, "800", "600", "w"], cwd=folder, env=env, preexec_fn=no_file_size)
        lines = err.splitlines()
        if code != 1 or not lines or lines[0] != "orbivane: settings.xml: cannot write: File too large":
            raise Failure("under ulimit -f 0: exit %d, stderr %r; wanted the write's one line and exit 1"
                          % (code, err))
        with open(os.path.join(folder, "settings.xml")) as f:
            if f.read() != old:
                raise Failure("under ulimit -f 0 the old settings.xml was changed")
        if sorted(os.listdir(folder)) != ["settings.xml"]:
            raise Failure("under ulimit -f 0 the folder holds %s" % sorted(os.listdir(folder)))
        log("ulimit -f 0: exit 1, %s" % lines[0])
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# --- an installed tree -----------------------------------------------------------------


def snapshot(root):
    """Every entry under root with what a write would change."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            target = os.readlink(path) if os.path.islink(path) else None
            found[os.path.relpath(path, root)] = (st.st_mode, st.st_size, st.st_mtime_ns, target)
    return found


def unchanged(root, before, what, besides=()):
    """Nothing under root changed, but for the folders named in besides (a player's own beside
    the install, as ~/.local/state is beside ~/.local/share)."""
    after = snapshot(root)
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k)
                     and not any(k == b or k.startswith(b + os.sep) for b in besides))
    if changed:
        raise Failure("%s was written: %s" % (what, ", ".join(changed[:10])))


def desktop_exec(desktop_file):
    with open(desktop_file) as f:
        for line in f:
            if line.startswith("Exec="):
                return line[len("Exec="):].split()
    raise Failure("%s has no Exec line" % desktop_file)


class Player:
    """A player's environment: own HOME, the XDG folders under it or (xdg=True) beside it,
    no sound card, and a working folder of its own."""

    def __init__(self, base, name, xdg=False):
        root = os.path.join(base, name)
        self.home = os.path.join(root, "home")
        os.makedirs(self.home)
        self.xdg = {"XDG_CONFIG_HOME": os.path.join(root, "config"), "XDG_STATE_HOME": os.path.join(root, "state"),
                    "XDG_DATA_HOME": os.path.join(root, "data")} if xdg else {}
        self.sound = os.path.join(root, "alsoft.conf")
        with open(self.sound, "w") as f:
            f.write("drivers=wave\n[wave]\nfile=%s\n" % os.path.join(root, "sound.wav"))
        self.cwd = os.path.join(root, "cwd")
        os.makedirs(self.cwd)

    def _folder(self, variable, under_home):
        return os.path.join(self.xdg.get(variable) or os.path.join(self.home, under_home), "orbivane")

    @property
    def config(self):
        return self._folder("XDG_CONFIG_HOME", ".config")

    @property
    def state(self):
        return self._folder("XDG_STATE_HOME", os.path.join(".local", "state"))

    @property
    def earlier(self):
        """The player folder of the earlier layout."""
        return self._folder("XDG_DATA_HOME", os.path.join(".local", "share"))

    def env(self, display=None, path_prefix=None):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "ORBIVANE_DATA_DIR")
               and not k.startswith("XDG_")}
        env.update(self.xdg)
        env["HOME"] = self.home
        env["ALSOFT_CONF"] = self.sound
        # As a player's shell has it on Debian (root's lacks /usr/games).
        path = env.get("PATH", "/usr/bin:/bin")
        if "/usr/games" not in path.split(os.pathsep):
            path += os.pathsep + "/usr/games"
        env["PATH"] = (path_prefix + os.pathsep + path) if path_prefix else path
        if display:
            env["DISPLAY"] = display
        return env

    def store_settings(self, width, height, folder=None):
        write_settings_file(folder or self.config, "software", width, height, "true")

    def store_scores(self, folder=None):
        folder = folder or self.state
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "highscores.xml"), "w") as f:
            f.write(table_file())

    def settings(self):
        path = os.path.join(self.config, "settings.xml")
        if not os.path.isfile(path) or os.path.islink(path):
            raise Failure("no settings.xml of its own in %s" % self.config)
        root = ElementTree.parse(path).getroot()
        return root.find("resolution").get("width"), root.find("resolution").get("height")

    def check_scores(self):
        path = os.path.join(self.state, "highscores.xml")
        if not os.path.isfile(path):
            raise Failure("no highscores.xml in %s" % self.state)
        with open(path) as f:
            if f.read() != table_file():
                raise Failure("%s is not the table the player had" % path)
        aside = [n for n in os.listdir(self.state) if ".bad" in n]
        if aside:
            raise Failure("the table was moved aside: %s" % aside)


def check_manual_pages(root, prefix, data_dir="share/orbivane"):
    """The installed manual pages name the data folder where it was installed."""
    data = os.path.join(prefix, data_dir)
    for page in ("man6/orbivane.6.gz", "man1/orbivane-archetypes.1.gz"):
        with gzip.open(os.path.join(root + prefix, "share", "man", page), "rt") as f:
            text = f.read()
        named = sorted(set(re.findall(r"(?<!\S)(/\S*/share/\S*orbivane)\b(?!\.)", text)))
        if named != [data]:
            raise Failure("the installed %s names %s, wanted %s" % (page, named or "no data folder", data))


def asset_lines(text):
    return [line for line in text.splitlines() if "asset file" in line or "data folder" in line]


def start_without_display(command, player, size=("640", "480", "w"), path_prefix=None):
    """The game cannot open a window, but it has chosen its folders and written its settings by then.
    Returns its standard error."""
    code, out, err = run(command + list(size), cwd=player.cwd, env=player.env(path_prefix=path_prefix))
    if code != 1:
        raise Failure("%s without a display: exit %d, wanted 1; stderr: %s" % (" ".join(command), code, err))
    if asset_lines(err):
        raise Failure("%s without a display: %s" % (" ".join(command), asset_lines(err)))
    return err


def check_window_identity(display, window, pid):
    """WM_CLASS, _NET_WM_PID and _NET_WM_ICON as taskbars read them."""
    import Xlib.X
    wm_class = window.get_wm_class()
    if wm_class != ("orbivane", "Orbivane"):
        raise Failure("WM_CLASS is %r, wanted ('orbivane', 'Orbivane')" % (wm_class,))
    prop = window.get_full_property(display.x.intern_atom("_NET_WM_PID"), Xlib.X.AnyPropertyType)
    if prop is None or list(prop.value) != [pid]:
        raise Failure("_NET_WM_PID is %r, wanted %d" % (prop and list(prop.value), pid))
    prop = window.get_full_property(display.x.intern_atom("_NET_WM_ICON"), Xlib.X.AnyPropertyType, 1 << 20)
    values = list(prop.value) if prop is not None else []
    sizes = []
    while len(values) >= 2:
        w, h = values[0], values[1]
        sizes.append((w, h))
        values = values[2 + w * h:]
    if sizes != [(48, 48), (64, 64), (128, 128)] or values:
        raise Failure("_NET_WM_ICON holds %s, wanted the 48, 64 and 128 pixel icons" % (sizes or "nothing"))


def show_menu(command, player, data, out_dir, env_kw=None):
    """Starts the command under a virtual display, checks the menu on a screenshot, the window's
    names and icon, and that every asset was found; then closes the window."""
    pictures = {name: read_picture(os.path.join(data, name)) for name in MENU_PICTURES}
    with VirtualDisplay(out_dir) as display:
        stdout = open(os.path.join(out_dir, "stdout.txt"), "wb")
        stderr = open(os.path.join(out_dir, "stderr.txt"), "wb")
        process = subprocess.Popen(command + ["800", "600", "w"], cwd=player.cwd,
                                   env=player.env(display=display.name, **(env_kw or {})),
                                   stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                   preexec_fn=die_with_parent)

        def errors():
            stderr.flush()
            with open(os.path.join(out_dir, "stderr.txt"), errors="replace") as f:
                return f.read()

        try:
            def window():
                if process.poll() is not None:
                    raise Failure("the game ended (exit %s) before its window appeared: %s"
                                  % (process.returncode, errors().strip()))
                return display.game_window()

            game_window = poll_until("the game's window", WINDOW_TIMEOUT, window)
            x, y, width, height = display.geometry(game_window)
            layout = menu_layout(width, height)
            result = {}

            def menu():
                if process.poll() is not None:
                    raise Failure("the game ended (exit %s) in the menu" % process.returncode)
                screen = display.grab_screen()
                for name, rect, centred in layout:
                    result[name] = picture_match(screen, (x, y), pictures[name], rect + (centred,))
                menu.last = screen
                return screen if all(s >= 0.9 for s, total in result.values() if total) else None

            menu.last = None
            shot = os.path.join(out_dir, "menu.png")
            try:
                poll_until("the menu on screen", SCREEN_TIMEOUT, menu, interval=0.5)
            finally:
                if menu.last is not None:
                    write_png(shot, *menu.last)
            log("menu drawn (%s): %s" % (shot, ", ".join(
                "%s %.0f%%" % (os.path.basename(n), 100 * s) for n, (s, _) in result.items())))
            check_window_identity(display, game_window, process.pid)
            display.request_close(game_window)
            code = process.wait(timeout=EXIT_TIMEOUT)
            if code != 0:
                raise Failure("exit code %d after the close request" % code)
            if asset_lines(errors()):
                raise Failure("not every asset was found: %s" % asset_lines(errors())[:5])
            return errors()
        finally:
            stop(process)
            stdout.close()
            stderr.close()


def install(build, prefix, destdir=None):
    env = dict(os.environ, DESTDIR=destdir) if destdir else None
    must(["cmake", "--install", build, "--prefix", prefix], "cmake --install", env=env)


def case_prefixes(build, out_dir):
    """Two prefixes, the first removed; then the second moved as a whole. The game finds its data
    from where its program lies each time, and the player's settings and scores stay theirs."""
    base = tempfile.mkdtemp(prefix="orbivane-install-")
    try:
        first, second = os.path.join(base, "first"), os.path.join(base, "second")
        install(build, first)
        install(build, second)
        check_manual_pages("", second)
        if os.path.exists(os.path.join(first, "libexec")) or not os.path.isfile(os.path.join(first, "bin", "orbivane")):
            raise Failure("the game is not installed as PREFIX/bin/orbivane")
        link = os.path.join(first, "games", "orbivane")
        if os.readlink(link) != "../bin/orbivane":
            raise Failure("games/orbivane links to %s, wanted ../bin/orbivane" % os.readlink(link))
        trees = {p: snapshot(p) for p in (first, second)}

        player = Player(base, "player")
        player.store_scores()
        start_without_display([os.path.join(first, "bin", "orbivane")], player, ("700", "500", "w"))
        if player.settings() != ("700", "500"):
            raise Failure("settings.xml holds %s after the start from the first prefix" % (player.settings(),))
        for prefix in (first, second):
            unchanged(prefix, trees[prefix], prefix)
        log("first prefix: settings in %s" % player.config)

        shutil.rmtree(first)
        player.store_settings(640, 480)
        show_menu([os.path.join(second, "bin", "orbivane")], player, os.path.join(second, "share", "orbivane"),
                  out_dir)
        unchanged(second, trees[second], second)
        if player.settings() != ("800", "600"):
            raise Failure("settings.xml holds %s, wanted the command line's 800 x 600" % (player.settings(),))
        player.check_scores()
        log("first prefix removed: the second draws its menu with every asset")

        moved = os.path.join(base, "moved")
        os.rename(second, moved)
        start_without_display([os.path.join(moved, "games", "orbivane")], player)
        player.check_scores()
        found = sorted(os.path.join(folder, "settings.xml") for folder, _, files in os.walk(base)
                       if "settings.xml" in files)
        if found != [os.path.join(player.config, "settings.xml")]:
            raise Failure("settings.xml files: %s" % found)
        log("the prefix moved as a whole still finds its data; one settings.xml, in %s" % player.config)
    finally:
        shutil.rmtree(base, ignore_errors=True)


def case_home_local(build, out_dir):
    """The prefix the README suggests: the data folder is ~/.local/share/orbivane, where the
    earlier layout kept the player's files. The game writes nothing there."""
    base = tempfile.mkdtemp(prefix="orbivane-install-")
    try:
        player = Player(base, "player")
        prefix = os.path.join(player.home, ".local")
        install(build, prefix)
        data = os.path.join(prefix, "share", "orbivane")
        if os.path.realpath(data) != os.path.realpath(player.earlier):
            raise Failure("the test's premise: %s is not the earlier player folder" % data)
        tree = snapshot(prefix)
        player.store_scores()
        start_without_display(["orbivane"], player, ("700", "500", "w"), os.path.join(prefix, "bin"))
        if player.settings() != ("700", "500"):
            raise Failure("settings.xml holds %s after the first start" % (player.settings(),))
        err = show_menu(["orbivane"], player, data, out_dir, {"path_prefix": os.path.join(prefix, "bin")})
        if "moved" in err:
            raise Failure("the data folder was taken for an earlier player folder: %s" % err)
        unchanged(prefix, tree, prefix, besides=("state",))
        if player.settings() != ("800", "600"):
            raise Failure("settings.xml holds %s" % (player.settings(),))
        player.check_scores()
        log("~/.local: the install tree unchanged, settings in %s, scores in %s" % (player.config, player.state))
    finally:
        shutil.rmtree(base, ignore_errors=True)


def case_earlier_layout(build, out_dir):
    """A player folder left by the earlier launcher: links to the data of a prefix (one removed
    since), the player's settings and scores, links and files of their own; and a working folder
    with a dangling link named as an asset."""
    base = tempfile.mkdtemp(prefix="orbivane-install-")
    try:
        prefix = os.path.join(base, "prefix")
        install(build, prefix)
        data = os.path.join(prefix, "share", "orbivane")
        tree = snapshot(prefix)
        for xdg in (False, True):
            player = Player(base, "xdg" if xdg else "home", xdg=xdg)
            os.makedirs(player.earlier)
            for entry in os.listdir(data):
                os.symlink(os.path.join(data, entry), os.path.join(player.earlier, entry))
            os.remove(os.path.join(player.earlier, "gui"))
            os.symlink("/usr/local/share/orbivane/gui", os.path.join(player.earlier, "gui"))
            music = os.path.join(base, "own-music.ogg")
            shutil.copy(os.path.join(data, "Tamrik-Connected.ogg"), music)
            os.remove(os.path.join(player.earlier, "Tamrik-Connected.ogg"))
            own = {"Tamrik-Connected.ogg": music, "disk.xml": "/media/disk/orbivane/disk.xml"}
            for name, target in own.items():
                os.symlink(target, os.path.join(player.earlier, name))
            with open(os.path.join(player.earlier, "notes.txt"), "w") as f:
                f.write("the player's own\n")
            player.store_settings(700, 500, player.earlier)
            player.store_scores(player.earlier)
            os.symlink("/nonexistent/share/orbivane/fontlucida.png", os.path.join(player.cwd, "fontlucida.png"))

            err = start_without_display([os.path.join(prefix, "bin", "orbivane")], player, ())
            moved = [line for line in err.splitlines() if "moved" in line]
            if len(moved) != 1 or player.config not in moved[0] or player.state not in moved[0]:
                raise Failure("wanted one line that names the new folders, got %r" % err)
            left = sorted(os.listdir(player.earlier))
            if left != sorted(list(own) + ["notes.txt"]):
                raise Failure("the earlier folder holds %s, wanted the player's own %s" % (left, sorted(own)))
            for name, target in own.items():
                if os.readlink(os.path.join(player.earlier, name)) != target:
                    raise Failure("the player's own link %s was changed" % name)
            if player.settings() != ("700", "500"):
                raise Failure("the earlier settings were not kept: %s" % (player.settings(),))
            player.check_scores()
            log("%s: %s" % ("XDG folders set" if xdg else "XDG folders unset", moved[0]))

            err = show_menu([os.path.join(prefix, "bin", "orbivane")], player, data, out_dir)
            if "moved" in err:
                raise Failure("moved again at the second start: %s" % err)
            player.check_scores()
        unchanged(prefix, tree, prefix)
        log("moved once; the launcher's links gone, the player's own kept; the dangling link passed over")
    finally:
        shutil.rmtree(base, ignore_errors=True)


LAYOUTS = {
    # name: (configure arguments, where the game, the tool, the data and the desktop entry go under /usr)
    "games-bindir": (["-DCMAKE_INSTALL_BINDIR=games"],
                     ("games/orbivane", "games/orbivane-archetypes", "share/orbivane")),
    "games-datadir": (["-DCMAKE_INSTALL_DATADIR=share/games"],
                      ("bin/orbivane", "bin/orbivane-archetypes", "share/games/orbivane")),
    "debian": (["-DORBIVANE_GAME_BINDIR=games"],
               ("games/orbivane", "bin/orbivane-archetypes", "share/orbivane")),
}


def build_layout(source, folder, arguments):
    must(["cmake", "-S", source, "-B", folder, "-DBUILD_TESTING=OFF", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
         + arguments, "configuring %s" % " ".join(arguments))
    must(["cmake", "--build", folder, "-j%s" % os.environ.get("ORBIVANE_JOBS", "4"), "--target", "orbivane",
          "orbivane-archetypes", "orbivane_docs"], "building %s" % " ".join(arguments))


def case_layout(source, out_dir, name):
    """cmake --install with DESTDIR into one layout: everything where it belongs, desktops' files
    under the data root, no link in the game's place; the installed game draws its menu."""
    arguments, (game, tool, data_dir) = LAYOUTS[name]
    folder = os.path.join(out_dir, "build")
    build_layout(source, folder, arguments)
    base = tempfile.mkdtemp(prefix="orbivane-layout-")
    try:
        root = os.path.join(base, "root")
        install(folder, "/usr", destdir=root)
        usr = os.path.join(root, "usr")
        for path in (game, tool):
            full = os.path.join(usr, path)
            if os.path.islink(full) or not os.path.isfile(full):
                raise Failure("usr/%s is not the program itself%s" % (
                    path, " but a link to %s" % os.readlink(full) if os.path.islink(full) else ""))
        wanted = [os.path.join(data_dir, "gui", "title1.png"), os.path.join(data_dir, "archetypes.xml"),
                  "share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
                  "share/icons/hicolor/48x48/apps/orbivane.png", "share/doc/orbivane/copyright",
                  "share/man/man6/orbivane.6.gz"]
        missing = [p for p in wanted if not os.path.isfile(os.path.join(usr, p))]
        if missing:
            raise Failure("not installed: %s" % ", ".join(missing))
        strays = [p for p in ("share/games/applications", "share/games/icons", "share/games/metainfo",
                              "share/games/doc", "libexec") if os.path.exists(os.path.join(usr, p))]
        if strays:
            raise Failure("installed where desktops never look: %s" % ", ".join(strays))
        check_manual_pages(root, "/usr", data_dir)
        tree = snapshot(root)

        player = Player(base, "player")
        player.store_scores()
        player.store_settings(640, 480)
        show_menu([os.path.join(usr, game)], player, os.path.join(usr, data_dir), out_dir)
        unchanged(root, tree, "the install tree")
        if player.settings() != ("800", "600"):
            raise Failure("settings.xml holds %s" % (player.settings(),))
        player.check_scores()
        log("%s: %s, %s, data in %s" % (" ".join(arguments), game, tool, data_dir))
    finally:
        shutil.rmtree(base, ignore_errors=True)


# --- the package -----------------------------------------------------------------------


def check_licence(deb, unpacked):
    """The zlib licence in the package's machine-readable copyright file, word for word as the
    source's LICENSE has it, and in the metainfo file; no made-up homepage or address."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(source, "LICENSE")) as f:
        licence = f.read().split("\n\n", 1)[1]  # without its copyright line
    with open(os.path.join(unpacked, "usr", "share", "doc", "orbivane", "copyright")) as f:
        paragraphs = [p for p in f.read().split("\n\n") if p.strip()]
    fields = []
    for paragraph in paragraphs:
        found = {}
        key = None  # the field a continuation line belongs to
        for line in paragraph.splitlines():
            if line.startswith(" "):
                if key is None:
                    raise Failure("the copyright file continues a field it never began: %r" % line)
                found[key] += "\n" + line[1:]
            else:
                key, _, value = line.partition(":")
                found[key] = value.strip()
        fields.append(found)
    if fields[0].get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        raise Failure("the copyright file is not in the machine-readable format: %r" % paragraphs[0][:80])
    if [f.get("License") for f in fields if "Files" in f] != ["Zlib"]:
        raise Failure("the copyright file's Files paragraphs name %s, wanted Zlib"
                      % [f.get("License") for f in fields if "Files" in f])
    texts = [f["License"].split("\n", 1)[1] for f in fields if "Files" not in f and "License" in f]
    normalise = lambda text: " ".join(text.replace("\n.\n", "\n\n").split())  # noqa: E731
    if [normalise(t) for t in texts] != [normalise(licence)]:
        raise Failure("the copyright file's Zlib text is not the LICENSE's")

    metainfo = ElementTree.parse(os.path.join(unpacked, "usr", "share", "metainfo", APP_ID + ".metainfo.xml"))
    if metainfo.findtext("project_license") != "Zlib":
        raise Failure("the metainfo file's project_license is %r" % metainfo.findtext("project_license"))
    invented = [e.text for e in metainfo.iter() if e.text and "orbivane.org" in e.text]
    control = must(["dpkg-deb", "-f", deb, "Homepage", "Maintainer"], "dpkg-deb -f")
    if "Homepage" in control or invented or "orbivane.org" in control:
        raise Failure("a made-up homepage or address: %s" % (invented or control.strip()))


def deb_in(folder):
    debs = sorted(f for f in os.listdir(folder) if f.startswith("orbivane_") and f.endswith(".deb"))
    if len(debs) != 1:
        raise Failure("wanted one orbivane_*.deb in %s, found %s" % (folder, debs))
    return os.path.join(folder, debs[0])


def needed_libraries(root):
    """The shared libraries that the package's ELF files load directly, as paths on this machine."""
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                continue
            with open(path, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    continue
            dynamic = must(["readelf", "-d", path], "readelf")
            resolved = dict(re.findall(r"^\s*(\S+) => (/\S+)", must(["ldd", path], "ldd"), re.M))
            for lib in re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic):
                if lib not in resolved:
                    raise Failure("%s needs %s, which this machine does not have" % (path, lib))
                found.setdefault(lib, resolved[lib])
    return found


def owner(path):
    """The package that ships a library; merged /usr registers it under one of two names."""
    for candidate in (path, os.path.realpath(path)):
        bare = re.sub(r"^/usr(?=/)", "", candidate)
        for name in (bare, "/usr" + bare):
            code, out, _ = run(["dpkg", "-S", name])
            if code == 0:
                return out.split(":", 1)[0].split(",")[0].strip()
    raise Failure("no package owns %s" % path)


def package_script(source, build_dir, arguments=(), env=None):
    """scripts/package.sh into a build folder of its own; the .deb it made."""
    shutil.rmtree(os.path.join(build_dir, "package"), ignore_errors=True)
    env = dict(env or os.environ, ORBIVANE_BUILD_DIR=build_dir,
               ORBIVANE_JOBS=os.environ.get("ORBIVANE_JOBS", "4"))
    must(["bash", os.path.join(source, "scripts", "package.sh")] + list(arguments), "scripts/package.sh", env=env)
    return deb_in(os.path.join(build_dir, "package"))


HARDENING_TAGS = ("hardening-no-bindnow", "hardening-no-fortify-functions", "hardening-no-relro",
                  "hardening-no-pie", "hardening-no-stackprotector")
# Texts a player reads about the game, none of which may say the rocks speed up.
FALLING_FASTER = re.compile(r"fall(s|ing)?\s+faster\s+and\s+faster", re.S)


def case_package(source, out_dir, assets):
    """The package as scripts/package.sh builds it: with dpkg-buildflags, the game in
    /usr/games, the screenshots' place given."""
    deb = package_script(source, os.path.join(out_dir, "build"),
                         ["-DORBIVANE_SCREENSHOTS_URL=https://example.org/orbivane/screenshots"])
    shutil.rmtree(os.path.join(out_dir, "deb"), ignore_errors=True)
    shutil.copytree(os.path.dirname(deb), os.path.join(out_dir, "deb"))
    deb = deb_in(os.path.join(out_dir, "deb"))
    log("package: %s, %d bytes, installed size %s KiB" % (
        deb, os.path.getsize(deb), must(["dpkg-deb", "-f", deb, "Installed-Size"], "dpkg-deb -f").strip()))

    listing = must(["dpkg-deb", "-c", deb], "dpkg-deb -c")
    files = {}
    for line in listing.splitlines():
        fields = line.split(None, 5)
        path = fields[5].split(" -> ")[0]
        files[path.rstrip("/").lstrip(".")] = fields[0]
    wanted = {"/usr/games/orbivane", "/usr/bin/orbivane-archetypes",
              "/usr/share/orbivane/archetypes.xml", "/usr/share/applications/%s.desktop" % APP_ID,
              "/usr/share/metainfo/%s.metainfo.xml" % APP_ID, "/usr/share/man/man6/orbivane.6.gz",
              "/usr/share/man/man1/orbivane-archetypes.1.gz", "/usr/share/doc/orbivane/copyright",
              "/usr/share/doc/orbivane/changelog.gz", "/usr/share/lintian/overrides/orbivane"}
    wanted |= {"/usr/share/orbivane/" + a for a in assets}
    wanted |= {"/usr/share/icons/hicolor/%dx%d/apps/orbivane.png" % (s, s) for s in (48, 64, 128, 256)}
    missing = sorted(wanted - set(files))
    if missing:
        raise Failure("the package lacks %s" % ", ".join(missing))
    outside = sorted(f for f in files if f and not f.startswith("/usr"))
    strays = sorted(f for f in files if os.path.basename(f) in OWN_FILES or f.startswith("/usr/libexec")
                    or f in ("/usr/bin/orbivane", "/usr/games/orbivane-archetypes"))
    links = sorted(f for f in ("/usr/games/orbivane", "/usr/bin/orbivane-archetypes") if files[f].startswith("l"))
    if outside or strays or links:
        raise Failure("the package holds files it must not: %s" % ", ".join(outside + strays + links))
    log("file list: %d entries, the game in /usr/games, the tool in /usr/bin" % len(files))

    depends = must(["dpkg-deb", "-f", deb, "Depends"], "dpkg-deb -f").strip()
    named = {d.strip().split()[0] for d in depends.split(",") if d.strip()}
    unpacked = os.path.join(out_dir, "unpacked")
    shutil.rmtree(unpacked, ignore_errors=True)
    must(["dpkg-deb", "-x", deb, unpacked], "dpkg-deb -x")
    libraries = needed_libraries(unpacked)
    unnamed = sorted("%s (%s)" % (lib, owner(path)) for lib, path in libraries.items() if owner(path) not in named)
    if not libraries or unnamed:
        raise Failure("Depends: %s does not name the packages of %s" % (depends, ", ".join(unnamed) or "any library"))
    log("Depends: %s" % depends)
    check_manual_pages(unpacked, "/usr")
    check_licence(deb, unpacked)
    log("zlib licence in the copyright and metainfo files; maintainer %s"
        % must(["dpkg-deb", "-f", deb, "Maintainer"], "dpkg-deb -f").strip())

    # The five texts about the game; the metainfo file clean to the pedantic validator, with
    # its screenshots, the gamepad and a release noted.
    with gzip.open(os.path.join(unpacked, "usr", "share", "man", "man6", "orbivane.6.gz"), "rt") as f:
        page = f.read()
    metainfo_path = os.path.join(unpacked, "usr", "share", "metainfo", APP_ID + ".metainfo.xml")
    with open(metainfo_path) as f:
        metainfo = f.read()
    with open(os.path.join(unpacked, "usr", "share", "applications", APP_ID + ".desktop")) as f:
        desktop = f.read()
    texts = {"the manual page": page, "the metainfo file": metainfo, "the desktop entry": desktop,
             "the package's description": must(["dpkg-deb", "-f", deb, "Description"], "dpkg-deb -f")}
    wrong = [name for name, text in texts.items() if FALLING_FASTER.search(text.replace("\n", " "))]
    if wrong:
        raise Failure("the rocks fall faster and faster in %s" % ", ".join(wrong))
    if "StartupWMClass=Orbivane\n" not in desktop:
        raise Failure("the desktop entry has no StartupWMClass=Orbivane")
    code, out, err = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo_path])
    flagged = [line for line in out.splitlines() if re.match(r"^[EWI]: ", line)]
    if code != 0 or flagged:
        raise Failure("appstreamcli validate --pedantic (exit %d): %s" % (code, "; ".join(flagged) or err))
    tree = ElementTree.fromstring(metainfo)
    shots = [i.text for i in tree.iter("image")]
    controls = sorted(c.text for c in tree.iter("control"))
    release = tree.find("releases/release")
    notes = [li.text for li in release.iter("li")] if release is not None else []
    if (len(shots) != 2 or "gamepad" not in controls or not tree.findtext("developer_name")
            or not notes or release.get("version") != must([os.path.join(unpacked, "usr", "games", "orbivane"),
                                                            "--version"], "orbivane --version").split()[1]):
        raise Failure("metainfo: screenshots %s, controls %s, developer %r, release %s"
                      % (shots, controls, tree.findtext("developer_name"), release and release.attrib))
    changelog = gzip.open(os.path.join(unpacked, "usr", "share", "doc", "orbivane", "changelog.gz"), "rt").read()
    if any("  * %s" % note not in changelog for note in notes):
        raise Failure("the changelog's items are not the release's notes %s" % notes)
    log("texts true; metainfo valid (pedantic) with %d screenshots, %s, %d release notes" % (
        len(shots), ", ".join(controls), len(notes)))

    code, out, err = run(["lintian", "--tag-display-limit", "0", "-I", deb])
    tags = out.strip().splitlines()
    log("lintian: %s" % ("; ".join(tags) or "nothing to say"))
    bad = [line for line in tags if line.startswith(("E:", "W:")) or any(t in line for t in HARDENING_TAGS)]
    if bad or code != 0:
        raise Failure("lintian (exit %d): %s" % (code, "; ".join(bad) or err.strip()))


def case_reproducible(source, out_dir):
    """Two clones of the last commit at different paths, each packaged: the same bytes."""
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    debs = []
    for name in ("one", os.path.join("deeper", "second-clone")):
        clone = os.path.join(out_dir, name)
        must(["git", "clone", "--quiet", "--no-hardlinks", source, clone], "git clone")
        head = must(["git", "-C", source, "rev-parse", "HEAD"], "git rev-parse").strip()
        must(["git", "-C", clone, "checkout", "--quiet", head], "git checkout")
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        debs.append(package_script(clone, os.path.join(clone, "build-deb"), env=env))
    with open(debs[0], "rb") as a, open(debs[1], "rb") as b:
        first, second = a.read(), b.read()
    if first != second:
        differ = next(i for i in range(min(len(first), len(second))) if first[i] != second[i]) \
            if len(first) == len(second) else None
        raise Failure("the two packages differ (%d and %d bytes%s); compare %s and %s" % (
            len(first), len(second), ", first at byte %d" % differ if differ is not None else "", *debs))
    log("two clones, one package: %d bytes alike (%s)" % (len(first), hashlib.sha256(first).hexdigest()[:16]))
    shutil.rmtree(out_dir, ignore_errors=True)


def installed_packages():
    out = must(["dpkg-query", "-W", "-f", "${Package} ${Version} ${db:Status-Abbrev}\n"], "dpkg-query")
    return set(out.splitlines())


def case_package_install(out_dir):
    deb = deb_in(os.path.join(out_dir, "deb"))
    if os.geteuid() != 0:
        raise Skip("installing the package needs root; the package was built and checked")
    if not shutil.which("apt-get"):
        raise Skip("no apt-get here")

    # One package test at a time on this machine, whichever checkout runs it.
    lock = open("/run/lock/orbivane-package-test.lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    code, out, _ = run(["dpkg-query", "-W", "-f", "${db:Status-Abbrev}", "orbivane"])
    if code == 0 and out.startswith("i"):
        raise Skip("orbivane is installed on this machine already; it is left alone")

    before = installed_packages()
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    apt = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]
    added = set()
    try:
        must(apt + ["install", "--no-install-recommends", deb], "apt-get install ./%s" % os.path.basename(deb),
             env=env)
        added = {line.split()[0] for line in installed_packages() - before}
        log("installed: %s" % ", ".join(sorted(added)))
        if "orbivane" not in added:
            raise Failure("apt-get reported success but orbivane is not installed")
        for path in ("/usr/games/orbivane", "/usr/share/orbivane/gui/title1.png"):
            if not os.path.exists(path):
                raise Failure("%s is missing after the install" % path)
        base = tempfile.mkdtemp(prefix="orbivane-package-")
        try:
            player = Player(base, "player")
            player.store_scores()
            player.store_settings(640, 480)
            tree = snapshot("/usr/share/orbivane")
            command = desktop_exec("/usr/share/applications/%s.desktop" % APP_ID)
            show_menu(command, player, "/usr/share/orbivane", out_dir)
            if player.settings() != ("800", "600"):
                raise Failure("settings.xml holds %s" % (player.settings(),))
            player.check_scores()
            unchanged("/usr/share/orbivane", tree, "/usr/share/orbivane")
        finally:
            shutil.rmtree(base, ignore_errors=True)
    finally:
        # Whatever came with it goes with it; packages that others install
        # meanwhile are not ours to judge.
        added |= {line.split()[0] for line in installed_packages() - before
                  if line.split()[0] == "orbivane"}
        if added:
            must(apt + ["purge"] + sorted(added), "apt-get purge", env=env)
    after = installed_packages()
    gone = before - after
    still = {line.split()[0] for line in after} & added
    if gone or still:
        raise Failure("the machine's packages are not as before: %s"
                      % ", ".join(sorted(gone | still)))
    left = [p for p in ("/usr/bin/orbivane-archetypes", "/usr/games/orbivane",
                        "/usr/share/orbivane", "/usr/share/doc/orbivane") if os.path.lexists(p)]
    if left:
        raise Failure("left behind after the removal: %s" % ", ".join(left))
    log("removed again; the installed packages are as before")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="the build folder")
    parser.add_argument("--source", help="the source folder")
    parser.add_argument("--out", required=True, help="folder for packages, screenshots and logs")
    sub = parser.add_subparsers(dest="case", required=True)
    cli = sub.add_parser("cli")
    cli.add_argument("--version", required=True)
    cli.add_argument("--readme", required=True)
    for name in ("prefixes", "home-local", "earlier-layout", "reproducible", "package-install"):
        sub.add_parser(name)
    layout = sub.add_parser("layout")
    layout.add_argument("name", choices=sorted(LAYOUTS))
    package = sub.add_parser("package")
    package.add_argument("--assets", required=True, help="the game's data files, comma-separated")
    args = parser.parse_args()
    if args.build:
        # The installed game's menu is checked against the built game's layout.
        geometry.use_build(args.build)

    os.makedirs(args.out, exist_ok=True)
    cases = {
        "cli": lambda: case_cli(args.build, args.version, args.readme),
        "prefixes": lambda: case_prefixes(args.build, args.out),
        "home-local": lambda: case_home_local(args.build, args.out),
        "earlier-layout": lambda: case_earlier_layout(args.build, args.out),
        "layout": lambda: case_layout(args.source, args.out, getattr(args, "name", "")),
        "package": lambda: case_package(args.source, args.out, args.assets.split(",")),
        "reproducible": lambda: case_reproducible(args.source, args.out),
        "package-install": lambda: case_package_install(args.out),
    }
    try:
        cases[args.case]()
    except Skip as reason:
        log("SKIPPED: %s" % reason)
        return SKIP
    except Failure as failure:
        log("FAILED: %s (logs in %s)" % (failure, args.out))
        return 1
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
