#!/usr/bin/python3
"""The game as players get it: installed into a prefix, started through its
launcher, packaged as a .deb, and the package installed and removed again.

Cases (exit codes: 0 passed, 1 failed, 77 skipped):
  cli              --version and --help of the built programs
  launcher         cmake --install into a temporary prefix; the installed
                   launcher with HOME and XDG_DATA_HOME in temporary folders,
                   without a display and under a virtual one
  package          cpack -G DEB: file list, computed dependencies, lintian
  package-install  as root, where the package is not installed yet: apt-get
                   installs the .deb, the game starts from its menu entry,
                   and the package is removed again
"""

import argparse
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
from support.game import SETTINGS_TEMPLATE  # noqa: E402
from support.play import MENU_PICTURES, menu_layout  # noqa: E402
from support.screenshots import picture_match, read_picture, write_png  # noqa: E402


APP_ID = "org.orbivane.Orbivane"
OWN_FILES = ("settings.xml", "highscores.xml", "debug.irr")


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
        old = '<settings><resolution width="640" height="480" windowed="true"/></settings>\n'
        with open(os.path.join(folder, "settings.xml"), "w") as f:
            f.write(old)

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


def files_named(roots, names):
    hits = []
    for root in roots:
        for folder, _, files in os.walk(root):
            hits += [os.path.join(folder, f) for f in files if f in names]
    return sorted(hits)


def desktop_exec(desktop_file):
    with open(desktop_file) as f:
        for line in f:
            if line.startswith("Exec="):
                return line[len("Exec="):].split()
    raise Failure("%s has no Exec line" % desktop_file)


class Player:
    """A player's environment: own HOME, own XDG_DATA_HOME (or none), no sound card."""

    def __init__(self, base, name, xdg=True):
        self.home = os.path.join(base, name, "home")
        self.xdg = os.path.join(base, name, "data") if xdg else None
        os.makedirs(self.home)
        self.sound = os.path.join(base, name, "alsoft.conf")
        with open(self.sound, "w") as f:
            f.write("drivers=wave\n[wave]\nfile=%s\n" % os.path.join(base, name, "sound.wav"))
        self.cwd = os.path.join(base, name, "cwd")
        os.makedirs(self.cwd)

    @property
    def folder(self):
        return os.path.join(self.xdg or os.path.join(self.home, ".local", "share"), "orbivane")

    def env(self, display=None, path_prefix=None, xdg=None):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_DATA_HOME")}
        env["HOME"] = self.home
        if xdg is not None:
            env["XDG_DATA_HOME"] = xdg
        elif self.xdg:
            env["XDG_DATA_HOME"] = self.xdg
        env["ALSOFT_CONF"] = self.sound
        if display:
            env["DISPLAY"] = display
        if path_prefix:
            env["PATH"] = path_prefix + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        return env

    def store_settings(self, width, height):
        with open(os.path.join(self.folder, "settings.xml"), "w") as f:
            f.write(SETTINGS_TEMPLATE.format(renderer="opengl", width=width, height=height, windowed="true"))

    def settings(self):
        path = os.path.join(self.folder, "settings.xml")
        if not os.path.isfile(path) or os.path.islink(path):
            raise Failure("no settings.xml of its own in %s" % self.folder)
        resolution = ElementTree.parse(path).getroot().find("resolution")
        return resolution.get("width"), resolution.get("height")


def check_manual_pages(root, prefix):
    """The installed manual pages name the data folder where it was installed, root/prefix/share/orbivane."""
    data = os.path.join(prefix, "share", "orbivane")
    for page in ("man6/orbivane.6.gz", "man1/orbivane-archetypes.1.gz"):
        with gzip.open(os.path.join(root + prefix, "share", "man", page), "rt") as f:
            text = f.read()
        named = sorted(set(re.findall(r"(?<!\S)(/\S*/share/orbivane)\b", text)))
        if named != [data]:
            raise Failure("the installed %s names %s, wanted %s" % (page, named or "no data folder", data))


def check_player_folder(player, data, own=()):
    """The player's folder links every installed data entry but the player's own entries, and
    holds the game's own files, not links to shared data."""
    for entry in sorted(os.listdir(data)):
        link = os.path.join(player.folder, entry)
        if entry in own:
            continue
        if not os.path.islink(link) or os.path.realpath(link) != os.path.realpath(os.path.join(data, entry)):
            raise Failure("%s does not link to the installed %s" % (link, entry))
    for name in os.listdir(player.folder):
        path = os.path.join(player.folder, name)
        if name in OWN_FILES and os.path.islink(path) and name not in own:
            raise Failure("%s is a link: the game's own writes must not go through to shared data" % path)


def start_without_display(command, player, size, **env_kw):
    """The game cannot open a window, but it has written its settings by then."""
    code, out, err = run(command + list(size), cwd=player.cwd, env=player.env(**env_kw))
    if code != 1:
        raise Failure("%s without a display: exit %d, wanted 1; stderr: %s" % (" ".join(command), code, err))
    if err.count("\n") != 1:
        raise Failure("%s without a display: wanted one line on stderr, got %r" % (" ".join(command), err))


