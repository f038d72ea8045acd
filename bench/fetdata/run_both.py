#!/usr/bin/env python3
"""Run fet-cl and `torvik-cli import-fet` + `solve` on the same FET files in one run, and write one
table of both outcomes and seconds side by side, with the share of each file's activities and hard
time constraints that came in.

Usage: run_both.py --cli PATH/torvik-cli [--list fet-files.txt] [--out both-runs]
                   [--fet-limit 120] [--budget 60] [--threads 2] [--jobs 4] [--no-fet]
                   [--check PATH/bench_plant] [FILE...]

Each file is taken by one worker: fet-cl first (one core, its time limit), then the import and the
solve (`--threads` cores, the budget); --jobs workers run at once, so both programs see the same
machine. The folders of run_fet.py (fet/) and run_torvik.py (torvik/) are kept under --out, and
results.tsv has one line per file:

  file, fet outcome, fet wall s, torvik outcome, torvik wall s (solve), activities in / active,
  hard time constraints not taken (lines of the import's report), rows, explanation, rule violations
  of the stored week (with --check: bench_plant --check-db, the independent rule checker of the tests)

torvik outcome: complete, impossible (proved, the explanation names the rule), incomplete (the
budget ran out), refused (the start check), no lessons (nothing came in). "all in" in
summary.py counts a file whose every active activity came in.
With --no-fet the fet-cl runs already in --out/fet are read instead of made again.
"""

import argparse
import concurrent.futures as cf
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetxml  # noqa: E402
import run_fet  # noqa: E402
import run_torvik  # noqa: E402


def activities_in(path, import_text):
    """(active activities, of them the ones the import took): the report names every activity
    group it left out by its first id ("Etkinlik 12 (...)")."""
    f = fetxml.FetFile(path)
    active = [a for a in f.activities if a.active]
    parts = {}
    for a in active:
        parts.setdefault(a.group_id or a.id, []).append(a)
    left = set()
    tail = import_text.split("Aktarılamayanlar:", 1)
    if len(tail) == 2:
        for m in re.finditer(r"Etkinlik (\d+) \(", tail[1]):
            left.add(int(m.group(1)))
    out = sum(len(parts.get(g, [])) for g in left)
    return len(active), len(active) - out


def constraint_lines(import_text):
    """Lines of the report about time constraints left out or taken in part."""
    tail = import_text.split("Aktarılamayanlar:", 1)
    if len(tail) < 2:
        return 0
    return sum(1 for line in tail[1].splitlines()
               if line.strip() and not line.strip().startswith(("Etkinlik", "Ders ", "Yer kısıtlaması"))
               and "derslik" not in line and "etkinlik etiketi" not in line)


def fet_row(path, out, limit, reuse):
    table = os.path.join(out, "results.tsv")
    if reuse and os.path.exists(table):
        for line in open(table, encoding="utf-8").read().splitlines()[1:]:
            row = line.split("\t")
            if row[0] == path:
                return row
    return run_fet.run_one(path, out, limit)


def one(args, path):
    fet = fet_row(path, os.path.join(args.out, "fet"), args.fet_limit, args.no_fet)
    tor = run_torvik.one(args.cli, path, os.path.join(args.out, "torvik"), args.budget, args.threads,
                         args.check or None)
    with open(os.path.join(args.out, "torvik", run_fet.slug(path), "import.txt"), encoding="utf-8") as f:
        report = f.read()
    total, taken = activities_in(path, report)
    return [path, fet[1], fet[2], tor[5], tor[7], "%d/%d" % (taken, total),
            str(constraint_lines(report)), tor[2], tor[9], tor[10]]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cli", required=True)
    ap.add_argument("--list", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "fet-files.txt"))
    ap.add_argument("--out", default="both-runs")
    ap.add_argument("--fet-limit", type=int, default=120)
    ap.add_argument("--budget", type=int, default=60)
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--no-fet", action="store_true")
    ap.add_argument("--check", default="")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    args.cli = os.path.abspath(args.cli)
    if args.check:
        args.check = os.path.abspath(args.check)
    files = args.files or [l.strip() for l in open(args.list, encoding="utf-8") if l.strip()]
    for sub in ("fet", "torvik"):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)
    table = os.path.join(args.out, "results.tsv")
    done = {}
    if os.path.exists(table):  # a re-run replaces the lines of the files it runs again
        for line in open(table, encoding="utf-8").read().splitlines()[1:]:
            done[line.split("\t")[0]] = line
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(one, args, p) for p in files]
        for fut in cf.as_completed(futures):
            row = fut.result()
            done[row[0]] = "\t".join(row)
            print("fet %s %s | torvik %s %s | in %s | violations %s" % (row[1], row[2], row[3], row[4], row[5],
                                                                       row[9] or "-"),
                  run_fet.slug(row[0]), flush=True)
            with open(table, "w", encoding="utf-8") as f:
                f.write("file\tfet\tfet_s\ttorvik\ttorvik_s\tactivities_in\tconstraints_not_taken\trows\t"
                        "explanation\tviolations\n")
                for k in sorted(done):
                    f.write(done[k] + "\n")


if __name__ == "__main__":
    main()
