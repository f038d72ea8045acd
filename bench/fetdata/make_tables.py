#!/usr/bin/env python3
"""Tables of the report from survey.json and the runs' results.tsv files.

Usage: make_tables.py [--survey survey.json] [--runs fet-runs] [--strict-runs fet-runs-strict]
                      [--torvik-runs torvik-runs] [--out tables.md] [--details survey-files.md]
                      [--text report-text.md] [--report survey-report.md]

tables.md holds the summary tables and the per-file table; survey-report.md is the written part
(report-text.md) followed by them; survey-files.md holds one section per file with every time
constraint type, its weights and counts.
"""

import argparse
import collections
import json
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_fet  # noqa: E402  (classify: the outcome of a kept run, re-read from its stdout)
import survey  # noqa: E402

LEVELS = list(survey.LEVEL_FEATURES)
KIND_SHORT = {"one teacher + one class": "plain", "several teachers": "2+T", "no teacher": "0T",
              "several student sets": "2+S", "divided set as a whole": "div", "subgroup": "sub",
              "no students": "0S"}


def pct(n, d):
    return "%d (%.0f %%)" % (n, 100.0 * n / d) if d else "0"


def load_runs(folder, fet=True):
    """results.tsv of run_fet.py (fet=True) or run_torvik.py, keyed by the file's run folder
    name, so that a rewritten copy (fet_as_imported.py) finds its original."""
    runs = {}
    table = os.path.join(folder, "results.tsv")
    if not os.path.exists(table):
        return runs
    lines = open(table, encoding="utf-8").read().splitlines()
    head = lines[0].split("\t")
    for line in lines[1:]:
        row = dict(zip(head, line.split("\t")))
        key = run_fet.slug(row["file"])
        out = os.path.join(folder, key, "stdout.txt")
        if fet and os.path.exists(out):  # the outcome as the current rules read it
            row["status"] = run_fet.classify(open(out, encoding="utf-8").read())
        runs[key] = row
    return runs


