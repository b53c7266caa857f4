#!/usr/bin/env python3
"""The rooms' two guards on small trees of their own: the include graph check
(scripts/include-graph.py) reading a rooms.txt, and the build's room
programs (cmake/rooms.cmake) refusing a call into a room above.
Usage: rooms_test.py [unittest arguments]"""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
GRAPH = os.path.join(TOP, 'scripts', 'include-graph.py')

ROOMS = '''\
# room  below
shell:  game base
game:   base
base:
units base: shell/globals
tie game/ids.h: base
'''


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as out:
            out.write(textwrap.dedent(text))


class IncludeGraph(unittest.TestCase):
    """A tree of a shell in two rooms (its base below the game) and a tie,
    each case with one file added or changed."""
    TREE = {
        'rooms.txt': ROOMS,
        'shell/globals.h': '#pragma once\n',
        'shell/globals.cpp': '#include "shell/globals.h"\n',
        'shell/loop.h': '#pragma once\n#include "game/world.h"\n',
        'shell/loop.cpp': '#include "shell/loop.h"\n#include "shell/globals.h"\n',
        'game/world.h': '#pragma once\n#include "shell/globals.h"\n',
        'game/world.cpp': '#include "game/world.h"\n#include "game/ids.h"\n',
        'game/ids.h': '#pragma once\n',
    }

    def check(self, changes):
        src = tempfile.mkdtemp(prefix='orbivane-rooms-')
        self.addCleanup(shutil.rmtree, src)
        write(src, dict(self.TREE, **changes))
        result = subprocess.run([sys.executable, GRAPH, src], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_the_tree_passes(self):
        self.assertEqual(self.check({}), (0, 'include graph: every room includes only rooms below it, '
                                             'no circle between units\n'))

    def test_each_fault_fails_and_is_named(self):
        cases = [
            ('an include upward', {'game/world.cpp': '#include "shell/loop.h"\n'},
             'upward: game/world.cpp (game) includes shell/loop.h (shell)'),
            ("the shell's base including its top", {'shell/globals.cpp': '#include "shell/loop.h"\n'},
             'upward: shell/globals.cpp (base) includes shell/loop.h (shell)'),
            ('a unit of the base found by its own folder', {'shell/globals.h': '#include "loop.h"\n'},
             'upward: shell/globals.h (base) includes shell/loop.h (shell)'),
            ('a tie taken by a room it does not name',
             {'rooms.txt': ROOMS.replace('tie game/ids.h: base', 'tie game/ids.h: shell'),
              'shell/globals.cpp': '#include "game/ids.h"\n'},
             'upward: shell/globals.cpp (base) includes game/ids.h (game)'),
            ('a tie with a source file', {'game/ids.cpp': '#include "game/ids.h"\n'},
             'rooms.txt: the tie game/ids.h has a source file'),
            ('a tie naming no file', {'rooms.txt': ROOMS.replace('game/ids.h', 'game/gone.h')},
             'rooms.txt: the tie game/gone.h names no file'),
            ('a folder without a row', {'fx/spark.h': '#pragma once\n'}, 'rooms.txt: the room fx has no row'),
            ('a room using one whose row comes before its own',
             {'rooms.txt': ROOMS.replace('game:   base', 'game:   base shell')},
             'rooms.txt: game uses shell, whose row comes before its own'),
            ('a unit naming no file', {'rooms.txt': ROOMS.replace('shell/globals', 'shell/globals shell/gone')},
             'rooms.txt: the unit shell/gone of base names no file'),
            ('a line of no kind', {'rooms.txt': ROOMS + 'shell game\n'},
             'rooms.txt:7: neither a room, its units nor a tie: shell game'),
        ]
        for name, changes, message in cases:
            with self.subTest(name):
                code, out = self.check(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_a_tie_taken_by_the_room_it_names_passes(self):
        code, out = self.check({'shell/globals.cpp': '#include "shell/globals.h"\n#include "game/ids.h"\n'})
        self.assertEqual(code, 0, out)


class RoomLink(unittest.TestCase):
    """Two rooms built by cmake/rooms.cmake: a call from the lower one into
    the upper one links in a program of both, and fails the build in the
    lower room's own program."""

    def test_a_call_upward_fails_the_build(self):
        cmake = shutil.which('cmake')
        if not cmake:
            self.skipTest('no cmake')
        work = tempfile.mkdtemp(prefix='orbivane-room-link-')
        self.addCleanup(shutil.rmtree, work)
        source, build = os.path.join(work, 'source'), os.path.join(work, 'build')
        write(source, {
            'CMakeLists.txt': '''\
                cmake_minimum_required(VERSION 3.25)
                project(Rooms CXX)
                list(APPEND CMAKE_MODULE_PATH "%s")
                include(rooms)
                foreach(room top low)
                  orbivane_room_sources(${room} sources)
                  add_library(orbivane_${room} STATIC ${sources})
                  orbivane_room(${room} orbivane_${room})
                endforeach()
                orbivane_link_rooms()
                add_executable(whole main.cpp)
                target_link_libraries(whole PRIVATE orbivane_top)
                ''' % os.path.join(os.path.abspath(TOP), 'cmake'),
            'src/rooms.txt': 'top: low\nlow:\n',
            'src/top/top.cpp': 'int lowPart();\nint topPart() { return lowPart() + 1; }\n',
            'src/low/low.cpp': 'int lowPart() { return 1; }\n',
            'main.cpp': 'int topPart();\nint main() { return topPart() == 2 ? 0 : 1; }\n',
        })

        def run(*arguments):
            return subprocess.run([cmake] + list(arguments), capture_output=True, text=True)

        configured = run('-S', source, '-B', build)
        self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)
        built = run('--build', build)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)

        write(source, {'src/low/low.cpp': 'int topPart();\nint lowPart() { return 1; }\n'
                                          'int lowCallsUp() { return topPart(); }\n'})
        whole = run('--build', build, '--target', 'whole')
        self.assertEqual(whole.returncode, 0, 'a program of both rooms links the call: ' + whole.stderr)
        built = run('--build', build)
        self.assertNotEqual(built.returncode, 0, built.stdout)
        self.assertRegex(built.stdout + built.stderr, r"undefined reference to `topPart\(\)'")
        self.assertIn('orbivane_room_check_low', built.stdout + built.stderr)


if __name__ == '__main__':
    unittest.main()