def show_menu(command, player, data, out_dir, env_kw=None):
    """Starts the command under a virtual display and checks the menu on a screenshot."""
    pictures = {name: read_picture(os.path.join(data, name)) for name in MENU_PICTURES}
    with VirtualDisplay(out_dir) as display:
        stdout = open(os.path.join(out_dir, "stdout.txt"), "wb")
        stderr = open(os.path.join(out_dir, "stderr.txt"), "wb")
        process = subprocess.Popen(command + ["800", "600", "w"], cwd=player.cwd,
                                   env=player.env(display=display.name, **(env_kw or {})),
                                   stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                   preexec_fn=die_with_parent)
        try:
            def window():
                if process.poll() is not None:
                    with open(os.path.join(out_dir, "stderr.txt"), errors="replace") as f:
                        raise Failure("the game ended (exit %s) before its window appeared: %s"
                                      % (process.returncode, f.read().strip()))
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
            display.request_close(game_window)
            code = process.wait(timeout=EXIT_TIMEOUT)
            if code != 0:
                raise Failure("exit code %d after the close request" % code)
        finally:
            stop(process)
            stdout.close()
            stderr.close()


def case_launcher(build, out_dir):
    base = tempfile.mkdtemp(prefix="orbivane-install-")
    try:
        prefix = os.path.join(base, "prefix")
        must(["cmake", "--install", build, "--prefix", prefix], "cmake --install")
        data = os.path.join(prefix, "share", "orbivane")
        launcher = os.path.join(prefix, "bin", "orbivane")
        for path in (launcher, os.path.join(prefix, "bin", "orbivane-archetypes"),
                     os.path.join(data, "gui", "title1.png"), os.path.join(data, "archetypes.xml"),
                     os.path.join(prefix, "share", "applications", APP_ID + ".desktop")):
            if not os.path.exists(path):
                raise Failure("not installed: %s" % os.path.relpath(path, prefix))
        installed = snapshot(prefix)
        check_manual_pages("", prefix)

        # The launcher leaves options to the game, before it makes any folder.
        asker = Player(base, "asker")
        for args, wanted_code in ((["--version"], 0), (["--help"], 0), (["800", "600", "-h"], 0),
                                  (["--versoin"], 2)):
            code, out, err = run([launcher] + args, cwd=asker.cwd, env=asker.env())
            answered = out.startswith(("orbivane ", "usage: orbivane")) and not err if wanted_code == 0 \
                else err.startswith("orbivane: unknown option: --versoin\nusage: orbivane") and not out
            if code != wanted_code or not answered:
                raise Failure("installed orbivane %s: exit %d, %r, stderr %r" % (" ".join(args), code, out, err))
        if os.path.exists(asker.folder) or os.listdir(asker.cwd):
            raise Failure("an option made a folder or wrote a file")

        # Two players keep their own settings; without XDG_DATA_HOME (or with a
        # relative one, which does not count) the folder is under HOME.
        first = Player(base, "first")
        second = Player(base, "second", xdg=False)
        start_without_display([launcher], first, ("640", "480", "w"))
        # The second player's own links: their music in place of the game's, and
        # high scores on a disk that is not mounted now. Both stay as they are.
        os.makedirs(second.folder)
        music = os.path.join(base, "own-music.ogg")
        with open(music, "wb") as f:
            f.write(b"OggS")
        own = {"Tamrik-Connected.ogg": music, "highscores.xml": "/nonexistent/disk/highscores.xml"}
        for name, target in own.items():
            os.symlink(target, os.path.join(second.folder, name))
        second.store_settings(700, 500)
        start_without_display([launcher], second, (), xdg="relative/data")
        if os.path.exists(os.path.join(second.cwd, "relative")):
            raise Failure("a relative XDG_DATA_HOME was used")
        for name, target in own.items():
            path = os.path.join(second.folder, name)
            if not os.path.islink(path) or os.readlink(path) != target:
                raise Failure("the player's own link %s was replaced or removed" % path)
        # The first has the command line's size (written before the window failed), the
        # second what it held.
        for player, wanted, kept in ((first, ("640", "480"), ()), (second, ("700", "500"), tuple(own))):
            if player.settings() != wanted:
                raise Failure("%s has settings %s, wanted %s" % (player.folder, player.settings(), wanted))
            check_player_folder(player, data, kept)
        log("two players, two folders: %s and %s" % (first.folder, second.folder))

        # The menu entry's command, found on the PATH, draws the menu.
        command = desktop_exec(os.path.join(prefix, "share", "applications", APP_ID + ".desktop"))
        first.store_settings(640, 480)
        show_menu(command, first, data, out_dir, {"path_prefix": os.path.join(prefix, "bin")})
        if first.settings() != ("800", "600"):
            raise Failure("settings.xml not rewritten in %s" % first.folder)
        everywhere = files_named([base], {"settings.xml"})
        wanted = sorted(os.path.join(p.folder, "settings.xml") for p in (first, second))
        if everywhere != wanted:
            raise Failure("settings.xml files: %s, wanted only %s" % (everywhere, wanted))
        changed = sorted(k for k in set(installed) | set(snapshot(prefix))
                         if installed.get(k) != snapshot(prefix).get(k))
        if changed:
            raise Failure("the installed tree was written: %s" % ", ".join(changed[:10]))
        log("settings.xml only in the players' folders; installed tree unchanged")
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
        for line in paragraph.splitlines():
            if line.startswith(" "):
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


