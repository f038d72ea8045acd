#!/usr/bin/env python3
"""Choose the FET example files of the benchmark: official mode, at most 7 days x 16 hours.

Usage: select_files.py [--examples DIR] [--out fet-files.txt] [--all-out all-files.tsv]

Official mode is decided from the file's own contents, as FET 6 decides it (fetxml.file_mode):
the <Mode> element of a FET 6 file, and for a FET 5 file (no <Mode>) the version string, whose
custom suffixes (-ma/-morocco/-algeria, -bp, -mathmake) mark the forerunners of the other modes.
The folder name of Debian's fet-data (FET-5-official, FET-6-official, ...) is printed beside it
as a cross-check, never used.

Writes the chosen files' absolute paths, one a line, sorted, to --out, and a table of every file
(mode, how decided, folder, days, hours, chosen or why not) to --all-out.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetxml  # noqa: E402

MAX_DAYS, MAX_HOURS = 7, 16  # the week the engine holds


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--examples", default="/usr/share/doc/fet-data/examples")
    ap.add_argument("--out", default="fet-files.txt")
    ap.add_argument("--all-out", default="all-files.tsv")
    args = ap.parse_args()

    paths = []
    for dirpath, _, files in os.walk(args.examples):
        paths += [os.path.join(dirpath, f) for f in files if f.endswith(".fet")]
    paths.sort()

    chosen, rows = [], []
    disagree = 0
    for p in paths:
        f = fetxml.FetFile(p)
        folder = os.path.relpath(p, args.examples).split(os.sep)[0]
        folder_official = folder.endswith("-official")
        if folder_official != (f.mode == "Official"):
            disagree += 1
        if f.mode != "Official":
            why = "mode " + f.mode
        elif len(f.days) > MAX_DAYS or len(f.hours) > MAX_HOURS:
            why = "grid %d x %d" % (len(f.days), len(f.hours))
        else:
            why = "chosen"
            chosen.append(os.path.abspath(p))
        rows.append((os.path.abspath(p), f.version, f.mode, f.mode_reason, folder,
                     len(f.days), len(f.hours), why))

    with open(args.out, "w", encoding="utf-8") as out:
        for p in chosen:
            out.write(p + "\n")
    with open(args.all_out, "w", encoding="utf-8") as out:
        out.write("path\tversion\tmode\tmode_decided_by\tfolder\tdays\thours\tresult\n")
        for r in rows:
            out.write("\t".join(str(x) for x in r) + "\n")

    official = [r for r in rows if r[2] == "Official"]
    too_big = [r for r in official if r[7] != "chosen"]
    print("%d .fet files; %d official mode (%d whose folder name says otherwise); "
          "%d official beyond %d x %d; %d chosen -> %s"
          % (len(rows), len(official), disagree, len(too_big), MAX_DAYS, MAX_HOURS,
             len(chosen), args.out))


if __name__ == "__main__":
    main()
