#!/usr/bin/python3
"""Frame rates and start-up time of the game in a real window, on a virtual X display.

For each renderer, in turns: display_bench times the game's frames in the steady
state of a long game and writes down what it drew; display_floor draws the same
frames with the bare engine. Then the real game is started a few times and timed
from its start to its first drawn frame, which the window caption marks: the
game sets it right after presenting its first frame; the first of those starts
finds Mesa's shader cache empty, the others find it filled. Prints a table.

The display, the private game folder and the caption pattern come from the
window tests (tests/support).
"""

import argparse
import contextlib
import os
import platform
import re
import select
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))  # the support package
from support.cases import WINDOW_TIMEOUT, Failure, Skip, die_with_parent, log, stop  # noqa: E402
from support.display import VirtualDisplay  # noqa: E402
from support.game import CAPTION, GameCopy  # noqa: E402


RENDERERS = ["opengl", "software", "software2"]
# The game's frame rate against the floor's, per renderer.
FPS_TARGETS = {"opengl": 2.00, "software": 1.30, "software2": 1.15}
PICTURE_LIMIT = 0.02    # RMSE of the game's screenshot against the floor's, of full scale
START_TARGET_MS = 300.0
LATE_TARGET = 1.4       # a late game's frame against the 18 s one
LATE_FRAMES = 1500      # fewer, and the few large bodies passing by decide the late ratio
RUN_TIMEOUT = 900.0

FIELD = re.compile(r'(\w+)=("[^"]*"|\S+)')


def fields(line):
    return {k: v.strip('"') for k, v in FIELD.findall(line)}


def program_env(game, display):
    """A benchmark program's environment: its display, and the game folder's sound configuration."""
    return dict(os.environ, DISPLAY=display.name, ALSOFT_CONF=game.path("alsoft.conf"))


def run(command, game, display, what):
    env = program_env(game, display)
    result = subprocess.run(command, cwd=game.folder, env=env, capture_output=True, text=True, errors="replace",
                            timeout=RUN_TIMEOUT)
    if result.returncode != 0:
        raise Failure("%s failed (exit code %d): %s" % (what, result.returncode, result.stderr.strip()))
    return parse_figures(result.stdout, what)


def parse_figures(output, what):
    lines = [line for line in output.splitlines() if "fps=" in line]
    if not lines:
        raise Failure("%s printed no figures: %s" % (what, output.strip()))
    return fields(lines[-1])


def in_turns(game_command, floor_command, game, display, other, cores, timeout=RUN_TIMEOUT):
    """Runs the game and the floor at once, each on its own display and on its own of the two sets of
    `cores`, drawing their frames in turns: one frame of the game, one of the floor, and so on (the
    --turns descriptors). Returns the figures of both."""
    return all_in_turns([game_command, floor_command], game, [display, other], cores, timeout,
                        ("display_bench", "display_floor"))


def all_in_turns(commands, game, displays, cores, timeout=RUN_TIMEOUT, names=None):
    """Runs the programs at once, each on its own display and its own set of `cores`, drawing their
    frames in turns: one frame of the first, one of the second, and so on round the list (the --turns
    descriptors). `game` is the game folder they run in, or a list of one per program. Returns the
    figures of each."""
    names = names or [os.path.basename(c[0]) for c in commands]
    games = game if isinstance(game, list) else [game] * len(commands)
    processes, turns, dones = [], [], []
    try:
        for command, screen, mine, game in zip(commands, displays, cores, games):
            turn_read, turn_write = os.pipe()
            done_read, done_write = os.pipe()
            env = program_env(game, screen)

            def prepare(mine=mine):
                die_with_parent()
                os.sched_setaffinity(0, mine)

            processes.append(subprocess.Popen(
                command + ["--turns", "%d,%d" % (turn_read, done_write)], cwd=game.folder, env=env,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace",
                pass_fds=(turn_read, done_write), preexec_fn=prepare))
            os.close(turn_read)
            os.close(done_write)
            turns.append(turn_write)
            dones.append(done_read)
        running = [True] * len(commands)
        deadline = time.monotonic() + timeout
        while any(running):
            for i in range(len(commands)):
                if not running[i]:
                    continue
                try:
                    os.write(turns[i], b"x")
                except BrokenPipeError:
                    running[i] = False
                    continue
                ready = select.select([dones[i]], [], [], max(0.0, deadline - time.monotonic()))[0]
                if not ready:
                    raise Failure("no frame within %.0f s" % timeout)
                if not os.read(dones[i], 1):
                    running[i] = False
        outputs = [p.communicate(timeout=60) for p in processes]
    finally:
        for fd in turns + dones:
            os.close(fd)
        for p in processes:
            stop(p)
    figures = []
    for (out, err), p, what in zip(outputs, processes, names):
        if p.returncode != 0:
            raise Failure("%s failed (exit code %d): %s" % (what, p.returncode, err.strip()))
        figures.append(parse_figures(out, what))
    return figures


