"""The shared case runner of the window tests: the outcomes (passed, failed,
skipped), the command line every case takes, the waits and the child
processes that end with the script."""

import argparse
import ctypes
import os
import signal
import time

SKIP = 77

# Generous limits: CI may be a busy 2-core machine with llvmpipe rendering 5
# frames a second. Every wait polls for what the game shows and ends early.
DISPLAY_START_TIMEOUT = 30.0
WINDOW_TIMEOUT = 60.0
EXIT_TIMEOUT = 30.0
SCREEN_TIMEOUT = 60.0
STEP_TIMEOUT = 60.0
FRAME_TIMEOUT = 30.0


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def die_with_parent():
    """Child processes end with this script, also when CTest kills it on a timeout."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


def poll_until(what, timeout, probe, interval=0.1):
    """Calls probe until it returns something other than None; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result is not None:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class CaseArguments(argparse.ArgumentParser):
    """Also points the geometry at the build that holds the game."""

    def parse_args(self, *args, **kwargs):
        parsed = super().parse_args(*args, **kwargs)
        from support import geometry
        geometry.use_build(os.path.dirname(os.path.abspath(parsed.game)))
        return parsed


def case_arguments(doc):
    """The command line every window test starts with: the built game's folder and one for what it keeps."""
    parser = CaseArguments(description=doc.splitlines()[0])
    parser.add_argument("--game", required=True, help="folder of the built game")
    parser.add_argument("--out", required=True, help="folder for screenshots and logs")
    return parser


def run_case(out_dir, case, kept="screenshots and logs"):
    """Runs case() with out_dir made; returns the exit code (0 passed, 1 failed, SKIP skipped) and logs which."""
    os.makedirs(out_dir, exist_ok=True)
    started = time.monotonic()
    try:
        case()
    except Skip as reason:
        log("SKIPPED: %s" % reason)
        return SKIP
    except Failure as failure:
        log("FAILED: %s (%s in %s)" % (failure, kept, out_dir))
        return 1
    log("passed in %.1f s" % (time.monotonic() - started))
    return 0
