#!/usr/bin/env python3
"""Survey of FET files: the structure a timetable model needs to take them in, and which model
features each file needs to come in complete.

Usage: survey.py [--list fet-files.txt] [--runs fet-runs] [--strict-runs fet-runs-strict]
                 [--json survey.json] [FILE...]

For every file it extracts days, hours and the form of the hour names, the students tree, the
activities by structural kind, durations and split activities, and every time constraint type
with its weight. Then it names, for every activity and every hard (100 %) time constraint, the
model FEATURE needed to hold it exactly; nothing when the model already holds it or its own
rules make it redundant. Soft constraints (weight < 100 %) are only counted: the model has hard
rules only, and leaving a soft constraint out never makes a week impossible. Room (space)
constraints are outside the model and only counted; leaving them out only relaxes the problem.

The features, by the level that brings them (FEATURES below):
  L0  the model as it is: a class is a FET year without groups or a group without subgroups,
      present through a window per day (entry..exit hour) that its lessons fill exactly;
      lessons of one teacher for one class, in blocks on different days; teachers' closed
      hours; one daily maximum for all teachers; pinned lessons; course-pair rules and one
      course-hour window, both per course for the whole school.
  L1  + classes whose lessons need not fill their window (no holes / at most N a week / holes
      without limit) + each teacher's own daily maximum, gap hours a week and days a week.
  L2  + lessons joined over several classes, classes divided into groups, a second teacher.
  L2+fixes  + what the import alone can do: a placeholder teacher for a lesson without one, a
      second course row for a class's subject from two teachers, a placeholder class for an
      activity without students.
  X   features the model does not have yet (per-lesson allowed starts, ...).
A file is complete with a set of features when every feature it needs is in the set; it comes in
when every activity (or at least 90 %) does and its classes fit (free hours where not full).

With --runs (and --strict-runs, the runs of fet_as_imported.py's files), FET's own timetable of
each file is checked against the two rules the model adds on its own (every lesson's blocks on
different days; a teacher's gap count including closed hours): a FET timetable that keeps them
is a complete week of the imported school, so that school is known to be solvable.
"""

import argparse
import collections
import gzip
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetxml  # noqa: E402

EXAMPLES = "/usr/share/doc/fet-data/examples/"

# feature -> (level, what it is). A level's feature set is its own plus the earlier levels'.
FEATURES = {
    "free hours": ("L1", "classes whose lessons need not fill their attendance window"),
    "teacher daily max": ("L1", "a teacher's own daily maximum"),
    "teacher gaps/week": ("L1", "a teacher's own maximum of gap hours a week"),
    "teacher days/week": ("L1", "a teacher's own maximum of days a week"),
    "joined lessons": ("L2", "one lesson for several classes (or a year / divided set as a whole)"),
    "class groups": ("L2", "classes divided into groups, lessons for one group"),
    "second teacher": ("L2", "a lesson with two or more teachers"),
    "lesson allowed starts": ("X", "per-lesson allowed start hours (any day/hour mask)"),
    "ends day": ("X", "a lesson that must be the class's last of the day"),
    "min days N": ("X", "a lesson's blocks at least N >= 2 days apart"),
    "lesson pairs": ("X", "rules between two given lessons (different day, not adjacent, "
                          "consecutive, ordered, grouped, max days apart)"),
    "simultaneous lessons": ("X", "lessons that must start together (same time/hour/day)"),
    "not overlapping": ("X", "lessons that must not overlap"),
    "starts at entry": ("X", "a class's day starts at its entry hour (free hours only at the end)"),
    "class closed hours": ("X", "closed hours inside a class's attendance window"),
    "breaks": ("X", "school-wide breaks inside days that are neither lessons nor gaps"),
    "class daily limits": ("X", "a class's min/max hours a day, max continuous hours, ..."),
    "gaps per day": ("X", "a per-day gap limit above 0 (students or teachers)"),
    "teacher minimums": ("X", "a teacher's min hours a day / min days a week"),
    "teacher other": ("X", "teacher max continuous hours, interval days, span, rest, tags"),
    "teacherless lessons": ("X", "lessons without a teacher"),
    "same subject, two teachers": ("X", "one class's subject taught by two teachers in separate "
                                        "lessons (two course rows)"),
    "teacher-only activities": ("X", "activities without students (a teacher's duty)"),
    "other": ("X", "anything else (activities occupy max slots from selection, ...)"),
}
# The import alone can bring these in, without a new rule in the engine: a placeholder teacher
# for a lesson without one, a second course row for a subject a class has from two teachers,
# a placeholder class (free hours, no limit) for an activity without students.
IMPORT_FIXES = {"teacherless lessons", "same subject, two teachers", "teacher-only activities"}
LEVEL_FEATURES = {
    "L0": set(),
    "L1": {k for k, (lv, _) in FEATURES.items() if lv == "L1"},
    "L2": {k for k, (lv, _) in FEATURES.items() if lv in ("L1", "L2")},
}
LEVEL_FEATURES["L2+fixes"] = LEVEL_FEATURES["L2"] | IMPORT_FIXES
# Features that decide whether an activity comes in at all (the rest are rules that, when the
# model lacks them, are listed as not taken and the week is solved without them).
ACTIVITY_FEATURES = {"joined lessons", "class groups", "second teacher"} | IMPORT_FIXES