def picture_difference(first, second):
    """ImageMagick's root mean square difference of two pictures, as a share of full scale."""
    result = subprocess.run(["compare", "-metric", "RMSE", first, second, "null:"], capture_output=True,
                            text=True, errors="replace")
    # It prints "absolute (share)" and exits 1 when the pictures differ at all, 2 on an error.
    found = re.search(r"\(([-+0-9.eE]+)\)", result.stderr)
    if result.returncode > 1 or not found:
        raise Failure("compare %s %s: %s" % (first, second, result.stderr.strip()))
    return float(found.group(1))


def same_picture(bench_dir, game, display, renderer, out_dir, frames=10, ship_age=None, paced=False):
    """The game alone writes down what it drew and saves its last warm-up frame; the floor alone
    replays the record and saves the same frame. Returns the two pictures' difference."""
    schedule = game.path("schedule-%s.txt" % renderer)
    shots = [os.path.join(out_dir, "%s-%s.png" % (who, renderer)) for who in ("game", "floor")]
    age = (["--ship-age", str(ship_age)] if ship_age else []) + (["--paced"] if paced else [])
    run([os.path.join(bench_dir, "display_bench"), "--renderer", renderer, "--frames", str(frames),
         "--schedule", schedule, "--screenshot", shots[0]] + age, game, display, "display_bench (%s)" % renderer)
    run([os.path.join(bench_dir, "display_floor"), "--renderer", renderer, "--schedule", schedule,
         "--screenshot", shots[1]], game, display, "display_floor (%s)" % renderer)
    os.remove(schedule)
    return picture_difference(*shots)


def core_sides(renderer):
    """The cores of the two programs drawing in turns: two each on the software renderers, all on OpenGL."""
    cores = sorted(os.sched_getaffinity(0))
    if renderer == "opengl" or len(cores) < 2:
        return (cores, cores)
    if len(cores) < 4:
        return ([cores[-1]], [cores[-2]])
    return (cores[-2:], cores[-4:-2])


