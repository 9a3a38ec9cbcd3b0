#!/usr/bin/env python3
"""Reads the program's CSV and PNG files with Python's own readers.

filecheck.py log FILE             the agreement of every run, one a line
filecheck.py export FILE DATA     rows, header, then any value unlike DATA's
filecheck.py pixels PNG1 PNG2     "same" when both decode to the same RGB pixels
filecheck.py ranks FILE VALUE RANK  the rank column's header, its ranks' count,
                                  lowest and highest, and "ordered" when a
                                  higher value never has a larger rank
filecheck.py place FILE NAME COL  column COL of the row of place NAME
"""
import csv
import sys


def log(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        print(r["agreement"])


def export(path, data):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    print("rows", len(body))
    print("header", "|".join(header))
    with open(data) as f:
        lines = f.read().splitlines()[5:]
    by_index = {}
    for line in lines:
        fields = line.split("|")
        by_index[int(fields[0])] = fields[1:]
    stats = len(by_index[1])
    for position, row in enumerate(body, start=1):
        want = by_index[position]
        got = row[3:3 + stats]
        for column, (g, w) in enumerate(zip(got, want)):
            same = g == "" if float(w) == -999 else g != "" and float(g) == float(w)
            if not same:
                print("differs", position, header[3 + column], repr(g), repr(w))
    print("codes", " ".join(r[0] for r in body[:3]), body[-1][0])


def pixels(a, b):
    from PIL import Image
    ia, ib = Image.open(a), Image.open(b)
    print("mode", ia.mode)
    same = ia.size == ib.size and list(ia.convert("RGB").getdata()) == list(ib.convert("RGB").getdata())
    print("same" if same else "differ")


def column_named(header, start):
    return next(i for i, h in enumerate(header) if h.startswith(start))


def ranks(path, value, rank):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    v, r = column_named(header, value), column_named(header, rank)
    pairs = [(float(row[v]), int(row[r])) for row in body if row[r] != ""]
    print(header[r])
    print("ranks", len(pairs), min(p[1] for p in pairs), max(p[1] for p in pairs))
    print("without value", sum(1 for row in body if row[r] == "" and row[v] != ""))
    pairs.sort(key=lambda p: (-p[0], p[1]))
    ordered = all(a[1] < b[1] for a, b in zip(pairs, pairs[1:]))
    print("ordered" if ordered else "not ordered")


def place(path, name, col):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    c = column_named(header, col)
    print(next(row[c] for row in body if row[1] == name))


if __name__ == "__main__":
    {"log": log, "export": export, "pixels": pixels, "ranks": ranks, "place": place}[sys.argv[1]](*sys.argv[2:])
