#!/usr/bin/env python3
"""Checks that the folders depend on each other in one direction only.

The layout table of ARCHITECTURE.md lists the folders from the ground up; a
file may include only files of its own folder and of folders listed before
it. The root README.md holds the same table, which must list the same folders
in the same order. Folders named on one row are siblings: neither includes
the other. Every folder holding C++ sources must be in the table.

Reads the quoted #include lines of every .h and .cpp file, resolved from the
repository root (as the build's include path does) or beside the including
file. Prints every fault and exits 1 when there is one; exits 0 otherwise.

    tools/check_layers.py [REPOSITORY]
"""
import os
import re
import sys

SOURCES = ('.h', '.cpp')
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
FOLDER = re.compile(r'`([^`]+/)`')


def layout_rows(path):
    """The folders of the layout table under "## Layout", one list a row."""
    rows, inside = [], False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('## '):
                inside = line.strip() == '## Layout'
                continue
            if inside and line.startswith('|'):
                first = line.split('|')[1]
                folders = FOLDER.findall(first)
                if folders:
                    rows.append(folders)
    return rows


def owner(path, folders):
    """The table's folder a file lies in (the longest that holds it)."""
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def includes(root, skip):
    """(including file, included file) for every include of ours."""
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        dirs[:] = sorted(d for d in dirs if not d.startswith(('.', 'build'))
                         and os.path.normpath(os.path.join(rel_top, d)) not in skip)
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            source = os.path.normpath(os.path.join(rel_top, name))
            with open(os.path.join(root, source), encoding='latin-1') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    for candidate in (m.group(1), os.path.join(os.path.dirname(source), m.group(1))):
                        candidate = os.path.normpath(candidate)
                        if os.path.isfile(os.path.join(root, candidate)):
                            yield source, candidate
                            break


def loops(graph):
    """Every set of two or more folders that reach each other (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def check(root):
    faults = []
    arch = layout_rows(os.path.join(root, 'ARCHITECTURE.md'))
    readme = layout_rows(os.path.join(root, 'README.md'))
    if not arch:
        return ['ARCHITECTURE.md: no layout table under "## Layout"']
    if arch != readme:
        faults.append('README.md and ARCHITECTURE.md list the folders differently:\n'
                      '  ARCHITECTURE.md: ' + ' '.join('+'.join(r) for r in arch) + '\n'
                      '  README.md:       ' + ' '.join('+'.join(r) for r in readme))
    level = {folder: n for n, row in enumerate(arch) for folder in row}
    # Vendored code is not ours to layer; it is in the table all the same.
    vendored = {f.rstrip('/') for f in level if f.startswith('third_party/')}

    edges, unplaced = {}, set()
    for source, target in includes(root, vendored):
        a, b = owner(source, level), owner(target, level)
        if a is None or b is None:
            unplaced.update(p for p, folder in ((source, a), (target, b)) if folder is None)
        elif a != b:
            edges.setdefault((a, b), []).append(f'{source} -> {target}')
    unplaced = sorted(unplaced)
    if unplaced:
        faults.append('files in no folder of the layout table: ' + ', '.join(unplaced[:10]) +
                      (' ...' if len(unplaced) > 10 else ''))

    graph = {}
    for (a, b), where in sorted(edges.items()):
        graph.setdefault(a, set()).add(b)
        if level[b] > level[a]:
            faults.append(f'{a} reaches up to {b}, listed after it: ' + '; '.join(where[:3]))
        elif level[b] == level[a]:
            faults.append(f'{a} includes its sibling {b}: ' + '; '.join(where[:3]))
    for part in loops(graph):
        faults.append('folders that include each other round a loop: ' + ', '.join(part))
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print('folders depend in one direction, as the layout table lists them')
    return 0


if __name__ == '__main__':
    sys.exit(main())