def md_table(head, rows):
    out = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    out += ["| " + " | ".join(str(x) for x in r) + " |" for r in rows]
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--survey", default="survey.json")
    ap.add_argument("--runs", default="fet-runs")
    ap.add_argument("--strict-runs", default="fet-runs-strict")
    ap.add_argument("--torvik-runs", default="torvik-runs")
    ap.add_argument("--out", default="tables.md")
    ap.add_argument("--details", default="survey-files.md")
    ap.add_argument("--text", default="report-text.md",
                    help="the report's written part; survey-report.md is it followed by the tables")
    ap.add_argument("--report", default="survey-report.md")
    args = ap.parse_args()
    rows = [r for r in json.load(open(args.survey, encoding="utf-8")) if "error" not in r]
    fet = load_runs(args.runs)
    strict = load_runs(args.strict_runs)
    torvik = load_runs(args.torvik_runs, fet=False)
    for r in rows:
        key = run_fet.slug(r["path"])
        r["fet"], r["strict"], r["torvik"] = fet.get(key, {}), strict.get(key, {}), torvik.get(key, {})
    runs = {r["path"]: r["fet"] for r in rows}
    n = len(rows)
    md = []

    # ---- FET's runs -------------------------------------------------------------------------
    status = collections.Counter(r["fet"].get("status", "not run") for r in rows)
    md.append("## fet-cl on the chosen files\n")
    md.append(md_table(["outcome", "files"], [(k, pct(v, n)) for k, v in status.most_common()]))
    done = [float(runs[r["path"]]["wall_s"]) for r in rows
            if runs.get(r["path"], {}).get("status") == "complete"]
    if done:
        done.sort()
        md.append("\nWall seconds of the complete runs: median %.2f, 90th percentile %.2f, "
                  "max %.2f; %d under 1 s, %d under 10 s.\n"
                  % (statistics.median(done), done[int(0.9 * (len(done) - 1))], done[-1],
                     sum(1 for x in done if x < 1), sum(1 for x in done if x < 10)))

    if any(r["strict"] for r in rows):
        md.append("\n### fet-cl on the files rewritten with every lesson's blocks on different "
                  "days at 100 % (fet_as_imported.py)\n")
        cross = collections.Counter((r["fet"].get("status", "not run"),
                                     r["strict"].get("status", "not run")) for r in rows)
        md.append(md_table(["original", "rewritten", "files"],
                           [(a, b, v) for (a, b), v in sorted(cross.items())]))
        why = collections.Counter()
        for r in rows:
            if r["strict"].get("status") == "refused":
                out = os.path.join(args.strict_runs, run_fet.slug(r["path"]), "stdout.txt")
                why[run_fet.refusal_reason(open(out, encoding="utf-8").read())] += 1
        if why:
            md.append("\nWhy fet-cl refuses the rewritten files (its first reason):\n\n")
            md.append(md_table(["reason", "files"], why.most_common()))
    if any(r["torvik"] for r in rows):
        md.append("\n## torvik-cli import-fet + solve today\n")
        oc = collections.Counter(r["torvik"].get("outcome", "not run") for r in rows)
        md.append(md_table(["outcome", "files"], [(k, pct(v, n)) for k, v in oc.most_common()]))
        md.append("\nThe files that come in and solve: " + "; ".join(
            "%s (%s s, FET %s %s s)" % (r["file"].split("/", 1)[1], r["torvik"].get("wall_s"),
                                       r["fet"].get("status", "–"), r["fet"].get("wall_s", ""))
            for r in rows if r["torvik"].get("outcome") in ("complete", "impossible")) + ".\n")

    # ---- levels -----------------------------------------------------------------------------
    def keeps(w):
        return bool(w) and not w["groups_same_day"] and not w["joined_same_day"] \
            and not w["teachers_over_gap_limit"]

    for r in rows:
        # a FET timetable (of the file or of its rewritten copy) keeps the model's added rules:
        # the imported school, which only leaves constraints out, has a complete week
        r["known_solvable"] = keeps(r.get("witness")) or keeps(r.get("witness_strict"))
    md.append("\n## What comes in, by feature set\n")
    head = ["feature set", "every activity in", "≥ 90 % of activities in",
            "complete (every hard rule too)", "complete and FET completes it",
            "≥ 90 % in and known solvable"]
    lrows = []
    for lv in LEVELS:
        lrows.append((lv, pct(sum(1 for r in rows if r["comes_in_" + lv]), n),
                      pct(sum(1 for r in rows if r["comes_in90_" + lv]), n),
                      pct(sum(1 for r in rows if r["complete_" + lv]), n),
                      sum(1 for r in rows if r["complete_" + lv]
                          and runs.get(r["path"], {}).get("status") == "complete"),
                      pct(sum(1 for r in rows if r["comes_in90_" + lv] and r["known_solvable"]),
                          n)))
    md.append(md_table(head, lrows))
    md.append("\nKnown solvable: fet-cl's timetable of the file, or of its copy with every lesson's "
              "blocks on different days at 100 %, puts every lesson's blocks on different days "
              "and keeps each teacher's gap limit counted as the model counts gaps; the imported "
              "school only leaves constraints out, so it has a complete week.\n")
    total_acts = sum(r["activities"] for r in rows)
    md.append("\nActivities that come in, over all %d files (%d active activities): " % (n, total_acts)
              + ", ".join("%s %.0f %%" % (lv, 100.0 * sum(r["acts_in_" + lv] for r in rows)
                                              / total_acts) for lv in LEVELS) + ".\n")

    # ---- greedy: which feature next ---------------------------------------------------------
    md.append("\n## Features after L2+fixes, in the order that completes most files\n")
    have = set(survey.LEVEL_FEATURES["L2+fixes"])
    curve = []
    remaining = [set(r["needs"]) - have for r in rows]
    base = sum(1 for x in remaining if not x)
    curve.append(("L2+fixes", "", base))
    todo = {f for x in remaining for f in x}
    while todo:
        best = max(sorted(todo), key=lambda f: sum(1 for x in remaining if not (x - have - {f})))
        have.add(best)
        todo.discard(best)
        curve.append(("+ " + best, survey.FEATURES[best][1],
                      sum(1 for x in remaining if not (x - have))))
    md.append(md_table(["step", "what it is", "files complete"],
                       [(a, b, pct(c, n)) for a, b, c in curve]))

    # ---- needs ------------------------------------------------------------------------------
    md.append("\n## Features the files need (files, and instances: activities or constraints)\n")
    files_need = collections.Counter()
    inst = collections.Counter()
    for r in rows:
        for k, v in r["needs"].items():
            files_need[k] += 1
            inst[k] += v
    md.append(md_table(["feature", "level", "files", "instances"],
                       [(k, survey.FEATURES[k][0], pct(v, n), inst[k])
                        for k, v in files_need.most_common()]))
    md.append("\nBy reason:\n\n")
    reasons = collections.Counter()
    rinst = collections.Counter()
    for r in rows:
        for k, v in r["needs_detail"].items():
            reasons[k] += 1
            rinst[k] += v
    md.append(md_table(["feature — reason", "files", "instances"],
                       [(k, v, rinst[k]) for k, v in reasons.most_common()]))

    # ---- constraint types -------------------------------------------------------------------
    md.append("\n## Time constraint types across the files\n")
    t_files_hard, t_files_soft = collections.Counter(), collections.Counter()
    t_hard, t_soft, t_inactive = collections.Counter(), collections.Counter(), collections.Counter()
    for r in rows:
        for t, v in r["time_types"].items():
            t_hard[t] += v["hard"]
            t_soft[t] += v["soft"]
            t_inactive[t] += v["inactive"]
            t_files_hard[t] += v["hard"] > 0
            t_files_soft[t] += v["soft"] > 0
    md.append(md_table(["type", "files at 100 %", "instances at 100 %", "files < 100 %",
                        "instances < 100 %", "inactive"],
                       [(t[len("Constraint"):], pct(t_files_hard[t], n), t_hard[t],
                         t_files_soft[t], t_soft[t], t_inactive[t])
                        for t in sorted(t_hard, key=lambda x: (-t_files_hard[x], -t_hard[x], x))]))
    vals = collections.defaultdict(collections.Counter)
    for r in rows:
        for t, vs in r["hard_values"].items():
            for v in vs:
                vals[t][v] += 1
    md.append("\nValues of the limits at 100 % (value: files):\n\n")
    md.append(md_table(["type", "values"],
                       [(t[len("Constraint"):], ", ".join("%s: %d" % kv for kv in sorted(c.items())))
                        for t, c in sorted(vals.items())]))

    # room constraints
    sp_files, sp_inst = collections.Counter(), collections.Counter()
    for r in rows:
        for t, v in r["space_types"].items():
            sp_files[t] += 1
            sp_inst[t] += v
    md.append("\nRoom (space) constraints, outside the model: %d files have some (%d instances, "
              "%d at 100 %%). Most common: %s.\n"
              % (sum(1 for r in rows if r["space_types"]), sum(sp_inst.values()),
                 sum(r["space_hard"] for r in rows),
                 ", ".join("%s (%d files)" % (t[len("Constraint"):], c)
                           for t, c in sp_files.most_common(6))))

    # ---- structure --------------------------------------------------------------------------
    md.append("\n## Structure\n")
    kinds = collections.Counter()
    kind_h = collections.Counter()
    kind_l = collections.Counter()
    kind_files = collections.Counter()
    for r in rows:
        for k, v in r["kinds"].items():
            kinds[k] += v
            kind_h[k] += r["kind_hours"][k]
            kind_l[k] += r["kind_lessons"][k]
            kind_files[k] += v > 0
    total_lessons = sum(kind_l.values())
    md.append(md_table(["activity kind", "activities", "lessons (split activity once)", "hours",
                        "files with any"],
                       [(k, pct(kinds[k], total_acts), pct(kind_l[k], total_lessons), kind_h[k],
                         kind_files[k]) for k in survey.Survey.KINDS]))
    md.append("\nAcross kinds: %d activities have several teachers (%d files), %d no teacher "
              "(%d files).\n" % (sum(r["any_several_teachers"] for r in rows),
                                 sum(1 for r in rows if r["any_several_teachers"]),
                                 sum(r["any_no_teacher"] for r in rows),
                                 sum(1 for r in rows if r["any_no_teacher"])))
    shapes = collections.Counter(r["structure"] for r in rows)
    md.append("\n" + md_table(["students tree", "files"], [(k, v) for k, v in shapes.most_common()]))
    md.append("\nYears whose groups overlap (one subgroup under several groups of the year: FET's "
              "several divisions of one year): %d years in %d files. Groups shared by several "
              "years: %d in %d files.\n"
              % (sum(r["overlapping_years"] for r in rows),
                 sum(1 for r in rows if r["overlapping_years"]),
                 sum(r["shared_groups"] for r in rows),
                 sum(1 for r in rows if r["shared_groups"])))
    forms = collections.Counter(r["hour_form"] for r in rows)
    md.append("\n" + md_table(["hour names", "files", "examples"],
                              [(k, v, "; ".join(" / ".join(x["hour_examples"]) for x in rows
                                                if x["hour_form"] == k)[:160])
                               for k, v in forms.most_common()]))
    br = collections.Counter(r["breaks"]["form"] for r in rows)
    md.append("\n" + md_table(["breaks (100 %)", "files"], [(k, v) for k, v in br.most_common()]))
    dur = collections.Counter()
    for r in rows:
        for k, v in r["durations"].items():
            dur[int(k)] += v
    md.append("\nActivity durations (activities): " + ", ".join(
        "%d h: %d" % kv for kv in sorted(dur.items())) + ".\n")
    parts, totals = collections.Counter(), collections.Counter()
    for r in rows:
        for k, v in r["split_parts"].items():
            parts[int(k)] += v
        for k, v in r["split_totals"].items():
            totals[int(k)] += v
    md.append("\nSplit activities (activity groups): %d in %d files; parts per group: %s; total "
              "hours per group: %s. Groups with more parts than days: %d (%d files); with more "
              "than 7 parts: %d.\n"
              % (sum(r["activity_groups"] for r in rows),
                 sum(1 for r in rows if r["activity_groups"]),
                 ", ".join("%d: %d" % kv for kv in sorted(parts.items())),
                 ", ".join("%d: %d" % kv for kv in sorted(totals.items())),
                 sum(r["groups_more_parts_than_days"] for r in rows),
                 sum(1 for r in rows if r["groups_more_parts_than_days"]),
                 sum(r["groups_more_than_7_parts"] for r in rows)))
    md.append("\nClasses (years without groups, groups): %d; whose lesson hours fill their open "
              "hours exactly: %d; fewer: %d; more: %d. Files whose every class is full: %d.\n"
              % (sum(r["classes"] for r in rows), sum(r["classes_full"] for r in rows),
                 sum(r["classes_under"] for r in rows), sum(r["classes_over"] for r in rows),
                 sum(1 for r in rows if r["classes"] and not r["classes_under"]
                     and not r["classes_over"])))
    md.append("\nPreferred times at 100 %%: %d activities restricted in %d files; shapes: %s; "
              "subjects restricted %d, of which %d as one window for the whole course.\n"
              % (sum(r["restricted_activities"] for r in rows),
                 sum(1 for r in rows if r["restricted_activities"]),
                 ", ".join("%s %d" % kv for kv in sum(
                     (collections.Counter(r["restriction_shapes"]) for r in rows),
                     collections.Counter()).most_common()),
                 sum(r["restricted_subjects"] for r in rows),
                 sum(r["restricted_subjects_as_course_window"] for r in rows)))
    md.append("\nPinned activities (preferred starting time with day and hour, 100 %%): %d in %d "
              "files (%d permanently locked).\n"
              % (sum(r["pins"] for r in rows), sum(1 for r in rows if r["pins"]),
                 sum(r["pins_locked"] for r in rows)))

    # ---- witness ----------------------------------------------------------------------------
    wit = [r for r in rows if r.get("witness")]
    if wit:
        md.append("\n## FET's own timetables against the model's added rules\n")
        md.append("Of the %d files FET completed: every split activity's parts on different days "
                  "in %d; a class's activities of one subject and teacher (one lesson after the "
                  "import) on different days in %d, and at most side by side on a shared day in "
                  "%d; teachers' weekly gap limits kept when closed hours inside a day count as "
                  "gaps in %d of %d files with such limits.\n"
                  % (len(wit), sum(1 for r in wit if r["witness"]["groups_same_day"] == 0),
                     sum(1 for r in wit if r["witness"]["joined_same_day"] == 0),
                     sum(1 for r in wit if r["witness"]["joined_same_day_apart"] == 0),
                     sum(1 for r in wit if r["witness"]["teachers_with_gap_limit"]
                         and r["witness"]["teachers_over_gap_limit"] == 0),
                     sum(1 for r in wit if r["witness"]["teachers_with_gap_limit"])))

    # ---- what the model's own rules cost ----------------------------------------------------
    def w_ok(r, apart_only, gaps_as_model, any_day=False):
        w = r.get("witness")
        if not w:
            return False
        if gaps_as_model and w["teachers_over_gap_limit"]:
            return False
        if any_day:
            return True
        if apart_only:
            return not w["groups_same_day_apart"] and not w["joined_same_day_apart"]
        return not w["groups_same_day"] and not w["joined_same_day"]

    def s_ok(r):
        w = r.get("witness_strict")
        return bool(w) and not w["groups_same_day"] and not w["joined_same_day"] \
            and not w["teachers_over_gap_limit"]

    readings = [
        ("every lesson's blocks on different days (today), gaps counted with closed hours",
         lambda r: s_ok(r) or w_ok(r, False, True)),
        ("the same, but a lesson whose FET min-days is below 100 % or missing is flexible "
         "(blocks may sit side by side)", lambda r: s_ok(r) or w_ok(r, True, True)),
        ("the same, and gaps counted as FET counts them (closed hours and breaks left out)",
         lambda r: s_ok(r) or w_ok(r, True, False)),
        ("different days only where FET says so at 100 %, gaps counted with closed hours",
         lambda r: s_ok(r) or w_ok(r, False, True, True)),
        ("different days only where FET says so at 100 %, gaps counted as FET counts them",
         lambda r: w_ok(r, False, False, True) or s_ok(r)),
    ]
    md.append("\n## Known solvable after L2+fixes, by how the import reads lessons' days and gaps\n")
    md.append("A file counts when a FET timetable (of the file, or of its copy with every lesson's "
              "blocks on different days) keeps the rules of that reading; every activity of every "
              "file comes in with L2+fixes, and the import only leaves constraints out.\n\n")
    md.append(md_table(["reading", "files known solvable"],
                       [(t, pct(sum(1 for r in rows if f(r)), n)) for t, f in readings]))

    # ---- per file ---------------------------------------------------------------------------
    md.append("\n## Per file\n")
    md.append("Kinds: plain = one teacher + one class, 2+T several teachers, 0T no teacher, "
              "2+S several student sets, div a divided year/group as a whole, sub a subgroup, "
              "0S no students. in L1 / L2: share of activities that come in. Levels: the "
              "feature sets that bring every activity in (complete: every hard rule too, "
              "marked *; ✓ known solvable). FET: fet-cl outcome and wall seconds (limit 120 s); FET strict: the same on the "
              "file with every lesson's blocks on different days at 100 %; today: torvik-cli "
              "import-fet then solve (budget 60 s), outcome and solve wall seconds.\n\n")
    prow = []
    for i, r in enumerate(rows, 1):
        run = runs.get(r["path"], {})
        kinds = " ".join("%s %d" % (KIND_SHORT[k], v) for k, v in r["kinds"].items() if v)
        hard_types = sum(1 for v in r["time_types"].values() if v["hard"])
        lv = " ".join(l + ("*" if r["complete_" + l] else "") for l in LEVELS
                      if r["comes_in_" + l]) or "–"
        if r["known_solvable"]:
            lv += " ✓"
        st = "%dY %dG %dS" % (r["years"], r["groups"], r["subgroups"])
        prow.append((i, r["file"].replace("FET-5-official/", "").replace("FET-6-official/", "6:"),
                     "%d×%d" % (r["days"], r["hours"]), r["hour_form"], st,
                     "%d/%d" % (r["classes_full"], r["classes"]), r["activities"], kinds,
                     r["activity_groups"], hard_types,
                     "%.0f" % (100.0 * r["acts_in_L1"] / r["activities"]) if r["activities"] else "–",
                     "%.0f" % (100.0 * r["acts_in_L2"] / r["activities"]) if r["activities"] else "–",
                     lv, "%s %s" % (run.get("status", "–"), run.get("wall_s", "")),
                     "%s %s" % (r["strict"].get("status", "–"), r["strict"].get("wall_s", "")),
                     "%s %s" % (r["torvik"].get("outcome", "–"), r["torvik"].get("wall_s", ""))))
    md.append(md_table(["#", "file", "days×hours", "hour names", "years/groups/subgroups",
                        "classes full", "activities", "kinds", "split", "hard types",
                        "in L1 %", "in L2 %", "comes in with", "FET s", "FET strict s",
                        "today: import+solve s"], prow))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(md))

    # ---- details ----------------------------------------------------------------------------
    det = ["# Survey of the chosen FET files, file by file\n",
           "Generated by make_tables.py from survey.json. Time constraints: hard = active at "
           "100 %, soft = active below 100 %, off = inactive.\n"]
    for r in rows:
        run = runs.get(r["path"], {})
        det.append("\n## %s\n" % r["file"])
        det.append("- path: `%s` (FET %s)\n" % (r["path"], r["version"]))
        det.append("- week: %d days × %d hours; hour names %s (%s); breaks: %s\n"
                   % (r["days"], r["hours"], r["hour_form"], " / ".join(r["hour_examples"]),
                      r["breaks"]["form"]))
        det.append("- students: %s; %d years, %d groups, %d subgroups; overlapping years %d; "
                   "classes %d (full %d, fewer hours %d, more %d)\n"
                   % (r["structure"], r["years"], r["groups"], r["subgroups"],
                      r["overlapping_years"], r["classes"], r["classes_full"],
                      r["classes_under"], r["classes_over"]))
        det.append("- activities: %d active of %d, %d hours; kinds: %s; durations: %s\n"
                   % (r["activities"], r["activities_all"], r["activity_hours"],
                      ", ".join("%s %d" % kv for kv in r["kinds"].items() if kv[1]),
                      ", ".join("%s h: %d" % kv for kv in r["durations"].items())))
        det.append("- split activities: %d; parts: %s; totals: %s\n"
                   % (r["activity_groups"],
                      ", ".join("%s: %d" % kv for kv in r["split_parts"].items()) or "–",
                      ", ".join("%s: %d" % kv for kv in r["split_totals"].items()) or "–"))
        det.append("- teachers %d, subjects %d, rooms %d; FET: %s %s s; FET on the copy with "
                   "every lesson's blocks on different days: %s %s s; today's import + solve: "
                   "%s %s s %s\n"
                   % (r["teachers"], r["subjects"], r["rooms"], run.get("status", "–"),
                      run.get("wall_s", ""), r["strict"].get("status", "–"),
                      r["strict"].get("wall_s", ""), r["torvik"].get("outcome", "–"),
                      r["torvik"].get("wall_s", ""), r["torvik"].get("explanation", "")[:160]))
        det.append("- comes in with: %s; complete with: %s\n"
                   % (", ".join(l for l in LEVELS if r["comes_in_" + l]) or "none",
                      ", ".join(l for l in LEVELS if r["complete_" + l]) or "none"))
        if r["needs_detail"]:
            det.append("- needs: " + "; ".join("%s (%d)" % kv for kv in r["needs_detail"].items())
                       + "\n")
        det.append("\n" + md_table(["time constraint", "hard", "soft", "off"],
                                   [(t[len("Constraint"):], v["hard"], v["soft"], v["inactive"])
                                    for t, v in r["time_types"].items()]))
        if r["hard_values"]:
            det.append("\nLimits at 100 %: " + "; ".join(
                "%s %s" % (t[len("Constraint"):], v) for t, v in r["hard_values"].items()) + "\n")
        if r["space_types"]:
            det.append("\nRoom constraints: " + ", ".join(
                "%s %d" % (t[len("Constraint"):], v) for t, v in r["space_types"].items()) + "\n")
    with open(args.details, "w", encoding="utf-8") as f:
        f.write("".join(det))
    if args.text and os.path.exists(args.text):
        with open(args.report, "w", encoding="utf-8") as f:
            # the tables go under one heading of the report, one level down
            tables = re.sub(r"(?m)^(#{2,3}) ", lambda m: "#" + m.group(1) + " ", "\n".join(md))
            f.write(open(args.text, encoding="utf-8").read()
                    + "\n## 7. Tables (generated by make_tables.py)\n\n" + tables)
    print("wrote", args.out, "and", args.details,
          "and " + args.report if args.text and os.path.exists(args.text) else "")


if __name__ == "__main__":
    main()
