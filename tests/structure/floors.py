#!/usr/bin/env python3
"""Checks the floors of static libraries from their symbol tables.

Usage: floors.py NM CYCLES LIB [LIB ...]   (top floor first, as they link)

Fails when an object of a library needs a symbol that only a library named
before it (a higher floor) defines, or when objects of one of the first
CYCLES libraries call each other in a loop (a cycle of more than one object).
Weak symbols (inline functions, templates) tie nothing.
"""
import subprocess
import sys


def objects(nm, lib):
    """{object: (defined, undefined)} of one static library."""
    out = subprocess.run([nm, "-A", "-g", "-C", "--format=posix", lib], check=True, capture_output=True,
                         text=True).stdout
    objs = {}
    for line in out.splitlines():
        head, _, rest = line.partition(": ")
        if not rest:
            continue
        obj = head.rsplit("[", 1)[-1].rstrip("]") if "[" in head else head.rsplit(":", 1)[-1]
        # posix format: name type [value size]; names may hold blanks (demangled)
        parts = rest.split(" ")
        kind = None
        for i in range(len(parts) - 1, 0, -1):
            if len(parts[i]) == 1 and parts[i].isalpha():
                kind, name = parts[i], " ".join(parts[:i])
                break
        if kind is None:
            continue
        d, u = objs.setdefault(obj, (set(), set()))
        if kind == "U":
            u.add(name)
        elif kind not in "wvWV":
            d.add(name)
    return objs


def cycles(graph):
    """Strongly connected components with more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in graph:
        if v not in index:
            visit(v)
    return out


def main():
    nm, checked, libs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    floors = [(lib, objects(nm, lib)) for lib in libs]
    faults = 0
    for i, (lib, objs) in enumerate(floors):
        higher = {}
        for upper, uobjs in floors[:i]:
            for obj, (d, _) in uobjs.items():
                for s in d:
                    higher[s] = (upper, obj)
        own = {s: obj for obj, (d, _) in objs.items() for s in d}
        graph = {obj: set() for obj in objs}
        for obj, (_, u) in objs.items():
            for s in sorted(u):
                if s in own:
                    if own[s] != obj:
                        graph[obj].add(own[s])
                elif s in higher:
                    faults += 1
                    print(f"{lib}: {obj} needs {s} from the higher {higher[s][0]} ({higher[s][1]})")
        for comp in cycles(graph) if i < checked else []:
            faults += 1
            print(f"{lib}: objects in one call cycle: {', '.join(comp)}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
