"""Reading FET (.fet) files into plain Python structures, standard library only.

A .fet file is the XML that the free timetabling program FET writes: days and hours, subjects,
teachers, the students' years -> groups -> subgroups tree, activities, and lists of time and space
constraints. This module reads what the survey needs and interprets nothing beyond the names:
the survey (survey.py) decides what a structure means for the import.

The format has changed over FET's versions; the differences that matter here:
  * days and hours are <Day><Name>X</Name></Day> since 5.x, plain <Day>X</Day> in very old files;
  * FET 6 files carry <Mode>Official|Mornings_Afternoons|Block_Planning|Terms</Mode>;
    FET 5 files have no mode, and FET 6 infers the mode of an old file from a suffix of its
    version string ("-ma", "-morocco", "-algeria": mornings-afternoons; "-bp": block planning;
    "-mathmake": terms), exactly as fet-cl says when it opens one;
  * constraint elements keep their names; every constraint has Weight_Percentage and Active.
"""

import re
import xml.etree.ElementTree as ET

# Suffixes of FET 5 custom versions, by the FET 6 mode they became (what fet-cl 6.8.5 reports
# when it converts such a file: "the file version contains the string '-morocco'").
CUSTOM_VERSION_MODES = [
    ("-mathmake", "Terms"),
    ("-bp", "Block_Planning"),
    ("-morocco", "Mornings_Afternoons"),
    ("-algeria", "Mornings_Afternoons"),
    ("-ma", "Mornings_Afternoons"),
]


def text(node, tag, default=""):
    """Stripped text of the first child `tag` of node, or default."""
    child = node.find(tag)
    if child is None or child.text is None:
        return default
    return child.text.strip()


def is_active(node):
    # Constraints and activities are active unless they say <Active>false</Active>.
    return text(node, "Active", "true").lower() != "false"


def weight(node):
    try:
        return float(text(node, "Weight_Percentage", "100"))
    except ValueError:
        return 100.0


def names(list_node, item_tag):
    """Names of the items of a Days_List / Hours_List / Subjects_List / Teachers_List."""
    out = []
    if list_node is None:
        return out
    for item in list_node.findall(item_tag):
        name = text(item, "Name")
        if not name and item.text:  # the oldest form: <Day>Monday</Day>
            name = item.text.strip()
        out.append(name)
    return out


def file_mode(root):
    """(mode, how): the mode FET 6 runs the file in, and what decided it."""
    mode = root.find("Mode")
    if mode is not None and mode.text:
        return mode.text.strip(), "Mode element"
    version = root.get("version", "")
    for suffix, m in CUSTOM_VERSION_MODES:
        if suffix in version:
            return m, "version suffix %s" % suffix
    return "Official", "plain version %s, no Mode element" % version


class StudentsTree:
    """The years -> groups -> subgroups tree.

    FET lets one group name stand under several years and one subgroup name under several groups;
    such a set is one and the same set of students (FET merges them), so every map below is keyed
    by name and the parent relations are sets.
    """

    def __init__(self, node):
        self.years = []            # year names, file order
        self.groups_of = {}        # year -> [group names]
        self.subgroups_of = {}     # group -> set of subgroup names (union over its occurrences)
        self.kind = {}             # name -> "year" | "group" | "subgroup" (first seen wins)
        self.years_of_group = {}   # group -> set of years
        self.groups_of_subgroup = {}  # subgroup -> set of groups
        self.has_categories = False   # FET 5.x "divisions" editor data present
        if node is None:
            return
        for y in node.findall("Year"):
            yname = text(y, "Name")
            self.years.append(yname)
            self.kind.setdefault(yname, "year")
            if y.find("Category") is not None or y.find("Number_of_Categories") is not None:
                self.has_categories = True
            glist = self.groups_of.setdefault(yname, [])
            for g in y.findall("Group"):
                gname = text(g, "Name")
                if gname not in glist:
                    glist.append(gname)
                self.kind.setdefault(gname, "group")
                self.years_of_group.setdefault(gname, set()).add(yname)
                subs = self.subgroups_of.setdefault(gname, set())
                for s in g.findall("Subgroup"):
                    sname = text(s, "Name")
                    subs.add(sname)
                    self.kind.setdefault(sname, "subgroup")
                    self.groups_of_subgroup.setdefault(sname, set()).add(gname)

    def is_divided(self, name):
        k = self.kind.get(name)
        if k == "year":
            return bool(self.groups_of.get(name))
        if k == "group":
            return bool(self.subgroups_of.get(name))
        return False

    def atoms(self, name):
        """The smallest units (what FET itself schedules) a set stands for."""
        k = self.kind.get(name)
        if k == "subgroup":
            return {name}
        if k == "group":
            subs = self.subgroups_of.get(name)
            return set(subs) if subs else {name}
        if k == "year":
            out = set()
            for g in self.groups_of.get(name, []):
                out |= self.atoms(g)
            return out or {name}
        return {name}

    def year_of(self, name):
        """The years a set lies in (a shared group or subgroup can lie in several)."""
        k = self.kind.get(name)
        if k == "year":
            return {name}
        if k == "group":
            return set(self.years_of_group.get(name, ()))
        if k == "subgroup":
            out = set()
            for g in self.groups_of_subgroup.get(name, ()):
                out |= self.years_of_group.get(g, set())
            return out
        return set()

    def class_units(self):
        """What the import makes a class: a year without groups, or a group
        without subgroups; a group with subgroups is a class whose subgroups become its
        groups. Returned as names of years and groups."""
        out = []
        for y in self.years:
            gs = self.groups_of.get(y, [])
            if not gs:
                out.append(y)
            else:
                for g in gs:
                    if g not in out:
                        out.append(g)
        return out


