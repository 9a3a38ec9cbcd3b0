#!/usr/bin/env python3
"""Reads the program's CSV and PNG files with Python's own readers.

filecheck.py log FILE             the agreement of every run, one a line
filecheck.py export FILE DATA     rows, header, then any value unlike DATA's
filecheck.py pixels PNG1 PNG2     "same" when both decode to the same RGB pixels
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


if __name__ == "__main__":
    {"log": log, "export": export, "pixels": pixels}[sys.argv[1]](*sys.argv[2:])
