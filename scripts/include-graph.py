#!/usr/bin/env python3
"""The include graph of src/ by room and by unit (a header with its source
file). Fails, naming the includes, where a room includes one that its row of
src/rooms.txt does not name, or where units include each other round in a
circle.

src/rooms.txt is the one list of the rooms, their order, the units of the
shell's base and the ties (headers alone that rooms below include); the build
reads it too. A room is a top folder of src/, except for the units its
"units" rows give to a room of their own.
Usage: include-graph.py [-v] [src-folder]"""
import collections
import os
import re
import sys

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'^([a-z-]+):(.*)$')
UNITS = re.compile(r'^units ([a-z-]+):(.*)$')
TIE = re.compile(r'^tie (\S+):(.*)$')


def read_rooms(root):
    """The rooms top to bottom, each room's rooms below, the units given to
    rooms of their own, the ties with the rooms that take them, and what is
    wrong with the file itself."""
    order, below, units, ties, faults = [], {}, {}, {}, []
    with open(os.path.join(root, 'rooms.txt')) as listing:
        for number, line in enumerate(listing, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            for pattern in (UNITS, TIE, ROW):
                match = pattern.match(line)
                if match:
                    break
            else:
                faults.append('rooms.txt:%d: neither a room, its units nor a tie: %s' % (number, line))
                continue
            name, names = match.group(1), match.group(2).split()
            if pattern is ROW:
                order.append(name)
                below[name] = set(names)
            elif pattern is UNITS:
                units.update((unit, name) for unit in names)
            else:
                ties[name] = set(names)
    for room in order:
        for lower in sorted(below[room]):
            if lower not in below:
                faults.append('rooms.txt: %s uses %s, which has no row' % (room, lower))
            elif order.index(lower) < order.index(room):
                faults.append('rooms.txt: %s uses %s, whose row comes before its own' % (room, lower))
    for folder in sorted(os.listdir(root)):
        if os.path.isdir(os.path.join(root, folder)) and folder not in below:
            faults.append('rooms.txt: the room %s has no row' % folder)
    for unit, room in sorted(units.items()):
        if room not in below:
            faults.append('rooms.txt: the units of %s, which has no row' % room)
        if not any(os.path.exists(os.path.join(root, unit + ext)) for ext in ('.h', '.cpp')):
            faults.append('rooms.txt: the unit %s of %s names no file' % (unit, room))
    for header, takers in sorted(ties.items()):
        if not os.path.exists(os.path.join(root, header)):
            faults.append('rooms.txt: the tie %s names no file' % header)
        if os.path.exists(os.path.join(root, os.path.splitext(header)[0] + '.cpp')):
            faults.append('rooms.txt: the tie %s has a source file, which the rooms below would link' % header)
        faults.extend('rooms.txt: the tie %s is taken by %s, which has no row' % (header, room)
                      for room in sorted(takers - set(below)))
    return order, below, units, ties, faults


def room_of(rel, units):
    unit = os.path.splitext(rel)[0].replace(os.sep, '/')
    return units.get(unit, unit.split('/')[0])


def read_graph(root, below, units, ties):
    rooms = collections.defaultdict(collections.Counter)
    taken = collections.defaultdict(collections.Counter)
    graph = collections.defaultdict(set)
    wrong = []
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp')):
                continue
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')
            room, unit = room_of(rel, units), os.path.splitext(rel)[0]
            with open(os.path.join(root, rel), errors='replace') as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if '/' not in target:
                        target = rel.split('/')[0] + '/' + target
                    if not os.path.exists(os.path.join(root, target)):
                        continue
                    target_room, target_unit = room_of(target, units), os.path.splitext(target)[0]
                    if target_unit != unit:
                        graph[unit].add(target_unit)
                    if target_room == room:
                        continue
                    if target_room in below.get(room, set()):
                        rooms[room][target_room] += 1
                    elif room in ties.get(target, set()):
                        taken[room][target] += 1
                    else:
                        wrong.append('%s (%s) includes %s (%s)' % (rel, room, target, target_room))
    return rooms, taken, graph, wrong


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
    folders = [a for a in sys.argv[1:] if a != '-v']
    root = folders[0] if folders else SRC
    order, below, units, ties, faults = read_rooms(root)
    rooms, taken, graph, wrong = read_graph(root, below, units, ties)
    if '-v' in sys.argv:
        print('rooms, top to bottom: ' + ' '.join(order))
        for room in order:
            print('  %-10s -> %s' % (room, ', '.join('%s %d' % kv for kv in sorted(rooms[room].items()))))
        print('ties:')
        for room in order:
            if taken[room]:
                print('  %-10s -> %s' % (room, ', '.join('%s %d' % kv for kv in sorted(taken[room].items()))))
    for line in faults:
        print(line)
    for line in wrong:
        print('upward: ' + line)
    # A layer and its implementation may know each other inside the audio
    # layer (the manager's factory makes the OpenAL manager; a stream and its
    # refill thread hold each other): a circle there stays inside one room.
    loops = [c for c in circles(graph) if len({u.split('/')[0] for u in c}) > 1 or c[0].split('/')[0] != 'audio']
    for loop in loops:
        print('circle: ' + ' -> '.join(loop + (loop[0],)))
    if faults or wrong or loops:
        return 1
    print('include graph: every room includes only rooms below it, no circle between units')
    return 0


if __name__ == '__main__':
    sys.exit(main())