def core_sets(renderer, count):
    """The cores of `count` programs drawing in turns: two each on the software renderers (as far as
    they go), all on OpenGL."""
    cores = sorted(os.sched_getaffinity(0))
    if count == 2:
        return list(core_sides(renderer))
    if renderer == "opengl" or len(cores) < count:
        return [cores] * count
    each = min(2, len(cores) // count)
    return [cores[len(cores) - each * (i + 1):len(cores) - each * i] for i in range(count)]


def late_game(bench_dirs, games, display, renderer, frames, rounds, out_dir, late, size):
    """Rounds of the game at the display benchmark's ship age (18 s) and at `late` seconds, drawing
    their frames in turns, as the game and the floor do; with two builds (before, after) all four
    take their turns. Returns per build both sides' figures per round. The game's clock steps the
    display's period on both sides, as a player's paced game runs: the rock pace is that of the
    player's frames (the frames themselves are timed unpaced)."""
    commands, folders = [], []
    for bench_dir, game in zip(bench_dirs, games):
        folders += [game, game]
        bench = [os.path.join(bench_dir, "display_bench"), "--renderer", renderer, "--frames", str(frames),
                 "--paced", "--size", "%dx%d" % size]
        commands += [bench, bench + ["--ship-age", str(late)]]
    sets = core_sets(renderer, len(commands))
    runs = [[] for _ in commands]
    displays = [display]
    try:
        for i in range(1, len(commands)):
            other_dir = os.path.join(out_dir, "late-display-%d" % i)
            os.makedirs(other_dir, exist_ok=True)
            displays.append(VirtualDisplay(other_dir, screen=display.screen).__enter__())
        for r in range(rounds):
            # Cores of a shared machine differ: the programs move round them from round to round.
            shift = r % len(commands)
            figures = all_in_turns(commands, folders, displays, sets[shift:] + sets[:shift])
            for k, f in enumerate(figures):
                runs[k].append(f)
            for b in range(len(bench_dirs)):
                e, l = figures[2 * b], figures[2 * b + 1]
                log("  %s%s round %d: %s ms with %s rocks at 18 s, %s ms with %s rocks at %s s (CPU %s ms)"
                    % (renderer, (" before", " after")[b] if len(bench_dirs) > 1 else "", r + 1, e["ms_per_frame"],
                       e["rocks"], l["ms_per_frame"], l["rocks"], late, l["cpu_ms_per_frame"]))
    finally:
        for other in displays[1:]:
            other.__exit__(None, None, None)
    return [(runs[2 * b], runs[2 * b + 1]) for b in range(len(bench_dirs))]


def frame_rates(bench_dir, game, display, renderer, frames, rounds, out_dir):
    """A first game run, alone, writes down what it drew; then, each round, the game and the floor
    (replaying that record) drawing their frames in turns. The first round's screenshots of the
    same frame are compared."""
    schedule = game.path("schedule-%s.txt" % renderer)
    bench = [os.path.join(bench_dir, "display_bench"), "--renderer", renderer, "--frames", str(frames)]
    alone = run(bench + ["--schedule", schedule], game, display, "display_bench (%s)" % renderer)
    games, floors = [], []
    # The software renderers draw on one thread: each program gets two cores of its own, one for
    # drawing and one for its other threads (the game's sound mixes and decodes on threads of its
    # own, which a player's machine runs beside the drawing; on one shared core they took 5 % of
    # Burning's frames). The two swap cores from round to round, as cores of a shared machine
    # differ. llvmpipe draws on all.
    sides = core_sides(renderer)
    other_dir = os.path.join(out_dir, "floor-display")
    os.makedirs(other_dir, exist_ok=True)
    with VirtualDisplay(other_dir) as other:
        for i in range(rounds):
            shots = ([], []) if i else (["--screenshot", os.path.join(out_dir, "game-%s.png" % renderer)],
                                        ["--screenshot", os.path.join(out_dir, "floor-%s.png" % renderer)])
            # No record this time: writing it down between frames would crowd the game's caches.
            g, f = in_turns(bench + shots[0],
                            [os.path.join(bench_dir, "display_floor"), "--renderer", renderer,
                             "--schedule", schedule] + shots[1],
                            game, display, other, sides if i % 2 == 0 else sides[::-1])
            log("  %s round %d: game %s fps, floor %s fps; CPU ms per frame: game %s, floor %s"
                % (renderer, i + 1, g["fps"], f["fps"], g["cpu_ms_per_frame"], f["cpu_ms_per_frame"]))
            games.append(g)
            floors.append(f)
    os.remove(schedule)
    difference = picture_difference(os.path.join(out_dir, "game-%s.png" % renderer),
                                    os.path.join(out_dir, "floor-%s.png" % renderer))
    log("  %s: the game's picture differs from the floor's by an RMSE of %.2f%%" % (renderer, 100 * difference))
    return alone, games, floors, difference


def median_of(runs, key):
    return statistics.median(float(r[key]) for r in runs)


def median_ratio(games, floors, key, invert=False):
    """The median over rounds of game / floor, each round's two runs taken one after the other."""
    ratios = [float(g[key]) / float(f[key]) for g, f in zip(games, floors)]
    return statistics.median(1.0 / r if invert else r for r in ratios)


# --- start-up of the real game ------------------------------------------------------


def start_up_ms(display, game, renderer, floor=None):
    """Milliseconds from starting the game (or the bare engine's `floor`) to its first caption,
    which follows its first frame."""
    import Xlib.X
    x = display.x
    root = x.screen().root
    root.change_attributes(event_mask=Xlib.X.SubstructureNotifyMask)
    x.sync()
    while x.pending_events():
        x.next_event()

    game.write_settings(renderer, width=800, height=600, windowed="true")
    started = time.perf_counter()
    if floor:
        game.start([renderer], display.name, program=floor)
    else:
        game.start(["800", "600", "w"], display.name)
    deadline = started + WINDOW_TIMEOUT
    watched = set()
    try:
        while True:
            while x.pending_events():
                event = x.next_event()
                if event.type in (Xlib.X.CreateNotify, Xlib.X.MapNotify) and event.window.id not in watched:
                    window = event.window
                    window.change_attributes(event_mask=Xlib.X.PropertyChangeMask)
                    x.sync()
                    watched.add(window.id)
                    # Already named before the watch began: the time is no better than now.
                    if CAPTION.match(display.caption_of(window) or ""):
                        return (time.perf_counter() - started) * 1000.0, False
                elif event.type == Xlib.X.PropertyNotify and event.window.id in watched:
                    if CAPTION.match(display.caption_of(event.window) or ""):
                        return (time.perf_counter() - started) * 1000.0, True
            if not game.running():
                raise Failure("the game ended (exit code %s) before its first frame; stderr: %s"
                              % (game.process.returncode, game.error_text().strip()))
            left = deadline - time.perf_counter()
            if left <= 0:
                raise Failure("no first frame within %.0f s" % WINDOW_TIMEOUT)
            select.select([x.fileno()], [], [], min(left, 0.05))
    finally:
        root.change_attributes(event_mask=Xlib.X.NoEventMask)
        window = display.game_window()
        if window is not None:
            display.request_close(window)
        try:
            game.wait("the close request")
        except Failure:
            pass
        game.process = None


def start_up(game_dir, bench_dir, out_dir, renderer, runs):
    """One start with an empty shader cache of Mesa's own, then `runs` starts with it filled.

    llvmpipe compiles a shader the first time it meets a render state and keeps
    it in that cache, so the very first start of the game on a machine is
    slower than every later one; the cache is private to the run, so neither
    figure depends on what ran before.
    """
    cache = os.path.join(out_dir, "shader-cache-%s" % renderer)
    shutil.rmtree(cache, ignore_errors=True)
    os.makedirs(cache)
    previous = os.environ.get("MESA_SHADER_CACHE_DIR")
    os.environ["MESA_SHADER_CACHE_DIR"] = cache
    floor = os.path.join(bench_dir, "start_floor")
    times, floors, exact = [], [], True
    try:
        # The game and the bare engine in turns, each first with the cache empty.
        for i in range(runs + 1):
            for program in (None, floor):
                if i == 0 and program:
                    shutil.rmtree(cache)
                    os.makedirs(cache)
                run_dir = os.path.join(out_dir, "start-%s-%s%d" % (renderer, "floor-" if program else "", i))
                os.makedirs(run_dir, exist_ok=True)
                with VirtualDisplay(run_dir) as display, GameCopy(game_dir, run_dir) as game:
                    ms, seen = start_up_ms(display, game, renderer, program)
                    (floors if program else times).append(ms)
                    exact = exact and seen
    finally:
        if previous is None:
            del os.environ["MESA_SHADER_CACHE_DIR"]
        else:
            os.environ["MESA_SHADER_CACHE_DIR"] = previous
    return times[0], times[1:], floors[0], floors[1:], exact


# --- the report ---------------------------------------------------------------------


def machine(bench_dir):
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    try:
        gl = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libgl1-mesa-dri"], capture_output=True,
                            text=True).stdout.strip()
    except OSError:
        gl = ""
    return "%s, %d cores, %s %s; Xvfb; Mesa llvmpipe %s; malloc: %s" % (
        cpu, os.cpu_count() or 0, platform.system(), platform.release(), gl or "?", allocator(bench_dir))


