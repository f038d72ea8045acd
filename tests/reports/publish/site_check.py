#!/usr/bin/python3
# Checks a published folder with real parsers: every .html page with Python's html.parser (a complete
# document in UTF-8 with a viewport, tags closed in order, no script and nothing fetched from the network,
# every link to a file or anchor that exists) and every .ics file with the icalendar library (RFC 5545:
# CRLF lines of at most 75 octets, the Istanbul time zone, weekly recurring events in local time).
# Prints JSON: {"pages": N, "problems": [...], "calendars": {file: [{"uid", "summary", "description",
# "start", "end", "rrule"}]}, "texts": {page: visible text}}.
import json
import os
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.problems, self.links, self.ids, self.text = [], [], [], set(), []
        self.doctype, self.charset, self.viewport, self.lang = False, False, False, False

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "script":
            self.problems.append("script")
        if tag == "html" and a.get("lang"):
            self.lang = True
        if tag == "meta" and (a.get("charset") or "").lower() == "utf-8":
            self.charset = True
        if tag == "meta" and a.get("name") == "viewport" and "width=device-width" in (a.get("content") or ""):
            self.viewport = True
        for key in ("href", "src"):
            if key in a:
                value = a[key] or ""
                if "://" in value or value.startswith("//"):
                    self.problems.append("network reference " + value)
                else:
                    self.links.append(value)
        if "id" in a:
            self.ids.add(a["id"])
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.problems.append("</%s> closes <%s>" % (tag, self.stack[-1] if self.stack else "nothing"))
            return
        self.stack.pop()

    def handle_data(self, data):
        if self.stack and self.stack[-1] not in ("style", "title"):
            self.text.append(data)


def check_html(root, rel, out):
    path = os.path.join(root, rel)
    raw = open(path, "rb").read()
    try:
        source = raw.decode("utf-8")
    except UnicodeDecodeError:
        out["problems"].append(rel + ": not UTF-8")
        return
    page = Page()
    page.feed(source)
    page.close()
    for p in page.problems:
        out["problems"].append(rel + ": " + p)
    if page.stack:
        out["problems"].append(rel + ": unclosed " + ",".join(page.stack))
    for flag, what in ((page.doctype, "doctype"), (page.charset, "charset"), (page.viewport, "viewport"),
                       (page.lang, "lang")):
        if not flag:
            out["problems"].append(rel + ": no " + what)
    for link in page.links:
        target, _, anchor = link.partition("#")
        if target:
            if not os.path.exists(os.path.normpath(os.path.join(os.path.dirname(path), target))):
                out["problems"].append(rel + ": broken link " + link)
        elif anchor and anchor not in page.ids:
            out["problems"].append(rel + ": missing anchor " + link)
    out["texts"][rel] = " ".join(" ".join(page.text).split())


def check_ics(root, rel, out):
    import icalendar

    raw = open(os.path.join(root, rel), "rb").read()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in line or b"\r" in line for line in lines):
        out["problems"].append(rel + ": lines not ended by CRLF")
    for line in lines:
        if len(line) > 75:
            out["problems"].append(rel + ": line of %d octets" % len(line))
    cal = icalendar.Calendar.from_ical(raw)
    if str(cal.get("VERSION")) != "2.0" or not cal.get("PRODID"):
        out["problems"].append(rel + ": VERSION or PRODID")
    zones = [str(z.get("TZID")) for z in cal.walk("VTIMEZONE")]
    if zones != ["Europe/Istanbul"]:
        out["problems"].append(rel + ": time zones " + ",".join(zones))
    events = []
    for ev in cal.walk("VEVENT"):
        start, end = ev.decoded("DTSTART"), ev.decoded("DTEND")
        if ev.get("DTSTART").params.get("TZID") != "Europe/Istanbul" or start.tzinfo is None:
            out["problems"].append(rel + ": DTSTART not in Istanbul's local time")
        if not ev.get("UID") or not ev.get("DTSTAMP") or end <= start:
            out["problems"].append(rel + ": UID, DTSTAMP or times")
        rule = ev.get("RRULE")
        if rule is None or rule.get("FREQ") != ["WEEKLY"] or not (rule.get("COUNT") or rule.get("UNTIL")):
            out["problems"].append(rel + ": no weekly rule")
        events.append({"uid": str(ev.get("UID")), "summary": str(ev.get("SUMMARY")),
                       "description": str(ev.get("DESCRIPTION", "")),
                       "start": start.strftime("%Y-%m-%d %H:%M %z"), "end": end.strftime("%Y-%m-%d %H:%M %z"),
                       "rrule": rule.to_ical().decode() if rule is not None else ""})
    out["calendars"][rel] = events


def main(root):
    out = {"pages": 0, "problems": [], "calendars": {}, "texts": {}}
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), root)
            if name.endswith(".html"):
                out["pages"] += 1
                check_html(root, rel, out)
            elif name.endswith(".ics"):
                check_ics(root, rel, out)
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: site_check.py FOLDER")
    main(sys.argv[1])
