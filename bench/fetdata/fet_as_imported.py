#!/usr/bin/env python3
"""Write each FET file again with the one rule the import adds on its own made hard in FET too:
the blocks of one lesson go on different days.

Usage: fet_as_imported.py [--list fet-files.txt] [--out strict] [--list-out strict-files.txt]

Why. The model puts the blocks of one lesson (one class-course row) on different days, always.
FET states that only through ConstraintMinDaysBetweenActivities, which most example files give
at 95 % (a wish), and some lessons have none. So a FET timetable of the original file may put
two blocks of a lesson on one day, and it is then no proof that the imported school can be
solved. FET run on the file written here solves the school under the model's reading (all its
other constraints as they were, so every constraint the import leaves out only makes FET's
problem harder): a timetable it finds is a complete week of the imported school; a refusal at
its start ("Cannot precompute") names the lesson that cannot have its blocks on different days.

A lesson, as the import makes it: an activity group (a split activity), joined with the other
activities of the same students, subject and teachers (one class-course row). For each lesson
of two or more activities, every existing min-days constraint of 1 day over exactly its
activities is replaced by one at 100 %, consecutive-if-same-day off; larger min-days and
constraints over other activities are left as they are. Lessons whose parts outnumber the days
stay as they are and are counted (no week can hold them).
"""

import argparse
import collections
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetxml  # noqa: E402
import survey  # noqa: E402


def lessons(f):
    """Lists of active activity ids, one list per lesson of two or more activities."""
    acts = f.active_activities
    parent = {a.id: a.group_id or a.id for a in acts}

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    for a in acts:  # a group id that names no active activity: the group is its own root
        if a.group_id and a.group_id not in parent:
            parent[a.id] = a.id
    key_first = {}
    for a in acts:
        if not a.students:
            continue
        k = (tuple(sorted(a.students)), a.subject, tuple(sorted(a.teachers)))
        if k in key_first:
            ra, rb = find(a.id), find(key_first[k])
            if ra != rb:
                parent[ra] = rb
        else:
            key_first[k] = a.id
    out = collections.defaultdict(list)
    for a in acts:
        out[find(a.id)].append(a.id)
    return [sorted(v) for v in out.values() if len(v) > 1]


def element(tag, text=None):
    e = ET.Element(tag)
    if text is not None:
        e.text = text
    e.tail = "\n"
    return e


def write_strict(path, out_path):
    f = fetxml.FetFile(path)
    days = len(f.days)
    tree = ET.parse(path)
    root = tree.getroot()
    tcl = root.find("Time_Constraints_List")
    ls = lessons(f)
    by_set = {frozenset(v): v for v in ls}
    # drop the min-days-1 constraints that cover exactly one lesson; they come back at 100 %
    dropped = 0
    for c in list(tcl):
        if c.tag != "ConstraintMinDaysBetweenActivities":
            continue
        ids = frozenset(int(x.text) for x in c.findall("Activity_Id") if x.text)
        if ids in by_set and fetxml.text(c, "MinDays", "1") == "1":
            tcl.remove(c)
            dropped += 1
    too_many = 0
    for v in ls:
        if len(v) > days:
            too_many += 1
            continue
        c = element("ConstraintMinDaysBetweenActivities")
        c.text = "\n"
        for tag, val in (("Weight_Percentage", "100"), ("Consecutive_If_Same_Day", "false"),
                         ("Number_of_Activities", str(len(v)))):
            c.append(element(tag, val))
        for i in v:
            c.append(element("Activity_Id", str(i)))
        for tag, val in (("MinDays", "1"), ("Active", "true"), ("Comments", "lesson blocks")):
            c.append(element(tag, val))
        tcl.append(c)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tree.write(out_path, encoding="UTF-8", xml_declaration=True)
    return len(ls), dropped, too_many


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", default="fet-files.txt")
    ap.add_argument("--out", default="strict")
    ap.add_argument("--list-out", default="strict-files.txt")
    args = ap.parse_args()
    paths = [l.strip() for l in open(args.list, encoding="utf-8") if l.strip()]
    written = []
    for p in paths:
        rel = p[len(survey.EXAMPLES):] if p.startswith(survey.EXAMPLES) else os.path.basename(p)
        out = os.path.abspath(os.path.join(args.out, rel))
        n, dropped, too_many = write_strict(p, out)
        written.append(out)
        print("%4d lessons, %4d min-days replaced, %2d with more parts than days  %s"
              % (n, dropped, too_many, rel))
    with open(args.list_out, "w", encoding="utf-8") as f:
        f.write("\n".join(written) + "\n")


if __name__ == "__main__":
    main()