def allocator(bench_dir):
    """The malloc the game's programs are linked with (the floors are linked with the same)."""
    try:
        needed = subprocess.run(["ldd", os.path.join(bench_dir, "display_bench")],
                                capture_output=True, text=True).stdout
    except OSError:
        return "?"
    return "mimalloc" if "libmimalloc" in needed else "the C library's"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build folder (holds game/ and bench/)")
    parser.add_argument("--out", help="folder for screenshots and logs (default <build>/test-output/bench-display)")
    parser.add_argument("--frames", type=int, help="timed frames per run (default 400, with --late %d)" % LATE_FRAMES)
    parser.add_argument("--rounds", type=int, help="game and floor runs per renderer, in turns (default 5, "
                        "with --late 3)")
    parser.add_argument("--start-runs", type=int, default=9, help="timed starts of the game per renderer")
    parser.add_argument("--pictures", action="store_true",
                        help="only compare a frame of the game with the floor's, no timing")
    parser.add_argument("--ship-age", type=float, help="with --pictures: the ship's age in seconds (default 18)")
    parser.add_argument("--paced", action="store_true",
                        help="with --pictures: the game's clock steps the display's period (as --late does)")
    parser.add_argument("--late", type=float, metavar="SECONDS",
                        help="only the frame of a game this late against the 18 s one, in turns, and its picture")
    parser.add_argument("--size", default="800x600", metavar="WxH", help="with --late: the window's size")
    parser.add_argument("--before", metavar="BUILD",
                        help="with --late: a build folder from before a change, whose games take their turns too")
    parser.add_argument("renderers", nargs="*", help="of %s (default: all)" % ", ".join(RENDERERS))
    args = parser.parse_args()
    unknown = [r for r in args.renderers if r not in RENDERERS]
    if unknown:
        parser.error("unknown renderer %s" % ", ".join(unknown))

    if args.frames is None:
        args.frames = LATE_FRAMES if args.late else 400
    if args.rounds is None:
        args.rounds = 3 if args.late else 5
    found = re.fullmatch(r"(\d+)x(\d+)", args.size)
    if not found:
        parser.error("--size wants WxH, as 1920x1080")
    size = (int(found.group(1)), int(found.group(2)))
    if size != (800, 600) and not args.late:
        parser.error("--size goes with --late: the floor is laid out for 800 x 600")
    args.build = os.path.abspath(args.build)
    game_dir = os.path.join(args.build, "game")
    bench_dir = os.path.join(args.build, "bench")
    out_dir = os.path.abspath(args.out or os.path.join(args.build, "test-output", "bench-display"))
    os.makedirs(out_dir, exist_ok=True)
    for program in [os.path.join(game_dir, "orbivane"), os.path.join(bench_dir, "display_bench"),
                    os.path.join(bench_dir, "display_floor"), os.path.join(bench_dir, "start_floor")]:
        if not os.access(program, os.X_OK):
            print("not built: %s" % program, file=sys.stderr)
            return 1

    rows = []
    try:
        if args.pictures:
            return compare_pictures(game_dir, bench_dir, out_dir, args.renderers or RENDERERS, args.ship_age,
                                    args.paced)
        if args.late:
            before = os.path.join(os.path.abspath(args.before), "bench") if args.before else None
            return compare_late(game_dir, bench_dir, out_dir, args.renderers or RENDERERS, args.frames, args.rounds,
                                args.late, size, before)
        for renderer in args.renderers or RENDERERS:
            log("%s: frame rates" % renderer)
            with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
                alone, games, floors, difference = frame_rates(bench_dir, game, display, renderer, args.frames,
                                                               args.rounds, out_dir)
            if args.start_runs > 0:
                log("%s: start-up" % renderer)
                first, starts, floor_first, floor_starts, exact = start_up(game_dir, bench_dir, out_dir, renderer,
                                                                           args.start_runs)
            else:
                first, starts, floor_first, floor_starts, exact = 0.0, [0.0], 0.0, [0.0], True
            rows.append((renderer, alone, games, floors, first, starts, floor_first, floor_starts, exact,
                         difference))
    except Skip as reason:
        print("skipped: %s" % reason, file=sys.stderr)
        return 77
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("failed: %s" % failure, file=sys.stderr)
        return 1

    print()
    print("Machine: %s" % machine(bench_dir))
    print("Window 800 x 600; %d timed frames per run; a game run alone, then %d rounds of the game and the floor "
          "drawing their frames in turns, medians (the ratios are medians of the rounds' ratios); start-up: %d starts each of game and bare engine in turns, after a "
          "first one with an empty shader cache" % (args.frames, args.rounds, args.start_runs))
    print()
    header = ("| renderer | driver | game fps alone | game fps | floor fps | game/floor | game CPU ms | floor CPU ms | floor/game CPU "
              "| stars | nebulae | rocks | shots | effects | nodes game/floor | primitives game/floor | picture RMSE |")
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    missed = []
    different = False
    for renderer, alone, games, floors, *_, difference in rows:
        ratio = median_ratio(games, floors, "fps")
        if ratio < FPS_TARGETS[renderer]:
            missed.append("%s: game at %.0f%% of the floor" % (renderer, 100 * ratio))
        if difference > PICTURE_LIMIT:
            missed.append("%s: the game's picture differs from the floor's by %.2f%%" % (renderer, 100 * difference))
            different = True
        print("| %s | %s | %.1f | %.1f | %.1f | %.0f%% | %.2f | %.2f | %.0f%% | %.0f | %.1f | %.1f | %.1f | %.1f "
              "| %.0f / %.0f | %.0f / %.0f | %.2f%% |" % (
                  renderer, games[0]["driver"], float(alone["fps"]), median_of(games, "fps"), median_of(floors, "fps"), 100 * ratio,
                  median_of(games, "cpu_ms_per_frame"), median_of(floors, "cpu_ms_per_frame"),
                  100 * median_ratio(games, floors, "cpu_ms_per_frame", invert=True), median_of(games, "stars"),
                  median_of(games, "nebulae"), median_of(games, "rocks"), median_of(games, "shots"),
                  median_of(games, "effects"), median_of(games, "nodes"), median_of(floors, "nodes"),
                  median_of(games, "primitives"), median_of(floors, "primitives"), 100 * difference))
    print()
    header = ("| renderer | start-up ms, game: median (max) | bare engine: median (max) | game less engine "
              "| first start, empty shader cache: game | bare engine |")
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    for renderer, _, _, _, first, starts, floor_first, floor_starts, exact, _ in rows:
        start_median, floor_median = statistics.median(starts), statistics.median(floor_starts)
        if start_median > START_TARGET_MS:
            missed.append("%s: start-up %.0f ms" % (renderer, start_median))
        print("| %s | %.0f (%.0f)%s | %.0f (%.0f) | %.0f | %.0f | %.0f |" % (
            renderer, start_median, max(starts), "" if exact else " *", floor_median, max(floor_starts),
            start_median - floor_median, first, floor_first))
    print()
    print("Targets: game at least %s of the floor's frame rate; the same picture (RMSE at most %.0f%%); start-up "
          "(the median) under %.0f ms." % (", ".join("%.0f%% (%s)" % (100 * FPS_TARGETS[r], r) for r in RENDERERS),
                                           100 * PICTURE_LIMIT, START_TARGET_MS))
    if any(not row[8] for row in rows):
        print("* the caption was there before the watch began: an upper bound")
    print("Missed: " + "; ".join(missed) if missed else "All targets met.")
    print("Screenshots of the last warm-up frame of game and floor: %s" % out_dir)
    # A different picture makes every figure above a comparison of different work.
    return 1 if different else 0


