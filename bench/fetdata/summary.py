#!/usr/bin/env python3
"""The figures of a run_both.py run: outcomes of both programs, the shares the goal is measured by, and
seconds side by side, as Markdown for bench/RESULTS.md.

Usage: summary.py [--out both-runs]

  complete or proved   torvik's solve gives a complete week or proves the imported week impossible
                       (with the rules named)
  all in               every active activity of the file came in
  seconds              wall seconds of the solve process and of fet-cl on the files both complete;
                       ratio = torvik / fet-cl (fet-cl also places rooms, which Torvik has not)
"""

import argparse
import collections
import os
import statistics


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="both-runs")
    args = ap.parse_args()
    rows = [l.split("\t") for l in open(os.path.join(args.out, "results.tsv"), encoding="utf-8").read().splitlines()[1:]]
    n = len(rows)
    pct = lambda k: "%d (%d %%)" % (k, round(100 * k / n)) if n else "0"
    tor = collections.Counter(r[3] for r in rows)
    fet = collections.Counter(r[1] for r in rows)
    print("| outcome | torvik-cli import-fet + solve | fet-cl |")
    print("|---|---|---|")
    for k in ("complete", "impossible", "incomplete", "timeout", "refused", "no lessons", "error"):
        if tor.get(k) or fet.get(k):
            print("| %s | %s | %s |" % (k, pct(tor.get(k, 0)), pct(fet.get(k, 0))))
    done = [r for r in rows if r[3] in ("complete", "impossible")]
    print()
    print("Files: %d. Complete or proved impossible: %s; complete: %s." % (n, pct(len(done)), pct(tor["complete"])))
    whole = [r for r in rows if r[5] and r[5].split("/")[0] == r[5].split("/")[1]]
    whole_done = [r for r in whole if r[3] == "complete"]
    taken = sum(int(r[5].split("/")[0]) for r in rows if r[5])
    total = sum(int(r[5].split("/")[1]) for r in rows if r[5])
    print("Every activity in: %s (of them complete: %d); activities in over all files: %d of %d (%d %%)."
          % (pct(len(whole)), len(whole_done), taken, total, round(100 * taken / total) if total else 0))
    checked = [r for r in rows if r[3] == "complete" and len(r) > 9 and r[9] not in ("", "error")]
    if checked:
        print("Complete weeks read by the rule checker: %d, with no rule broken: %d."
              % (len(checked), sum(1 for r in checked if r[9] == "0")))
    both = [r for r in rows if r[3] == "complete" and r[1] == "complete" and r[4] and r[2]]
    if both:
        t = [float(r[4]) for r in both]
        f = [float(r[2]) for r in both]
        ratios = [a / b for a, b in zip(t, f) if b > 0]
        print("Both complete: %d files; wall seconds median torvik %.2f, fet-cl %.2f; median ratio %.2f; "
              "torvik faster on %d." % (len(both), statistics.median(t), statistics.median(f),
                                        statistics.median(ratios), sum(1 for x in ratios if x < 1)))
    refused = collections.Counter(r[8].split(":")[0] for r in rows if r[3] == "refused")
    if refused:
        print()
        print("Refused, by reason: " + "; ".join("%s (%d)" % kv for kv in refused.most_common()) + ".")
    proved = [r for r in rows if r[3] == "impossible"]
    if proved:
        print()
        print("Proved impossible, with the rule the import made hard (fet-cl on the same file):")
        print()
        for r in sorted(proved):
            name = r[0].split("/examples/")[-1]
            print("- %s (fet-cl: %s): %s" % (name, r[1], r[8][:200]))


if __name__ == "__main__":
    main()