class Activity:
    __slots__ = ("id", "group_id", "subject", "teachers", "students", "tags", "duration",
                 "total_duration", "active")

    def __init__(self, node):
        self.id = int(text(node, "Id", "0") or 0)
        self.group_id = int(text(node, "Activity_Group_Id", "0") or 0)
        self.subject = text(node, "Subject")
        self.teachers = [t.text.strip() for t in node.findall("Teacher") if t.text]
        self.students = [s.text.strip() for s in node.findall("Students") if s.text]
        self.tags = [t.text.strip() for t in node.findall("Activity_Tag") if t.text]
        self.duration = int(text(node, "Duration", "1") or 1)
        self.total_duration = int(text(node, "Total_Duration", str(self.duration)) or self.duration)
        self.active = is_active(node)


class Constraint:
    """One time or space constraint: its element name, weight, activity and the node itself."""
    __slots__ = ("type", "weight", "active", "node")

    def __init__(self, node):
        self.type = node.tag
        self.weight = weight(node)
        self.active = is_active(node)
        self.node = node

    @property
    def hard(self):
        return self.active and self.weight >= 100.0

    def get(self, tag, default=""):
        return text(self.node, tag, default)

    def getint(self, tag, default=0):
        try:
            return int(float(self.get(tag, str(default))))
        except ValueError:
            return default

    def activity_ids(self):
        return [int(a.text) for a in self.node.findall("Activity_Id") if a.text]

    def slots(self, item_tag, day_tag, hour_tag):
        """(day name, hour name) pairs of a list of time items inside the constraint."""
        return [(text(i, day_tag), text(i, hour_tag)) for i in self.node.findall(item_tag)]


class FetFile:
    def __init__(self, path):
        self.path = path
        tree = ET.parse(path)
        root = tree.getroot()
        self.version = root.get("version", "")
        self.mode, self.mode_reason = file_mode(root)
        self.institution = text(root, "Institution_Name")
        self.days = names(root.find("Days_List"), "Day")
        self.hours = names(root.find("Hours_List"), "Hour")
        self.subjects = names(root.find("Subjects_List"), "Subject")
        self.teachers = names(root.find("Teachers_List"), "Teacher")
        self.students = StudentsTree(root.find("Students_List"))
        acts = root.find("Activities_List")
        self.activities = [Activity(a) for a in acts.findall("Activity")] if acts is not None else []
        rooms = root.find("Rooms_List")
        self.rooms = len(rooms.findall("Room")) if rooms is not None else 0
        tcl = root.find("Time_Constraints_List")
        scl = root.find("Space_Constraints_List")
        self.time_constraints = [Constraint(c) for c in tcl] if tcl is not None else []
        self.space_constraints = [Constraint(c) for c in scl] if scl is not None else []
        self.day_index = {d: i for i, d in enumerate(self.days)}
        self.hour_index = {h: i for i, h in enumerate(self.hours)}

    @property
    def active_activities(self):
        return [a for a in self.activities if a.active]

    def slot(self, day, hour):
        """(day index, hour index) of a named slot, or None for a name the file does not list."""
        d = self.day_index.get(day)
        h = self.hour_index.get(hour)
        if d is None or h is None:
            return None
        return d, h


# Hour names that read as clock times: "08:00", "8.00", "08:00-08:45", "1 (8:00)",
# "1. 08:00 - 08:45", "8:00 am". The time is the first h:mm in the name, and an end time the
# h:mm after a dash.
CLOCK = re.compile(r"(?<!\d)([01]?\d|2[0-3])[:.h]([0-5]\d)(?!\d)")
RANGE = re.compile(r"(?<!\d)([01]?\d|2[0-3])[:.h]([0-5]\d)\s*(?:-|–|—|to|a)\s*([01]?\d|2[0-3])[:.h]([0-5]\d)(?!\d)")


def hour_name_form(name):
    """How one hour name reads: 'range' (start-end clock times), 'clock' (one clock time, alone
    or beside a number such as "1 (8:00)"), or 'label' (no time: "1", "Period 3", "1st")."""
    if RANGE.search(name):
        return "range"
    if CLOCK.search(name):
        return "clock"
    return "label"


def hour_names_form(hours):
    """One word for a file's hour names: 'range', 'clock', 'mixed' or 'label'. 'clock' and
    'range' only when every name carries a time and the start times rise."""
    forms = [hour_name_form(h) for h in hours]
    if not hours:
        return "label"
    if all(f == "label" for f in forms):
        return "label"
    if any(f == "label" for f in forms):
        return "mixed"
    starts = []
    for h in hours:
        m = CLOCK.search(h)
        hh, mm = int(m.group(1)), int(m.group(2))
        # An afternoon written on a 12-hour clock ("1:00" after "12:00") is read as pm.
        t = hh * 60 + mm
        if starts and t < starts[-1] and hh < 12:
            t += 12 * 60
        starts.append(t)
    rising = all(b > a for a, b in zip(starts, starts[1:]))
    if not rising:
        return "mixed"
    return "range" if all(f == "range" for f in forms) else "clock"
