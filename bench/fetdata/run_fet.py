#!/usr/bin/env python3
"""Run fet-cl on each chosen FET file under a time limit and record whether it found a timetable.

Usage: run_fet.py [--list fet-files.txt] [--out fet-runs] [--limit 120] [--jobs 4] [FILE...]

Each file gets its own folder under --out (named after its path below the examples folder):
  stdout.txt        fet-cl's messages (conversion notes, warnings it answered, the outcome)
  time.txt          /usr/bin/time: wall s, user s, system s, max RSS KiB
  logs/             fet-cl's logs (result.txt, max_placed_activities.txt, file_open.log)
  result/           the timetable files fet-cl wrote, HTML switched off: the data-and-timetable
                    .fet (gzipped), the soft conflicts and the random seeds (to repeat a run)
and one line of results.tsv at --out: file, status, wall s, FET's own searching time, CPU s,
activities placed / total, exit code.

status: complete        "Simulation successful"
        timeout         the time limit passed first (FET writes its best partial timetable)
        refused         FET's checks before generation found the data impossible
                        ("Cannot precompute - data is wrong - aborting"; the reason is above it)
        error           anything else (read stdout.txt)

fet-cl is one process on one core; --jobs (at most 4 by default) runs several files at once.
FET takes its random seed from the clock, so times move from run to run; the seeds it used are
kept, and `fet-cl --randomseeds10=...` (see its --help) repeats a run exactly.
"""

import argparse
import concurrent.futures as cf
import gzip
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

EXAMPLES = "/usr/share/doc/fet-data/examples/"

# Every HTML/CSV/XML timetable off: only the data-and-timetable file, the conflicts and the seeds
# are written, so the files' sizes do not weigh on the time and the folders stay small.
QUIET = ["--htmllevel=0", "--writetimetablesstatistics=false", "--writetimetablesxml=false",
         "--exportcsv=false"] + ["--writetimetables%s=false" % w for w in (
             "dayshorizontal", "daysvertical", "timehorizontal", "timevertical", "subgroups",
             "groups", "years", "teachers", "teachersfreeperiods", "rooms", "subjects",
             "activitytags", "activities")]


def slug(path):
    """Folder name of a file's run: its path from the examples' FET-* folder on (so the
    rewritten copies of fet_as_imported.py get the names of their originals)."""
    parts = path.split(os.sep)
    starts = [i for i, x in enumerate(parts) if x.startswith("FET-")]
    rel = "/".join(parts[starts[0]:]) if starts else os.path.basename(path)
    rel = re.sub(r"\.fet$", "", rel)
    return re.sub(r"[^A-Za-z0-9._-]+", "_", rel.replace("/", "__"))


def placed(logs):
    """(placed, total) from max_placed_activities.txt and result, or (None, None)."""
    best = None
    try:
        with open(os.path.join(logs, "max_placed_activities.txt"), encoding="utf-8-sig") as f:
            for line in f:
                m = re.search(r"reached (\d+) activities placed", line)
                if m:
                    best = int(m.group(1))
    except OSError:
        pass
    return best


def classify(out):
    """Outcome of one fet-cl run from its messages (also used to re-read kept stdout.txt)."""
    if "Simulation successful" in out:
        return "complete"
    if "Time exceeded" in out:
        return "timeout"
    if "[killed by guard]" in out:
        # fet-cl did not stop at its own limit (seen while it was still placing its first
        # activities): ended by the guard at limit + 120 s, so a timeout as well.
        return "timeout"
    # FET's checks before generation ("Cannot precompute - data is wrong - aborting"): FET
    # proves the data impossible (e.g. more activities under min-days than 2 x available days).
    if "Cannot precompute" in out or "aborting" in out:
        return "refused"
    return "error"


def refusal_reason(out):
    """The first reason fet-cl gives before "Cannot precompute", shortened: the constraint kind
    and why (e.g. "min days between activities: teacher has at most 2 available days")."""
    m = re.search(r"Message: Time constraint\n([^\n]+)\n(?:.*\n)*? cannot be respected because "
                  r"(teacher|students|subgroup)[^\n]*? (has at most \d+ available days)", out)
    if m:
        return "%s: %s %s" % (m.group(1).strip().lower(), m.group(2), m.group(3))
    m = re.search(r"Message: ([^\n]+)", out[out.rfind("Title:"):]) if "Title:" in out else None
    return m.group(1)[:120] if m else ""