# Constraint types that never need a feature: the week itself, closed hours, the general
# daily maximum (several such constraints: the smallest is the rule), pins.
ALWAYS = {"ConstraintBasicCompulsoryTime", "ConstraintTeacherNotAvailableTimes",
          "ConstraintTeachersMaxHoursDaily"}

PREFERRED = {"ConstraintActivityPreferredStartingTime", "ConstraintActivityPreferredStartingTimes",
             "ConstraintActivityPreferredTimeSlots", "ConstraintActivitiesPreferredStartingTimes",
             "ConstraintActivitiesPreferredTimeSlots",
             "ConstraintSubactivitiesPreferredStartingTimes",
             "ConstraintSubactivitiesPreferredTimeSlots"}

# Type -> feature for the types judged by their name alone.
BY_TYPE = {
    "ConstraintTwoActivitiesConsecutive": "lesson pairs",
    "ConstraintTwoActivitiesOrdered": "lesson pairs",
    "ConstraintTwoActivitiesOrderedIfSameDay": "lesson pairs",
    "ConstraintTwoActivitiesGrouped": "lesson pairs",
    "ConstraintThreeActivitiesGrouped": "lesson pairs",
    "ConstraintMinGapsBetweenActivities": "lesson pairs",
    "ConstraintMaxDaysBetweenActivities": "lesson pairs",
    "ConstraintActivitiesSameStartingTime": "simultaneous lessons",
    "ConstraintActivitiesSameStartingHour": "simultaneous lessons",
    "ConstraintActivitiesSameStartingDay": "simultaneous lessons",
    "ConstraintActivitiesNotOverlapping": "not overlapping",
    "ConstraintActivityEndsStudentsDay": "ends day",
    "ConstraintActivitiesEndStudentsDay": "ends day",
    "ConstraintTeacherMinHoursDaily": "teacher minimums",
    "ConstraintTeachersMinHoursDaily": "teacher minimums",
    "ConstraintTeacherMinDaysPerWeek": "teacher minimums",
    "ConstraintTeachersMinDaysPerWeek": "teacher minimums",
}


# An hour name that is nothing but a time or a range: "08:30", "08:30-09:10".
WHOLE_TIME = re.compile(r"^(\d{1,2})[:.](\d{2})(?:\s*[-–]\s*(\d{1,2})[:.](\d{2}))?$")


def short_name(path):
    rel = path[len(EXAMPLES):] if path.startswith(EXAMPLES) else path
    return re.sub(r"\.fet$", "", rel)


def run_folder(path):
    """The folder run_fet.py keeps a file's run in."""
    import run_fet
    return run_fet.slug(path)


