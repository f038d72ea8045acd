#!/usr/bin/env python3
"""FET's own timetables as Torvik weeks: each timetable fet-cl completed is imported with every
activity at its fixed start (the data-and-timetable file FET writes holds each placement as a
ConstraintActivityPreferredStartingTime at 100 %), and the independent rule checker reads the week.
A timetable FET found that breaks a rule of the imported week shows a rule the import made stricter
than the file (or a fault of the mapping); one that keeps every rule shows the week can be completed.

Usage: fet_timetables.py --cli PATH/torvik-cli --check PATH/bench_plant [--fet fet-runs]
                         [--out fet-timetables] [--jobs 8]

--fet is a folder of run_fet.py (results.tsv and <file>/result/*_data_and_timetable.fet.gz).
Per file a folder under --out keeps import.txt and check.txt; results.tsv has one line per file:

  file, pinned blocks (of the import's report), blocks, placed, rule violations, the kinds of
  violation (the checker's first words of each line, counted)
"""

import argparse
import collections
import concurrent.futures as cf
import glob
import gzip
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_fet import slug  # noqa: E402
from run_torvik import run  # noqa: E402


def one(args, path):
    folder = os.path.join(args.out, slug(path))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    found = glob.glob(os.path.join(args.fet, slug(path), "result", "*_data_and_timetable.fet.gz"))
    if not found:
        return [path, "", "", "", "", "no timetable"]
    work = tempfile.mkdtemp(prefix="torvik-fettt-")
    try:
        fet = os.path.join(work, "timetable.fet")
        with gzip.open(found[0], "rb") as src, open(fet, "wb") as dst:
            shutil.copyfileobj(src, dst)
        db = os.path.join(work, "school.db")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_RUNTIME_DIR=work,
                   QT_QPA_PLATFORM="offscreen")
        run([args.cli, "init", "--database", db], 60, env)
        _, out, err, _ = run([args.cli, "import-fet", fet, "--database", db], 300, env)
        with open(os.path.join(folder, "import.txt"), "w", encoding="utf-8") as f:
            f.write(out + err)
        m = re.search(r"Sabit başlangıç saatli etkinlikler: (\d+) blok", out)
        pinned = m.group(1) if m else "0"
        _, cout, cerr, _ = run([args.check, "--check-db", db], 300, env)
        with open(os.path.join(folder, "check.txt"), "w", encoding="utf-8") as f:
            f.write(cout + cerr)
        m = re.search(r"(\d+) of (\d+) blocks placed, (\d+) rule violations", cout)
        if not m:
            return [path, pinned, "", "", "", "error"]
        kinds = collections.Counter()
        for line in cout.splitlines()[1:]:
            words = re.sub(r"[0-9]+", "N", line.strip())
            if words:
                kinds[" ".join(words.split()[:6])] += 1
        return [path, pinned, m.group(2), m.group(1), m.group(3),
                "; ".join("%s ×%d" % (k, n) for k, n in kinds.most_common(4))]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cli", required=True)
    ap.add_argument("--check", required=True)
    ap.add_argument("--fet", default="fet-runs")
    ap.add_argument("--out", default="fet-timetables")
    ap.add_argument("--jobs", type=int, default=8)
    args = ap.parse_args()
    args.cli, args.check = os.path.abspath(args.cli), os.path.abspath(args.check)
    rows = [l.split("\t") for l in
            open(os.path.join(args.fet, "results.tsv"), encoding="utf-8").read().splitlines()[1:]]
    files = [r[0] for r in rows if r[1] == "complete"]
    os.makedirs(args.out, exist_ok=True)
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        done = sorted(pool.map(lambda p: one(args, p), files))
    with open(os.path.join(args.out, "results.tsv"), "w", encoding="utf-8") as f:
        f.write("file\tpinned\tblocks\tplaced\tviolations\tkinds\n")
        for r in done:
            f.write("\t".join(r) + "\n")
    clean = [r for r in done if r[4] == "0" and r[2] and r[2] == r[3]]
    print("FET timetables: %d; every block placed with no rule broken: %d; with violations: %d"
          % (len(done), len(clean), sum(1 for r in done if r[4] not in ("", "0"))))
    for r in done:
        if r not in clean:
            print("  %s: %s of %s placed, %s violations: %s" % (r[0].split("/examples/")[-1], r[3], r[2], r[4], r[5]))


if __name__ == "__main__":
    main()
