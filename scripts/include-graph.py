#!/usr/bin/env python3
"""The include graph of src/ by room (top folder) and by unit (a header with
its source file). Fails, naming the includes, where a room includes one that
is not below it, or where units include each other round in a circle.

The rooms' order, top to bottom; a room may include only rooms listed after
it. The shell's engine handles, settings record and input receiver are the
deliberate ties that rooms below the shell take; the ways to play
(game/GameMode.h, names and figures only) the one the scores' tables take.
Usage: include-graph.py [-v]"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
BELOW = {
    'shell': {'game', 'ui', 'scores', 'entities', 'fx', 'render', 'assets', 'files', 'audio'},
    'game': {'ui', 'scores', 'entities', 'fx', 'render', 'assets', 'files', 'audio'},
    'ui': {'scores', 'render', 'assets', 'files', 'audio'},
    'scores': {'files'},
    'entities': {'render', 'assets', 'files', 'audio'},
    'fx': {'render', 'assets', 'files', 'audio'},
    'render': {'assets', 'files', 'audio'},
    'assets': {'files', 'audio'},
    'files': set(),
    'audio': set(),
    # The tools beside the game.
    'archetype': {'files'},
    'assetgen': {'assets'},
}
TIES = {'shell/globals.h', 'shell/Settings.h', 'shell/MyEventReceiver.h', 'game/GameMode.h'}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_graph():
    rooms = collections.defaultdict(collections.Counter)
    ties = collections.defaultdict(collections.Counter)
    units = collections.defaultdict(set)
    wrong = []
    for folder, _, names in sorted(os.walk(ROOT)):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp')):
                continue
            rel = os.path.relpath(os.path.join(folder, name), ROOT)
            room, unit = rel.split(os.sep)[0], os.path.splitext(rel)[0]
            with open(os.path.join(ROOT, rel), errors='replace') as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if '/' not in target:
                        target = room + '/' + target
                    if not os.path.exists(os.path.join(ROOT, target)):
                        continue
                    target_room, target_unit = target.split('/')[0], os.path.splitext(target)[0]
                    if target_unit != unit:
                        units[unit].add(target_unit)
                    if target_room == room:
                        continue
                    if target in TIES:
                        ties[room][target] += 1
                        continue
                    rooms[room][target_room] += 1
                    if target_room not in BELOW.get(room, set()):
                        wrong.append('%s includes %s' % (rel, target))
    return rooms, ties, units, wrong


def circles(graph):
    found = set()
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for step in sorted(graph.get(node, ())):
                if step == start:
                    found.add(tuple(path))
                elif step not in path and step > start:
                    stack.append((step, path + [step]))
    return sorted(found)


def main():
    rooms, ties, units, wrong = read_graph()
    if '-v' in sys.argv:
        print('rooms:')
        for room in sorted(rooms):
            print('  %-9s -> %s' % (room, ', '.join('%s %d' % kv for kv in sorted(rooms[room].items()))))
        print('ties:')
        for room in sorted(ties):
            print('  %-9s -> %s' % (room, ', '.join('%s %d' % kv for kv in sorted(ties[room].items()))))
    for line in wrong:
        print('upward: ' + line)
    # A layer and its implementation may know each other inside the audio
    # layer (the manager's factory makes the OpenAL manager; a stream and its
    # refill thread hold each other): a circle there stays inside one room.
    loops = [c for c in circles(units) if len({u.split('/')[0] for u in c}) > 1 or c[0].split('/')[0] != 'audio']
    for loop in loops:
        print('circle: ' + ' -> '.join(loop + (loop[0],)))
    if wrong or loops:
        return 1
    print('include graph: every room includes only rooms below it, no circle between units')
    return 0


if __name__ == '__main__':
    sys.exit(main())