class Survey:
    """Everything the report says about one file, in self.out (JSON-ready)."""

    KINDS = ("one teacher + one class", "several teachers", "no teacher", "several student sets",
             "divided set as a whole", "subgroup", "no students")

    def __init__(self, path, runs=None, strict_runs=None):
        self.f = f = fetxml.FetFile(path)
        self.path = path
        self.out = {"file": short_name(path), "path": path, "version": f.version,
                    "days": len(f.days), "hours": len(f.hours),
                    "hour_form": fetxml.hour_names_form(f.hours),
                    # what a name must be to be read as a time when the whole name is the time
                    "hour_names_whole_time": all(WHOLE_TIME.match(h.strip()) for h in f.hours),
                    "hour_examples": f.hours[:2] + (f.hours[-1:] if len(f.hours) > 2 else []),
                    "teachers": len(f.teachers), "subjects": len(f.subjects), "rooms": f.rooms}
        self.acts = f.active_activities
        self.by_id = {a.id: a for a in self.acts}
        self.needs = collections.Counter()   # (feature, reason) -> count
        self.act_needs = collections.defaultdict(set)  # activity id -> features it needs
        self.students_structure()
        self.activity_kinds()
        self.lessons()
        self.breaks_and_windows()
        self.class_fit()
        self.time_constraints()
        self.space_constraints()
        feats = collections.Counter()
        for (feat, _), n in self.needs.items():
            feats[feat] += n
        self.out["needs"] = dict(feats)
        self.out["needs_detail"] = {"%s — %s" % k: n for k, n in sorted(self.needs.items())}
        for lv, have in LEVEL_FEATURES.items():
            # complete: every activity and every hard rule taken
            self.out["complete_" + lv] = set(feats) <= have
            # comes in: the activities that come in, and whether the classes can hold them (a
            # class that is not full needs free hours); rules the level lacks are listed as
            # not taken and the week is solved without them
            n_in = sum(1 for a in self.acts if self.act_needs[a.id] <= have)
            fits = "free hours" not in feats or "free hours" in have
            self.out["acts_in_" + lv] = n_in if fits else 0
            self.out["comes_in_" + lv] = fits and n_in == len(self.acts) and n_in > 0
            self.out["comes_in90_" + lv] = fits and n_in >= 0.9 * len(self.acts) and n_in > 0
        if runs:
            self.out["witness"] = self.witness(os.path.join(runs, run_folder(path)))
        if strict_runs:
            self.out["witness_strict"] = self.witness(os.path.join(strict_runs, run_folder(path)))

    def need(self, feature, reason, n=1, activity=None):
        assert feature in FEATURES, feature
        self.needs[(feature, reason)] += n
        if activity is not None:
            self.act_needs[activity.id].add(feature)

    # ---- students ---------------------------------------------------------------------------
    def students_structure(self):
        st = self.f.students
        years = st.years
        groups = {g for y in years for g in st.groups_of.get(y, [])}
        subgroups = {s for g in groups for s in st.subgroups_of.get(g, set())}
        with_groups = [y for y in years if st.groups_of.get(y)]
        with_subs = [g for g in groups if st.subgroups_of.get(g)]
        if not with_groups:
            shape = "year only"
        elif not with_subs:
            shape = "year→groups" if len(with_groups) == len(years) else "years, year→groups"
        else:
            shape = "groups→subgroups"
        # Overlapping groups: one subgroup under two groups of the same year. That is FET's way of
        # dividing a year in several ways at once (boys/girls and German/French): those groups are
        # not classes but sets of the year's subgroups.
        overlapping = 0
        for y in years:
            seen = collections.Counter()
            for g in st.groups_of.get(y, []):
                for s in st.subgroups_of.get(g, set()):
                    seen[s] += 1
            if any(n > 1 for n in seen.values()):
                overlapping += 1
        self.out.update({
            "years": len(years), "groups": len(groups), "subgroups": len(subgroups),
            "structure": shape, "overlapping_years": overlapping,
            "shared_groups": sum(1 for g in groups if len(st.years_of_group.get(g, ())) > 1),
            "has_categories": st.has_categories})
        self.class_units = st.class_units()
        self.out["classes"] = len(self.class_units)
        # smallest units (subgroups) of a class: the width a class's group occupancy needs
        self.out["max_subgroups_per_class"] = max((len(st.atoms(c)) for c in self.class_units
                                                   if st.subgroups_of.get(c)), default=0)
        # ...and of a year, where the year is the class (overlapping groups)
        self.out["max_subgroups_per_year"] = max((len(st.atoms(y)) for y in years), default=0)

    # ---- activities -------------------------------------------------------------------------
    def kind(self, a):
        st = self.f.students
        if not a.students:
            return "no students"
        if len(a.students) > 1:
            return "several student sets"
        s = a.students[0]
        if st.kind.get(s) == "subgroup":
            return "subgroup"
        if st.is_divided(s):
            return "divided set as a whole"
        if len(a.teachers) > 1:
            return "several teachers"
        if not a.teachers:
            return "no teacher"
        return "one teacher + one class"

    def activity_kinds(self):
        kinds, kind_hours = collections.Counter(), collections.Counter()
        self.kind_of = {}
        for a in self.acts:
            k = self.kind(a)
            self.kind_of[a.id] = k
            kinds[k] += 1
            kind_hours[k] += a.duration
        durations = collections.Counter(a.duration for a in self.acts)
        self.out.update({
            "activities_all": len(self.f.activities), "activities": len(self.acts),
            "activity_hours": sum(a.duration for a in self.acts),
            "kinds": {k: kinds.get(k, 0) for k in self.KINDS},
            "kind_hours": {k: kind_hours.get(k, 0) for k in self.KINDS},
            "any_several_teachers": sum(1 for a in self.acts if len(a.teachers) > 1),
            "any_no_teacher": sum(1 for a in self.acts if not a.teachers),
            "durations": {str(d): n for d, n in sorted(durations.items())},
            "teachers_per_activity": {str(k): v for k, v in sorted(collections.Counter(
                len(a.teachers) for a in self.acts).items())},
            "max_duration": max(durations) if durations else 0})
        # The features each kind needs; an activity of several kinds (a subgroup lesson with two
        # teachers) needs each.
        for a in self.acts:
            k = self.kind_of[a.id]
            if k == "no students":
                self.need("teacher-only activities", "activities without students", activity=a)
                continue
            if k in ("several student sets", "divided set as a whole"):
                self.need("joined lessons", "activities: " + k, activity=a)
            if any(self.f.students.kind.get(s) == "subgroup" for s in a.students):
                self.need("class groups", "activities on subgroups", activity=a)
            if len(a.teachers) > 1:
                self.need("second teacher", "activities with several teachers", activity=a)
            if not a.teachers:
                self.need("teacherless lessons", "activities without a teacher", activity=a)

    def lessons(self):
        """Split activities (one activity group), and what joining one class's activities of one
        subject into one lesson (today's import) makes of them."""
        groups = collections.defaultdict(list)
        for a in self.acts:
            groups[a.group_id or -a.id].append(a)
        self.groups = groups
        # the same kinds counted by lesson (a split activity once), as the import reports them
        kl = collections.Counter(self.kind_of[v[0].id] for v in groups.values())
        self.out["kind_lessons"] = {k: kl.get(k, 0) for k in self.KINDS}
        split = {g: v for g, v in groups.items() if len(v) > 1}
        self.out.update({
            "activity_groups": len(split),
            "split_parts": dict(sorted(collections.Counter(
                str(len(v)) for v in split.values()).items(), key=lambda x: int(x[0]))),
            "split_totals": dict(sorted(collections.Counter(
                str(sum(a.duration for a in v)) for v in split.values()).items(),
                key=lambda x: int(x[0]))),
            "groups_more_parts_than_days": sum(1 for v in split.values()
                                               if len(v) > len(self.f.days)),
            "groups_more_than_7_parts": sum(1 for v in split.values() if len(v) > 7)})
        per_cs = collections.defaultdict(list)
        for a in self.acts:
            if a.students:
                per_cs[(tuple(sorted(a.students)), a.subject)].append(a)
        merged = two = 0
        for v in per_cs.values():
            teachers = {tuple(sorted(a.teachers)) for a in v}
            if len(teachers) > 1:
                # today's import keeps the first teacher's lessons and refuses the others
                two += 1
                first = tuple(sorted(v[0].teachers))
                for a in v:
                    if tuple(sorted(a.teachers)) != first:
                        self.need("same subject, two teachers",
                                  "a class's subject in lessons of different teachers",
                                  activity=a)
            elif len({a.group_id or -a.id for a in v}) > 1:
                merged += 1
        self.per_cs = per_cs
        self.out["class_subject_joined"] = merged
        self.out["class_subject_two_teachers"] = two

    # ---- the week: breaks, availability, windows ---------------------------------------------
    def slot_set(self, pairs):
        out = set()
        for d, h in pairs:
            s = self.f.slot(d, h)
            if s is not None:
                out.add(s)
        return out

    def breaks_and_windows(self):
        f = self.f
        nd, nh = len(f.days), len(f.hours)
        breaks = set()
        for c in f.time_constraints:
            if c.type == "ConstraintBreakTimes" and c.hard:
                breaks |= self.slot_set(c.slots("Break_Time", "Day", "Hour"))
        # A break at the same hour of every day is an hour the import leaves out of the week; one
        # at the start or end of a day shortens that day; one inside a day is neither.
        columns = {h for h in range(nh) if all((d, h) in breaks for d in range(nd))}
        kept = [h for h in range(nh) if h not in columns]
        inside = False
        for d in range(nd):
            hs = {h for (dd, h) in breaks if dd == d and h not in columns}
            lo, hi = 0, len(kept)
            while lo < hi and kept[lo] in hs:
                lo += 1
            while hi > lo and kept[hi - 1] in hs:
                hi -= 1
            if any(h in hs for h in kept[lo:hi]):
                inside = True
        if not breaks:
            form = "none"
        elif inside:
            form = "inside days"
        elif len(columns) * nd == len(breaks):
            form = "same hours every day"
        else:
            form = "at day ends" + (" + same hours" if columns else "")
        self.out["breaks"] = {"slots": len(breaks), "form": form, "columns": len(columns)}
        self.breaks, self.kept_hours = breaks, kept
        if inside:
            self.need("breaks", "ConstraintBreakTimes inside days")

        # Unavailable slots of each students set (hard only); a students-only "preferred time
        # slots" says the same (unavailable outside them).
        na = collections.defaultdict(set)
        for c in f.time_constraints:
            if not c.hard:
                continue
            if c.type == "ConstraintStudentsSetNotAvailableTimes":
                na[c.get("Students")] |= self.slot_set(c.slots("Not_Available_Time", "Day", "Hour"))
            elif (c.type == "ConstraintActivitiesPreferredTimeSlots" and c.get("Students_Name")
                  and not any(c.get(t) for t in ("Teacher_Name", "Subject_Name",
                                                 "Activity_Tag_Name", "Duration"))):
                ok = self.slot_set(c.slots("Preferred_Time_Slot", "Preferred_Day",
                                           "Preferred_Hour"))
                na[c.get("Students_Name")] |= {(d, h) for d in range(nd) for h in range(nh)
                                               if (d, h) not in ok}
        st = f.students

        def closed_for(name):
            """Unavailable slots of a set, with those of every set above it, and the breaks."""
            out = set(na.get(name, set())) | breaks
            if st.kind.get(name) in ("group", "subgroup"):
                for y in st.year_of(name):
                    out |= na.get(y, set())
            if st.kind.get(name) == "subgroup":
                for g in st.groups_of_subgroup.get(name, ()):
                    out |= na.get(g, set())
            return out

        self.closed_for = closed_for
        holes = 0
        self.windows = {}
        for cls in self.class_units:
            closed = closed_for(cls)
            per_day = []
            for d in range(nd):
                open_h = [h for h in kept if (d, h) not in closed]
                if not open_h:
                    per_day.append(None)
                    continue
                span = kept[kept.index(open_h[0]):kept.index(open_h[-1]) + 1]
                if len(span) != len(open_h) and not inside:
                    holes += 1
                per_day.append(len(open_h))
            self.windows[cls] = per_day
        self.out["class_days_with_closed_holes"] = holes
        if holes:
            self.need("class closed hours", "students not available inside a day", holes)

    def class_fit(self):
        """Lesson hours of each class against its open hours. A class's hours are those of its
        busiest smallest unit (subgroup), since lessons of different groups may share hours."""
        st = self.f.students
        hours_of = collections.Counter()
        for a in self.acts:
            atoms = set()
            for s in a.students:
                atoms |= st.atoms(s)
            for x in atoms:
                hours_of[x] += a.duration
        self.full = {}
        full = under = over = 0
        for cls in self.class_units:
            avail = sum(w for w in self.windows[cls] if w)
            booked = max((hours_of[x] for x in st.atoms(cls)), default=0)
            self.full[cls] = booked == avail
            if booked == avail:
                full += 1
            elif booked < avail:
                under += 1
            else:
                over += 1
        self.out.update({"classes_full": full, "classes_under": under, "classes_over": over})
        if under or over:
            self.need("free hours", "classes with fewer lesson hours than open hours",
                      under + over)

    def covered_classes(self, students_name):
        """The class units a students constraint reaches (all of them for an empty name)."""
        if not students_name:
            return list(self.class_units)
        st = self.f.students
        atoms = st.atoms(students_name)
        return [c for c in self.class_units if st.atoms(c) & atoms]

    def all_full(self, c):
        return all(self.full.get(x, True) for x in self.covered_classes(c.get("Students")))

    # ---- time constraints -------------------------------------------------------------------
    def time_constraints(self):
        f = self.f
        types = collections.defaultdict(lambda: {"hard": 0, "soft": 0, "inactive": 0})
        for c in f.time_constraints:
            types[c.type]["inactive" if not c.active else "hard" if c.hard else "soft"] += 1
        self.out["time_types"] = {k: dict(v) for k, v in sorted(types.items())}
        hard = [c for c in f.time_constraints if c.hard]
        detail = collections.defaultdict(set)
        value_tags = ("Max_Gaps", "Max_Beginnings_At_Second_Hour", "Maximum_Hours_Daily",
                      "Max_Days_Per_Week", "MinDays", "Minimum_Hours_Daily")
        for c in hard:
            for tag in value_tags:
                if c.node.find(tag) is not None:
                    detail[c.type].add(c.getint(tag))
        self.out["hard_values"] = {k: sorted(v) for k, v in sorted(detail.items())}
        self.general_max = min(detail.get("ConstraintTeachersMaxHoursDaily", {99}))
        pins = locked = 0
        for c in hard:
            t = c.type
            if t in ALWAYS:
                continue
            if t == "ConstraintActivityPreferredStartingTime":
                pins += 1
                locked += c.get("Permanently_Locked") == "true"
            if t in PREFERRED or t in ("ConstraintBreakTimes",
                                       "ConstraintStudentsSetNotAvailableTimes"):
                continue  # judged with the windows or the allowed starts below
            judge = getattr(self, "judge_" + t[len("Constraint"):], None)
            if judge:
                judge(c)
            elif t in BY_TYPE:
                self.need(BY_TYPE[t], t)
            elif t.startswith(("ConstraintTeacher", "ConstraintTeachers")):
                self.need("teacher other", t)
            elif t.startswith("ConstraintStudents"):
                self.need("class daily limits", t)
            else:
                self.need("other", t)
        self.out["pins"] = pins
        self.out["pins_locked"] = locked
        # Activities that must start together: within one class (parallel group lessons) or
        # over several classes (elective blocks), and whether their durations agree.
        st = f.students
        kinds = collections.Counter()
        for c in hard:
            if c.type != "ConstraintActivitiesSameStartingTime":
                continue
            acts = [self.by_id[i] for i in c.activity_ids() if i in self.by_id]
            classes = set()
            for a in acts:
                for sname in a.students:
                    atoms = st.atoms(sname)
                    classes |= {x for x in self.class_units if st.atoms(x) & atoms}
            kinds["%s, %s" % ("one class" if len(classes) <= 1 else "several classes",
                              "same durations" if len({a.duration for a in acts}) <= 1
                              else "different durations")] += 1
        self.out["same_start_sets"] = dict(kinds)
        gaps0 = any(c.type in ("ConstraintStudentsMaxGapsPerWeek", "ConstraintStudentsMaxGapsPerDay")
                    and c.getint("Max_Gaps") == 0 for c in hard)
        early0 = any(c.type == "ConstraintStudentsEarlyMaxBeginningsAtSecondHour"
                     and c.getint("Max_Beginnings_At_Second_Hour") == 0 for c in hard)
        self.out["students_day_pattern"] = ("no gaps, from the first hour" if gaps0 and early0
                                            else "no gaps" if gaps0
                                            else "from the first hour" if early0 else "")
        self.allowed_starts(hard)

    # Students' gaps. L0 fills every window, so no class has a hole and any limit holds; the
    # free hours of L1 have "no holes" (0) and "at most N a week"; a per-day N > 0 is neither.
    def judge_StudentsMaxGapsPerWeek(self, c):
        pass

    judge_StudentsSetMaxGapsPerWeek = judge_StudentsMaxGapsPerWeek

    def judge_StudentsMaxGapsPerDay(self, c):
        if c.getint("Max_Gaps") > 0 and not self.all_full(c):
            self.need("gaps per day", c.type + " N > 0")

    judge_StudentsSetMaxGapsPerDay = judge_StudentsMaxGapsPerDay

    # "Max beginnings at second hour": a class's day starts at its first hour (at most N days at
    # the second). A full window gives it; free hours before the first lesson break it.
    def judge_StudentsEarlyMaxBeginningsAtSecondHour(self, c):
        if not self.all_full(c):
            self.need("starts at entry", c.type)

    judge_StudentsSetEarlyMaxBeginningsAtSecondHour = judge_StudentsEarlyMaxBeginningsAtSecondHour

    # A class's daily minimum/maximum: a full window fixes each day's hours to what FET's own
    # week has, so it holds; with free hours the model has neither.
    def judge_StudentsSetMaxHoursDaily(self, c):
        if not self.all_full(c):
            self.need("class daily limits", c.type)

    judge_StudentsMaxHoursDaily = judge_StudentsSetMaxHoursDaily
    judge_StudentsSetMinHoursDaily = judge_StudentsSetMaxHoursDaily
    judge_StudentsMinHoursDaily = judge_StudentsSetMaxHoursDaily

    def judge_TeacherMaxHoursDaily(self, c):
        if c.getint("Maximum_Hours_Daily") < self.general_max:
            self.need("teacher daily max", c.type)

    def judge_TeacherMaxDaysPerWeek(self, c):
        if c.getint("Max_Days_Per_Week") < len(self.f.days):
            self.need("teacher days/week", c.type)

    judge_TeachersMaxDaysPerWeek = judge_TeacherMaxDaysPerWeek

    def judge_TeacherMaxGapsPerWeek(self, c):
        self.need("teacher gaps/week", c.type)

    judge_TeachersMaxGapsPerWeek = judge_TeacherMaxGapsPerWeek

    # A per-day gap limit of 0 is the weekly limit 0.
    def judge_TeacherMaxGapsPerDay(self, c):
        if c.getint("Max_Gaps") == 0:
            self.need("teacher gaps/week", c.type + " 0")
        else:
            self.need("gaps per day", c.type + " N > 0")

    judge_TeachersMaxGapsPerDay = judge_TeacherMaxGapsPerDay

    def judge_MinDaysBetweenActivities(self, c):
        """Min 1 day among the parts of one lesson is the model's own rule for a lesson's
        blocks, and so among activities of one class and subject (joined into one lesson).
        2+ days, or activities of different lessons, need more."""
        acts = [self.by_id[i] for i in c.activity_ids() if i in self.by_id]
        if len(acts) < 2:
            return
        one_lesson = (len({a.group_id or -a.id for a in acts}) == 1 or
                      (len({tuple(sorted(a.students)) for a in acts}) == 1
                       and len({a.subject for a in acts}) == 1
                       and len({tuple(sorted(a.teachers)) for a in acts}) == 1))
        if c.getint("MinDays") > 1:
            self.need("min days N" if one_lesson else "lesson pairs",
                      "ConstraintMinDaysBetweenActivities %s days" % c.getint("MinDays"))
        elif not one_lesson:
            self.need("lesson pairs", "ConstraintMinDaysBetweenActivities across lessons")

    # ---- allowed starts ---------------------------------------------------------------------
    def matches(self, c, a):
        t, s, subj, tag, dur = (c.get("Teacher_Name"), c.get("Students_Name"),
                                c.get("Subject_Name"), c.get("Activity_Tag_Name"), c.get("Duration"))
        return ((not t or t in a.teachers) and (not s or s in a.students)
                and (not subj or subj == a.subject) and (not tag or tag in a.tags)
                and (not dur or str(a.duration) == dur))

    def allowed_starts(self, hard):
        """Per activity, the starts its hard 'preferred' constraints leave; then whether the
        model's one window per course (one day or every day x a range of hours, the same for
        every class with that subject) says exactly that. Shapes are counted for the report."""
        f = self.f
        nd, nh = len(f.days), len(f.hours)
        every = frozenset((d, h) for d in range(nd) for h in range(nh))
        allowed = {}
        teacher_windows = 0

        def within(slots, a):  # starts whose whole block lies on the slots
            return {(d, h) for (d, h) in slots if all((d, h + k) in slots for k in range(a.duration))}

        def restrict(a, starts):
            allowed[a.id] = allowed.get(a.id, every) & frozenset(starts)

        component = {}
        for v in self.groups.values():
            for k, a in enumerate(sorted(v, key=lambda x: x.id), 1):
                component[a.id] = k
        for c in hard:
            t = c.type
            if t not in PREFERRED:
                continue
            if t == "ConstraintActivityPreferredStartingTime":
                a = self.by_id.get(c.getint("Activity_Id"))
                d, h = f.day_index.get(c.get("Preferred_Day")), f.hour_index.get(c.get("Preferred_Hour"))
                if a and (d is None or h is None):  # a day or an hour only: not a pin
                    restrict(a, {(x, y) for (x, y) in every
                                 if (d is None or x == d) and (h is None or y == h)})
            elif t == "ConstraintActivityPreferredStartingTimes":
                a = self.by_id.get(c.getint("Activity_Id"))
                if a:
                    restrict(a, self.slot_set(c.slots("Preferred_Starting_Time",
                                                      "Preferred_Starting_Day",
                                                      "Preferred_Starting_Hour")))
            elif t == "ConstraintActivityPreferredTimeSlots":
                a = self.by_id.get(c.getint("Activity_Id"))
                if a:
                    restrict(a, within(self.slot_set(c.slots(
                        "Preferred_Time_Slot", "Preferred_Day", "Preferred_Hour")), a))
            else:
                slots_kind = "TimeSlots" in t
                item = (("Preferred_Time_Slot", "Preferred_Day", "Preferred_Hour") if slots_kind
                        else ("Preferred_Starting_Time", "Preferred_Starting_Day",
                              "Preferred_Starting_Hour"))
                slots = self.slot_set(c.slots(*item))
                acts = [a for a in self.acts if self.matches(c, a)]
                if "Sub" in t:
                    acts = [a for a in acts if component.get(a.id) == c.getint("Component_Number")]
                filters = [x for x in ("Teacher_Name", "Students_Name", "Subject_Name",
                                       "Activity_Tag_Name", "Duration") if c.get(x)]
                if "Sub" not in t and filters == ["Teacher_Name"] and (
                        slots_kind or all(a.duration == 1 for a in acts)):
                    teacher_windows += 1  # the teacher's closed hours outside the slots
                    continue
                if t == "ConstraintActivitiesPreferredTimeSlots" and filters == ["Students_Name"]:
                    continue  # the set's unavailable hours (windows)
                for a in acts:
                    restrict(a, within(slots, a) if slots_kind else slots)
        self.out["teacher_slot_windows"] = teacher_windows

        def shape(a, starts):
            days = sorted({d for d, _ in starts})
            hours = sorted({h for _, h in starts})
            if not starts:
                return "empty", None
            if set(starts) != {(d, h) for d in days for h in hours}:
                return "other", None
            contiguous = hours == list(range(hours[0], hours[-1] + 1))
            if len(days) in (1, nd) and contiguous:
                return "window", (days[0] if len(days) == 1 else "every", hours[0],
                                  hours[-1] + a.duration - 1)
            if contiguous:
                return "some days x hour range", None
            return "days x scattered hours", None

        shapes = collections.Counter()
        per_subject = collections.defaultdict(set)
        for aid, starts in allowed.items():
            a = self.by_id[aid]
            if starts == every:
                continue
            s, w = shape(a, starts)
            shapes[s] += 1
            per_subject[a.subject].add(w)
        consistent = 0
        for subj, ws in per_subject.items():
            all_of = [a for a in self.acts if a.subject == subj]
            if len(ws) == 1 and None not in ws and all(
                    a.id in allowed and allowed[a.id] != every for a in all_of):
                consistent += 1
            else:
                n = sum(1 for a in all_of if a.id in allowed and allowed[a.id] != every)
                self.need("lesson allowed starts", "preferred times that are not one window "
                          "for the whole course", n)
        self.out["restricted_activities"] = sum(shapes.values())
        self.out["restriction_shapes"] = dict(shapes)
        self.out["restricted_subjects"] = len(per_subject)
        self.out["restricted_subjects_as_course_window"] = consistent

    # ---- room constraints -------------------------------------------------------------------
    def space_constraints(self):
        types = collections.Counter()
        hard = 0
        for c in self.f.space_constraints:
            if c.active and c.type != "ConstraintBasicCompulsorySpace":
                types[c.type] += 1
                hard += c.hard
        self.out["space_types"] = dict(sorted(types.items()))
        self.out["space_hard"] = hard

    # ---- FET's own timetable against the model's own rules ------------------------------------
    def witness(self, folder):
        res = os.path.join(folder, "result")
        files = [x for x in os.listdir(res) if x.endswith("_data_and_timetable.fet.gz")] \
            if os.path.isdir(res) else []
        status = ""
        try:
            status = open(os.path.join(folder, "stdout.txt"), encoding="utf-8").read()
        except OSError:
            pass
        if not files or "Simulation successful" not in status:
            return None
        with gzip.open(os.path.join(res, files[0])) as fh:
            root = ET.parse(fh).getroot()
        f = self.f
        at = {}
        for c in root.find("Time_Constraints_List"):
            if c.tag == "ConstraintActivityPreferredStartingTime":
                d, h = f.day_index.get(fetxml.text(c, "Preferred_Day")), \
                    f.hour_index.get(fetxml.text(c, "Preferred_Hour"))
                if d is not None and h is not None:
                    at[int(fetxml.text(c, "Activity_Id"))] = (d, h)
        placed = sum(1 for a in self.acts if a.id in at)
        # Rule 1: the blocks of one lesson on different days. A lesson is an activity group,
        # and all of one class's activities of one subject with one teacher (joined by the
        # import).
        def same_day(v):
            """0: every block on its own day; 1: blocks share a day but only side by side (the
            model's 'may be split/joined' courses allow that); 2: apart on one day."""
            by_day = collections.defaultdict(list)
            for a in v:
                if a.id in at:
                    by_day[at[a.id][0]].append((at[a.id][1], at[a.id][1] + a.duration))
            worst = 0
            for spans in by_day.values():
                if len(spans) < 2:
                    continue
                spans.sort()
                kept = self.kept_hours
                adjacent = all(kept.index(nxt[0]) == kept.index(prev[1] - 1) + 1
                               if nxt[0] in kept and prev[1] - 1 in kept else False
                               for prev, nxt in zip(spans, spans[1:]))
                worst = max(worst, 1 if adjacent else 2)
            return worst

        group_marks = collections.Counter(same_day(v) for v in self.groups.values() if len(v) > 1)
        joined_marks = collections.Counter(
            same_day(v) for v in self.per_cs.values()
            if len({tuple(sorted(a.teachers)) for a in v}) == 1 and len(v) > 1)
        same_day_groups = group_marks[1] + group_marks[2]
        same_day_joined = joined_marks[1] + joined_marks[2]
        # Rule 2: a teacher's gaps counted as the model counts them (every empty hour between the
        # first and last lesson of a day, closed hours too, break hours left out of the week)
        # against the teacher's hard weekly limit.
        limit = {}
        for c in f.time_constraints:
            if c.hard and c.type == "ConstraintTeachersMaxGapsPerWeek":
                for t in f.teachers:
                    limit[t] = min(limit.get(t, 99), c.getint("Max_Gaps"))
            elif c.hard and c.type == "ConstraintTeacherMaxGapsPerWeek":
                t = c.get("Teacher_Name")
                limit[t] = min(limit.get(t, 99), c.getint("Max_Gaps"))
        busy = collections.defaultdict(set)
        for a in self.acts:
            if a.id in at:
                d, h = at[a.id]
                for k in range(a.duration):
                    for t in a.teachers:
                        busy[t].add((d, h + k))
        kept = self.kept_hours
        over = 0
        for t, lim in limit.items():
            gaps = 0
            for d in range(len(f.days)):
                hs = [i for i, h in enumerate(kept) if (d, h) in busy[t]]
                if hs:
                    gaps += (hs[-1] - hs[0] + 1) - len(hs)
            if gaps > lim:
                over += 1
        return {"placed": placed, "groups_same_day": same_day_groups,
                "groups_same_day_apart": group_marks[2],
                "joined_same_day": same_day_joined,
                "joined_same_day_apart": joined_marks[2],
                "teachers_over_gap_limit": over,
                "teachers_with_gap_limit": len(limit)}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", default="fet-files.txt")
    ap.add_argument("--runs", default="fet-runs", help="run_fet.py's folder ('' for none)")
    ap.add_argument("--strict-runs", default="fet-runs-strict",
                    help="run_fet.py's folder of fet_as_imported.py's files ('' for none)")
    ap.add_argument("--json", default="survey.json")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    paths = args.files or [l.strip() for l in open(args.list, encoding="utf-8") if l.strip()]
    rows = []
    for p in paths:
        try:
            rows.append(Survey(
                p, args.runs if args.runs and os.path.isdir(args.runs) else None,
                args.strict_runs if args.strict_runs and os.path.isdir(args.strict_runs)
                else None).out)
        except Exception as e:  # a file that cannot be read is reported, never skipped
            rows.append({"file": short_name(p), "path": p, "error": repr(e)})
    with open(args.json, "w", encoding="utf-8") as f:
        json.dump(rows, f, ensure_ascii=False, indent=1)
    errors = [r for r in rows if "error" in r]
    print("%d files surveyed, %d unreadable -> %s" % (len(rows), len(errors), args.json))
    for r in errors:
        print("  ", r["file"], r["error"])
    for lv in LEVEL_FEATURES:
        print("  %-9s every activity in: %3d, >= 90 %% in: %3d, complete: %3d"
              % (lv, sum(1 for r in rows if r.get("comes_in_" + lv)),
                 sum(1 for r in rows if r.get("comes_in90_" + lv)),
                 sum(1 for r in rows if r.get("complete_" + lv))))


if __name__ == "__main__":
    main()
