"""Where the game draws things, as the game itself says: its layout, its
field and its camera for a window size, from the test-only program
orbivane-geometry (tests/support/geometry.cpp), which links the game's own
layout and camera code. Nothing here keeps a copy of them."""

import json
import os
import subprocess

from support.cases import Failure

_program = None
_asked = {}


def use_build(build_dir):
    """The build whose orbivane-geometry answers (ORBIVANE_GEOMETRY, when set, names the program itself)."""
    global _program
    _program = os.environ.get("ORBIVANE_GEOMETRY") or os.path.join(build_dir, "tests", "support",
                                                                     "orbivane-geometry")


def places(w, h):
    """The program's answer for a window of w x h pixels: layout, field and camera."""
    if (w, h) not in _asked:
        if _program is None:
            raise Failure("no build to ask for the game's geometry (geometry.use_build was not called)")
        try:
            result = subprocess.run([_program, str(w), str(h)], capture_output=True, text=True, timeout=60)
        except OSError as error:
            raise Failure("%s cannot run: %s" % (_program, error))
        if result.returncode != 0:
            raise Failure("%s %d %d failed: %s" % (_program, w, h, result.stderr.strip()))
        _asked[(w, h)] = json.loads(result.stdout)
    return _asked[(w, h)]


def layout(w, h):
    """Each screen picture's place as (left, top, right, bottom, centred in it); right and
    bottom are None where the picture is drawn from its corner at its own size."""
    at = places(w, h)["layout"]

    def corner(name):
        return (at[name][0], at[name][1], None, None, False)

    def button(name):
        return tuple(at[name]) + (True,)

    return {
        "title": corner("title"),
        "new game": button("newGameButton"),
        "controls button": button("controlsButton"),
        "quit": button("quitButton"),
        "controls": corner("controls"),
        "game over": corner("gameOver"),
        "paused": corner("paused"),
    }


def scale(w, h):
    """The interface's scale at a window of w x h pixels."""
    return places(w, h)["scale"]


def font_file(w, h):
    """The font sheet the game draws its text with at a window of w x h pixels."""
    return places(w, h)["font"]


def picture_file(path, w, h):
    """The file of the screen picture `path` (as at 800 x 600) that the game draws at a window of w x h pixels."""
    return places(w, h)["pictures"].get(path, path)


def box(name, w, h):
    """One of the layout's text boxes (scoreText, livesText, namePrompt) as (left, top, right, bottom)."""
    return tuple(places(w, h)["layout"][name])


def field(w, h):
    """The play field's bounds as (min x, max x, min y, max y)."""
    f = places(w, h)["field"]
    return f["minX"], f["maxX"], f["minY"], f["maxY"]


def _transform(m, x, y, z):
    # The engine's matrices are laid out for row vectors: the translation in 12..14.
    return (x * m[0] + y * m[4] + z * m[8] + m[12],
            x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14],
            x * m[3] + y * m[7] + z * m[11] + m[15])


def project(x, y, z, w, h):
    """Window pixel of a world point, seen through the game's camera in a window of w x h."""
    camera = places(w, h)["camera"]
    vx, vy, vz, _ = _transform(camera["view"], x, y, z)
    cx, cy, _, cw = _transform(camera["projection"], vx, vy, vz)
    return ((cx / cw + 1.0) * w / 2.0, (1.0 - cy / cw) * h / 2.0)


def field_point_under(px, py, w, h):
    """Where the mouse steering puts the ship for a pointer at window pixel (px, py)."""
    min_x, max_x, min_y, max_y = field(w, h)
    x = min(max(px / w * (max_x - min_x) - max_x, min_x), max_x)
    y = min(max(max_y + py / h * (min_y - max_y), min_y), max_y)
    return x, y