def run_one(path, out_root, limit):
    name = slug(path)
    folder = os.path.join(out_root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    work = tempfile.mkdtemp(prefix="fetcl-")
    cmd = ["/usr/bin/time", "-f", "%e %U %S %M", "-o", os.path.join(folder, "time.txt"),
           "fet-cl", "--inputfile=" + path, "--outputdir=" + work,
           "--timelimitseconds=%d" % limit] + QUIET
    t0 = time.monotonic()
    # fet-cl answers its own message boxes with their default buttons; the outer timeout is
    # only a guard against a run that does not stop at its own limit. fet-cl gets its own
    # process group, so that the guard ends fet-cl itself and not only /usr/bin/time.
    p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, start_new_session=True)
    try:
        raw, _ = p.communicate(timeout=limit + 120)
        out, rc = raw.decode("utf-8", "replace"), p.returncode
    except subprocess.TimeoutExpired:
        # SIGTERM first: fet-cl then writes its best timetable so far and exits.
        os.killpg(p.pid, signal.SIGTERM)
        try:
            raw, _ = p.communicate(timeout=15)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            raw, _ = p.communicate()
        out, rc = raw.decode("utf-8", "replace") + "\n[killed by guard]\n", -9
    wall = time.monotonic() - t0
    with open(os.path.join(folder, "stdout.txt"), "w", encoding="utf-8") as f:
        f.write(out)
    if os.path.isdir(os.path.join(work, "logs")):
        shutil.copytree(os.path.join(work, "logs"), os.path.join(folder, "logs"))
    res = os.path.join(folder, "result")
    os.makedirs(res)
    tt = os.path.join(work, "timetables")
    if os.path.isdir(tt):
        for sub in os.listdir(tt):
            for fn in os.listdir(os.path.join(tt, sub)):
                src = os.path.join(tt, sub, fn)
                if fn.endswith(".fet"):
                    with open(src, "rb") as fi, gzip.open(os.path.join(res, fn + ".gz"), "wb") as fo:
                        shutil.copyfileobj(fi, fo)
                elif fn.endswith(".txt"):
                    shutil.copy(src, res)
    shutil.rmtree(work, ignore_errors=True)

    status = classify(out)
    search = re.search(r"Total searching time \(seconds\): (\d+)", out)
    cpu = ""
    try:
        with open(os.path.join(folder, "time.txt")) as f:
            fields = f.read().split()
            wall_t, user, sys_ = float(fields[-4]), float(fields[-3]), float(fields[-2])
            cpu = "%.2f" % (user + sys_)
            wall = wall_t
    except (OSError, ValueError, IndexError):
        pass
    best = placed(os.path.join(folder, "logs"))
    return [path, status, "%.2f" % wall, search.group(1) if search else "", cpu,
            "" if best is None else str(best), str(rc)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", default="fet-files.txt")
    ap.add_argument("--out", default="fet-runs")
    ap.add_argument("--limit", type=int, default=120)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    files = args.files or [l.strip() for l in open(args.list, encoding="utf-8") if l.strip()]
    os.makedirs(args.out, exist_ok=True)
    table = os.path.join(args.out, "results.tsv")
    done = {}
    if os.path.exists(table):  # a re-run replaces the lines of the files it runs again
        for line in open(table, encoding="utf-8").read().splitlines()[1:]:
            done[line.split("\t")[0]] = line
    scratch = tempfile.mkdtemp(prefix="fetcl-version-")  # --version also writes a file there
    version = subprocess.run(["fet-cl", "--version", "--outputdir=" + scratch],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode()
    shutil.rmtree(scratch, ignore_errors=True)
    with open(os.path.join(args.out, "fet-cl-version.txt"), "w") as f:
        f.write(version)
    with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(run_one, p, args.out, args.limit): p for p in files}
        for fut in cf.as_completed(futures):
            row = fut.result()
            done[row[0]] = "\t".join(row)
            print("\t".join(row[1:3]), slug(row[0]), flush=True)
            with open(table, "w", encoding="utf-8") as f:
                f.write("file\tstatus\twall_s\tfet_search_s\tcpu_s\tmax_placed\texit\n")
                for k in sorted(done):
                    f.write(done[k] + "\n")


if __name__ == "__main__":
    main()