def spread(values):
    return "%.2f–%.2f" % (min(values), max(values))


def ratios(numerators, denominators, key):
    return [float(n[key]) / float(d[key]) for n, d in zip(numerators, denominators)]


def compare_late(game_dir, bench_dir, out_dir, renderers, frames, rounds, late, size, before_dir=None):
    """The late game's frame against the 18 s one (with a build from before, the four in turns), and
    at 800 x 600 its picture against the floor's."""
    bench_dirs = ([before_dir] if before_dir else []) + [bench_dir]
    screen = "%dx%dx24" % (max(1024, size[0]), max(768, size[1]))
    rows = []
    for renderer in renderers:
        log("%s: a game %s s late against one 18 s late, %d x %d" % (renderer, late, size[0], size[1]))
        with contextlib.ExitStack() as stack:
            display = stack.enter_context(VirtualDisplay(out_dir, screen=screen))
            games = []
            for d in bench_dirs[:-1]:
                folder = os.path.join(out_dir, "before")
                os.makedirs(folder, exist_ok=True)
                games.append(stack.enter_context(GameCopy(os.path.join(os.path.dirname(d), "game"), folder)))
            game = stack.enter_context(GameCopy(game_dir, out_dir))
            games.append(game)
            builds = late_game(bench_dirs, games, display, renderer, frames, rounds, out_dir, late, size)
            difference = None
            if size == (800, 600):
                difference = same_picture(bench_dir, game, display, renderer, out_dir, ship_age=late, paced=True)
        rows.append((renderer, builds, difference))
    print()
    print("Machine: %s; load average (1 min) %.1f" % (machine(bench_dir), os.getloadavg()[0]))
    print("Window %d x %d; %d timed frames per run; %d rounds of the %s drawing their frames in turns, "
          "medians and the rounds' spread (the ratios are of each round's runs); the game's clock steps the "
          "display's period; the nebulae drawn alike in all" % (
              size[0], size[1], frames, rounds, "four games (before and after)" if before_dir else "two games"))
    print()
    header = ("| renderer | build | ms at 18 s | ms at %g s | CPU ms at %g s | rocks 18 s / late | effects 18 s / late "
              "| stars | nebulae | nodes 18 s / late | primitives 18 s / late | frame late / 18 s | spread | CPU late / 18 s "
              "| late picture RMSE |" % (late, late))
    print(header)
    print("|" + "---|" * (header.count("|") - 1))
    missed = []
    for renderer, builds, difference in rows:
        for b, (early_runs, late_runs) in enumerate(builds):
            name = ("before", "after")[b] if before_dir else "this"
            frame_ratios = ratios(late_runs, early_runs, "ms_per_frame")
            ratio = statistics.median(frame_ratios)
            cpu = statistics.median(ratios(late_runs, early_runs, "cpu_ms_per_frame"))
            last = b == len(builds) - 1
            if last and ratio > LATE_TARGET:
                missed.append("%s: the late frame %.2f times the 18 s one" % (renderer, ratio))
            if last and difference is not None and difference > PICTURE_LIMIT:
                missed.append("%s: the late picture differs from the floor's by %.2f%%" % (renderer, 100 * difference))
            print("| %s | %s | %.2f (%s) | %.2f (%s) | %.2f (%s) | %.1f / %.1f | %.1f / %.1f | %.0f | %.1f "
                  "| %.0f / %.0f | %.0f / %.0f | %.2f | %s | %.2f | %s |" % (
                      renderer, name, median_of(early_runs, "ms_per_frame"),
                      spread([float(r["ms_per_frame"]) for r in early_runs]), median_of(late_runs, "ms_per_frame"),
                      spread([float(r["ms_per_frame"]) for r in late_runs]),
                      median_of(late_runs, "cpu_ms_per_frame"),
                      spread([float(r["cpu_ms_per_frame"]) for r in late_runs]),
                      median_of(early_runs, "rocks"), median_of(late_runs, "rocks"),
                      median_of(early_runs, "effects"), median_of(late_runs, "effects"),
                      median_of(late_runs, "stars"), median_of(late_runs, "nebulae"),
                      median_of(early_runs, "nodes"), median_of(late_runs, "nodes"),
                      median_of(early_runs, "primitives"), median_of(late_runs, "primitives"),
                      ratio, spread(frame_ratios), cpu,
                      "%.2f%%" % (100 * difference) if difference is not None and last else "—"))
        if before_dir:
            (old_early, old_late), (new_early, new_late) = builds
            for what, old, new in (("18 s", old_early, new_early), ("%g s" % late, old_late, new_late)):
                values = ratios(new, old, "ms_per_frame")
                log("%s: after / before at %s: %.3f (%s)" % (renderer, what, statistics.median(values),
                                                             spread(values)))
    print()
    print("Targets: the late frame at most %.2f times the 18 s one; the same picture as the floor (RMSE at most %.0f%%)."
          % (LATE_TARGET, 100 * PICTURE_LIMIT))
    print("Missed: " + "; ".join(missed) if missed else "All targets met.")
    return 1 if missed else 0


def compare_pictures(game_dir, bench_dir, out_dir, renderers, ship_age=None, paced=False):
    """The window test of the game's picture against the bare engine's, renderer by renderer."""
    failed = []
    for renderer in renderers:
        with VirtualDisplay(out_dir) as display, GameCopy(game_dir, out_dir) as game:
            difference = same_picture(bench_dir, game, display, renderer, out_dir, ship_age=ship_age, paced=paced)
        log("%s: the game's picture differs from the floor's by an RMSE of %.2f%%" % (renderer, 100 * difference))
        if difference > PICTURE_LIMIT:
            failed.append("%s: %.2f%% (at most %.0f%%)" % (renderer, 100 * difference, 100 * PICTURE_LIMIT))
    if failed:
        print("failed: the game's picture is not the floor's: " + "; ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