def case_package(build, out_dir, assets):
    deb_dir = os.path.join(out_dir, "deb")
    shutil.rmtree(deb_dir, ignore_errors=True)
    os.makedirs(deb_dir)
    must(["cpack", "-G", "DEB", "-B", deb_dir, "--config", os.path.join(build, "CPackConfig.cmake")], "cpack")
    deb = deb_in(deb_dir)
    log("package: %s" % deb)

    listing = must(["dpkg-deb", "-c", deb], "dpkg-deb -c")
    files = set()
    for line in listing.splitlines():
        path = line.split(None, 5)[5].split(" -> ")[0]
        files.add(path.rstrip("/").lstrip("."))
    wanted = {"/usr/bin/orbivane", "/usr/bin/orbivane-archetypes", "/usr/libexec/orbivane/orbivane",
              "/usr/share/orbivane/archetypes.xml", "/usr/share/applications/%s.desktop" % APP_ID,
              "/usr/share/metainfo/%s.metainfo.xml" % APP_ID, "/usr/share/man/man6/orbivane.6.gz",
              "/usr/share/man/man1/orbivane-archetypes.1.gz", "/usr/share/doc/orbivane/copyright",
              "/usr/share/doc/orbivane/changelog.gz"}
    wanted |= {"/usr/share/orbivane/" + a for a in assets}
    wanted |= {"/usr/share/icons/hicolor/%dx%d/apps/orbivane.png" % (s, s) for s in (48, 64, 128, 256)}
    missing = sorted(wanted - files)
    if missing:
        raise Failure("the package lacks %s" % ", ".join(missing))
    outside = sorted(f for f in files if f and not f.startswith("/usr"))
    strays = sorted(f for f in files if os.path.basename(f) in OWN_FILES)
    if outside or strays:
        raise Failure("the package holds files it must not: %s" % ", ".join(outside + strays))
    log("file list: %d entries, every program, asset, icon, page and document there" % len(files))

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
    log("manual pages name /usr/share/orbivane")
    check_licence(deb, unpacked)
    log("zlib licence in the copyright and metainfo files; maintainer %s"
        % must(["dpkg-deb", "-f", deb, "Maintainer"], "dpkg-deb -f").strip())

    code, out, err = run(["lintian", "--no-tag-display-limit", deb])
    errors = [line for line in out.splitlines() if line.startswith("E:")]
    log("lintian: %s" % ("; ".join(out.strip().splitlines()) or "nothing to say"))
    if errors or code not in (0,):
        raise Failure("lintian (exit %d): %s" % (code, "; ".join(errors) or err.strip()))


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
        for path in ("/usr/bin/orbivane", "/usr/share/orbivane/gui/title1.png"):
            if not os.path.exists(path):
                raise Failure("%s is missing after the install" % path)
        base = tempfile.mkdtemp(prefix="orbivane-package-")
        try:
            player = Player(base, "player", xdg=False)
            command = desktop_exec("/usr/share/applications/%s.desktop" % APP_ID)
            show_menu(command, player, "/usr/share/orbivane", out_dir)
            player.settings()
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
    left = [p for p in ("/usr/bin/orbivane", "/usr/games/orbivane", "/usr/libexec/orbivane",
                        "/usr/share/orbivane", "/usr/share/doc/orbivane") if os.path.lexists(p)]
    if left:
        raise Failure("left behind after the removal: %s" % ", ".join(left))
    log("removed again; the installed packages are as before")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="the build folder")
    parser.add_argument("--out", required=True, help="folder for packages, screenshots and logs")
    sub = parser.add_subparsers(dest="case", required=True)
    cli = sub.add_parser("cli")
    cli.add_argument("--version", required=True)
    cli.add_argument("--readme", required=True)
    sub.add_parser("launcher")
    package = sub.add_parser("package")
    package.add_argument("--assets", required=True, help="the game's data files, comma-separated")
    sub.add_parser("package-install")
    args = parser.parse_args()
    if args.build:
        # The installed game's menu is checked against the built game's layout.
        geometry.use_build(args.build)

    os.makedirs(args.out, exist_ok=True)
    try:
        if args.case == "cli":
            case_cli(args.build, args.version, args.readme)
        elif args.case == "launcher":
            case_launcher(args.build, args.out)
        elif args.case == "package":
            case_package(args.build, args.out, args.assets.split(","))
        else:
            case_package_install(args.out)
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
