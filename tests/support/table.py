"""The menu's table of high scores on screen: a table file of ten entries, and
its lines and scores read back from screenshots."""

from support.cases import STEP_TIMEOUT, Failure, poll_until
from support.game import wait_for_window
from support.screenshots import crop, luma

# Names without descenders, so that the lines of the table stay apart on screen;
# the first is as wide as a name can be.
ENTRIES = [("WWWWWWWWWWWW", 987654), ("Ann", 54321), ("Bob", 43210), ("Zed", 32100), ("Kit", 21000),
           ("Lou", 12345), ("Max", 9876), ("Ned", 5432), ("Ola", 1000), ("Tim", 150)]


def table_file():
    lines = ['<?xml version="1.0" ?>', "<highscores>"]
    for name, score in ENTRIES:
        lines.append('    <entry name="%s" score="%d" rocks="%d" date="2026-06-01" />' % (name, score, score // 120))
    return "\n".join(lines + ["</highscores>", ""])


def text_coloured(rgb):
    """The table's colours: blue-white rows, a white title; not the grey-brown rocks behind."""
    r, g, b = rgb
    return b - r >= 30 or min(r, g, b) >= 235


def still_text(frames, region):
    """Pixels of region in the table's colours and the same in every frame: text, not the stream behind it."""
    w, h, _ = frames[0]
    left, top, right, bottom = region
    still = set()
    for y in range(max(top, 0), min(bottom, h)):
        for x in range(max(left, 0), min(right, w)):
            i = (y * w + x) * 3
            first = frames[0][2][i:i + 3]
            if luma(first, 0) < 90 or not text_coloured(first):
                continue
            if all(max(abs(a - b) for a, b in zip(first, f[2][i:i + 3])) <= 8 for f in frames[1:]):
                still.add((x, y))
    return still


def bands(pixels):
    """The text lines as (top, bottom, rightmost x), top to bottom."""
    rows = {}
    for x, y in pixels:
        rows.setdefault(y, []).append(x)
    lines = []
    for y in sorted(rows):
        if len(rows[y]) < 2:
            continue
        if lines and y <= lines[-1][1] + 2:
            top, _, right = lines[-1]
            lines[-1] = (top, y, max(right, max(rows[y])))
        else:
            lines.append((y, y, max(rows[y])))
    return lines


def read_score(font, screen, line, wanted, scale):
    """The number right-aligned at the line's end, tried around where its glyph cells lie
    (their margins grow with the interface's scale)."""
    top, _, right = line
    best = ""
    for y in range(top - round(8 * scale), top + 1):
        for x in range(right, right + round(4 * scale)):
            text = font.read(screen, x, y, True)
            if text == wanted:
                return text
            if len(text) > len(best):
                best = text
    return best


def start_over_table(display, game, renderer, width, height):
    """Starts the game over a highscores.xml of ENTRIES in a window of width x height.

    Returns its window and a function that takes a screenshot of the window (and fails
    once the game has ended)."""
    with open(game.path("highscores.xml"), "w") as f:
        f.write(table_file())
    game.write_settings(renderer)
    game.start([str(width), str(height), "w"], display.name)
    window = wait_for_window(display, game)
    x0, y0, w, h = display.geometry(window)
    if (w, h) != (width, height):
        raise Failure("the window is %d x %d, not %d x %d" % (w, h, width, height))

    def screen():
        if not game.running():
            raise Failure("the game ended (exit code %s); stderr: %s"
                          % (game.process.returncode, game.error_text().strip()))
        return crop(display.grab_screen(), x0, y0, w, h)

    return window, screen


def expect_every_score(font, screen, frames, score_lines, scale, where):
    """Waits until every entry's score reads right at its line through font.

    A rock drifting behind a line spoils its glyphs for a while: each score counts as
    read once it reads right in any frame, the frames given first, then new ones."""
    frames = list(frames)
    unread = list(zip(ENTRIES, score_lines))

    def all_read():
        shot = frames.pop(0) if frames else screen()
        unread[:] = [(entry, line) for entry, line in unread
                     if read_score(font, shot, line, str(entry[1]), scale) != str(entry[1])]
        return True if not unread else None

    try:
        poll_until("every score read back", STEP_TIMEOUT, all_read, interval=0.3)
    except Failure:
        (entry, score), line = unread[0]
        raise Failure("the score of %s does not read %d at y %d %s (nor in later frames)"
                      % (entry, score, line[0], where))
