#!/usr/bin/env python3
"""Bring each FET file into a fresh database with `torvik-cli import-fet`, then `solve` it, and
record what came in, how the solve ended and its seconds, beside fet-cl's run of the same file.

Usage: run_torvik.py --cli PATH/torvik-cli [--list fet-files.txt] [--out torvik-runs]
                     [--budget 60] [--threads 2] [--jobs 2] [--check PATH/bench_plant] [FILE...]

Per file, a folder under --out (named as run_fet.py names it) keeps import.txt (the import's
report: what came in, notes, what was not taken), solve.json (solve --json) and solve.err (its
messages: the start check's refusal is there), and one line of results.tsv:

  file, import exit, class-teacher-course rows, not-taken lines, solve exit, outcome,
  placed/elements, seconds (wall, solve process), explanation, rule violations of the stored week
  (with --check PATH/bench_plant: the independent rule checker reads the database the solve wrote)

outcome: complete        every element placed
         incomplete      the budget ran out with elements left
         impossible      proved impossible (the explanation names the rule)
         refused         the week could not be loaded (more than the model holds) or the start check
                         refused it (message in solve.err)
         no lessons      the import brought no class-teacher-course row
The databases are temporary; nothing is kept but the texts.
"""

import argparse
import concurrent.futures as cf
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_fet import slug  # noqa: E402


def run(cmd, timeout, env=None):
    t0 = time.monotonic()
    try:
        p = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=timeout, env=env)
        return p.returncode, p.stdout.decode("utf-8", "replace"), \
            p.stderr.decode("utf-8", "replace"), time.monotonic() - t0
    except subprocess.TimeoutExpired as e:
        return -9, (e.stdout or b"").decode("utf-8", "replace"), \
            (e.stderr or b"").decode("utf-8", "replace") + "\n[killed by guard]\n", \
            time.monotonic() - t0


def check(checker, db, env, folder):
    """The rule violations the independent rule checker (bench_plant --check-db) finds in the stored
    week, as a number; its report is kept in check.txt. "" without a checker, "error" when it
    could not read the week."""
    if not checker:
        return ""
    rc, out, err, _ = run([checker, "--check-db", db], 300, env)
    with open(os.path.join(folder, "check.txt"), "w", encoding="utf-8") as f:
        f.write(out + err)
    m = re.search(r"(\d+) rule violations", out)
    return m.group(1) if m else "error"


def one(cli, path, out_root, budget, threads, checker=None):
    folder = os.path.join(out_root, slug(path))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    work = tempfile.mkdtemp(prefix="torvik-fet-")
    db = os.path.join(work, "school.db")
    # a fresh configuration folder, so that no setting of the machine's user reaches the run
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_RUNTIME_DIR=work, QT_QPA_PLATFORM="offscreen")
    try:
        subprocess.run([cli, "init", "--database", db], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        irc, iout, ierr, _ = run([cli, "import-fet", path, "--database", db], 300, env)
        with open(os.path.join(folder, "import.txt"), "w", encoding="utf-8") as f:
            f.write(iout + ierr)
        rows = re.search(r"Sınıf-öğretmen-ders satırları: (\d+)", iout)
        rows = int(rows.group(1)) if rows else 0
        dropped = iout.split("Aktarılamayanlar:")[1].count("\n  ") if "Aktarılamayanlar:" in iout else 0
        if rows == 0:
            return [path, str(irc), "0", str(dropped), "", "no lessons", "", "", "", "", ""]
        src, sout, serr, wall = run([cli, "solve", "--database", db, "--json", "--budget",
                                     str(budget), "--threads", str(threads)], budget + 120, env)
        with open(os.path.join(folder, "solve.json"), "w", encoding="utf-8") as f:
            f.write(sout)
        with open(os.path.join(folder, "solve.err"), "w", encoding="utf-8") as f:
            f.write(serr)
        try:
            j = json.loads(sout)
        except ValueError:
            first = [" ".join(x.split()) for x in (sout.strip() or serr.strip()).splitlines()[:1]]
            return [path, str(irc), str(rows), str(dropped), str(src), "refused", "",
                    "%.2f" % wall, "", first[0] if first else "", ""]
        if "error" in j:  # the week could not be loaded or the start check refused it
            return [path, str(irc), str(rows), str(dropped), str(src), "refused", "",
                    "%.2f" % wall, "", " ".join(str(j.get("message", j["error"])).split())[:300], ""]
        if j.get("unplaced") == 0:
            outcome = "complete"
        elif j.get("proved_impossible"):
            outcome = "impossible"
        else:
            outcome = "incomplete"
        return [path, str(irc), str(rows), str(dropped), str(src), outcome,
                "%s/%s" % (j.get("placed"), j.get("elements")), "%.2f" % wall,
                "%.3f" % j.get("seconds", 0), " / ".join(x.strip() for x in (j.get("explanation") or "").splitlines()
                           if x.strip())[:300], check(checker, db, env, folder)]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cli", required=True)
    ap.add_argument("--list", default="fet-files.txt")
    ap.add_argument("--out", default="torvik-runs")
    ap.add_argument("--budget", type=int, default=60)
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--check", default="")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    cli = os.path.abspath(args.cli)
    files = args.files or [l.strip() for l in open(args.list, encoding="utf-8") if l.strip()]
    os.makedirs(args.out, exist_ok=True)
    table = os.path.join(args.out, "results.tsv")
    done = {}
    if os.path.exists(table):
        for line in open(table, encoding="utf-8").read().splitlines()[1:]:
            done[line.split("\t")[0]] = line
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(one, cli, p, args.out, args.budget, args.threads,
                               os.path.abspath(args.check) if args.check else None) for p in files]
        for fut in cf.as_completed(futures):
            row = fut.result()
            done[row[0]] = "\t".join(row)
            print(row[5], row[7], slug(row[0]), flush=True)
            with open(table, "w", encoding="utf-8") as f:
                f.write("file\timport_exit\trows\tnot_taken_lines\tsolve_exit\toutcome\tplaced\t"
                        "wall_s\tsolve_s\texplanation\tviolations\n")
                for k in sorted(done):
                    f.write(done[k] + "\n")


if __name__ == "__main__":
    main()
