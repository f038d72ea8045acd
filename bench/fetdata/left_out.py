#!/usr/bin/env python3
"""What the import left out of FET's example files, by reason, from a run_both.py run: the active
activities (a split activity's parts each counted) the import's reports name under
"Aktarılamayanlar:", grouped by the first reason that kept each out, as Markdown.

Usage: left_out.py [--out both-runs]

Columns: activities left out for the reason (share of all active activities of the files), files
where the reason occurs, and files whose every left-out activity has that reason alone (they would
come in whole if that kind of activity came in). The last lines give the files that come in whole
once every kind of lesson on several sets, class parts, divided sets and several teachers comes in.
"""

import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetxml  # noqa: E402
from run_fet import slug  # noqa: E402

# (key, caption, the report's words): in the order the import tries them.
REASONS = [
    ("sets", "several student sets at once", "birden fazla öğrenci grubu"),
    ("part", "a part of a class (FET group or subgroup)", "bir sınıfın bölümü"),
    ("divided", "a set divided over several classes, as a whole", "birden fazla sınıfa bölünmüş"),
    ("teachers", "several teachers", "birden fazla öğretmen"),
    ("nostudents", "no students (teachers' meetings, duties)", "öğrenci grubu yok"),
]
# The kinds of lesson joined and grouped lessons bring in (no students stay out by design).
JOINED = {"sets", "part", "divided", "teachers"}


def reason_of(text):
    for key, _, words in REASONS:
        if words in text:
            return key
    return "other"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="both-runs")
    args = ap.parse_args()
    rows = [l.split("\t") for l in
            open(os.path.join(args.out, "results.tsv"), encoding="utf-8").read().splitlines()[1:]]
    left = collections.Counter()
    files = collections.Counter()
    alone = collections.Counter()
    total = 0
    whole_after = 0
    whole_now = 0
    for r in rows:
        path = r[0]
        f = fetxml.FetFile(path)
        parts = {}
        for a in f.activities:
            if a.active:
                parts.setdefault(a.group_id or a.id, []).append(a)
        total += sum(len(p) for p in parts.values())
        report = os.path.join(args.out, "torvik", slug(path), "import.txt")
        text = open(report, encoding="utf-8").read() if os.path.exists(report) else ""
        tail = text.split("Aktarılamayanlar:", 1)
        kinds = collections.Counter()
        if len(tail) == 2:
            for m in re.finditer(r"^  Etkinlik (\d+) \(.*?\): (.*)$", tail[1], re.M):
                n = len(parts.get(int(m.group(1)), []))
                if n:  # inactive activities count nowhere
                    kinds[reason_of(m.group(2))] += n
        for k, n in kinds.items():
            left[k] += n
            files[k] += 1
        if len(kinds) == 1:
            alone[next(iter(kinds))] += 1
        if not kinds:
            whole_now += 1
        if set(kinds) <= JOINED:
            whole_after += 1
    n = len(rows)
    print("| activities left out for | activities | files | files where it is the only reason |")
    print("|---|---|---|---|")
    for key, caption, _ in REASONS + [("other", "other (a set, subject or teacher FET does not define)", "")]:
        if left[key] or key != "other":
            print("| %s | %d (%.1f %%) | %d | %d |" % (caption, left[key], 100.0 * left[key] / total if total else 0,
                                                     files[key], alone[key]))
    out = sum(left.values())
    print()
    print("Files: %d; active activities: %d, left out: %d (%.1f %%). Every activity in: %d files; with "
          "lessons on several sets, class parts, divided sets and several teachers in as well: %d files "
          "(the rest also have activities without students)."
          % (n, total, out, 100.0 * out / total if total else 0, whole_now, whole_after))


if __name__ == "__main__":
    main()
