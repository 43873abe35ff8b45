#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the running calculator tells screen readers and magnifiers each control of its window
is (AT-SPI extents on the screen), against where the control is drawn, within 2 device pixels.

Usage: positions-check.py PROGRAM SCALE LAYOUT RESULTS SETUP
SETUP names the run in the report, RESULTS.txt (a table of what is wrong); RESULTS.png is the
screenshot of the window. The run at scale 1 writes baseline.json beside them, what the runs at
scale 2 and 3 take from it."""
import json
import os
import re
import struct
import subprocess
import sys
import zlib

import pyatspi

from desktop import WINDOW_TITLE, wait_for, wait_for_application, window

TOLERANCE = 2  # device pixels
VISIBLE_EDGE = 32  # mean colour step across an edge a reader sees, of 255
INK = 64  # the least colour difference from the background that counts as drawn

# Which AT-SPI roles the window's widget classes report (the class names of LAYOUT).
ROLES = {
    "Form1": {"frame"},
    "QGroupBox": {"panel", "grouping"},
    "OptionGroup": {"panel", "grouping"},
    "TextBox": {"text", "entry"},
    "DisplayBox": {"text", "entry"},
    "LinkBox": {"text", "entry"},
    "QLabel": {"label"},
    "CommandButton": {"push button"},
    "QRadioButton": {"radio button"},
    "QCheckBox": {"check box"},
}
# Qt reports of an option or a check box the part that takes clicks, its indicator and caption,
# not the whole of the control's area, which is drawn in its container's colour.
CLICK_AREA_ROLES = {"radio button", "check box"}


def x_geometry(window):
    """The window's upper-left corner on the screen and its size, as the X server has them."""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True,
                          text=True).stdout
    fields = {key: int(value) for key, value in re.findall(
        r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", info, re.M)}
    viewable = "IsViewable" in info
    return (fields["Absolute upper-left X"], fields["Absolute upper-left Y"], fields["Width"],
            fields["Height"]), viewable


class Screenshot:
    """The whole screen as the X server shows it (ImageMagick's import of the root window)."""

    def __init__(self):
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True).stdout
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = data[match.end():]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i:i + 3]

    def step(self, a, b):
        return max(abs(p - q) for p, q in zip(self.at(*a), self.at(*b)))

    def edge_strength(self, vertical, boundary, start, end):
        """The mean colour step between the pixels before and after `boundary` (a column when
        `vertical`, else a row), over the middle of the edge from `start` to `end`."""
        span = end - start
        samples = range(start + span // 5, end - span // 5)
        if not samples or not 1 <= boundary < (self.width if vertical else self.height):
            return 0
        if vertical:
            steps = [self.step((boundary - 1, s), (boundary, s)) for s in samples]
        else:
            steps = [self.step((s, boundary - 1), (s, boundary)) for s in samples]
        return sum(steps) / len(steps)

    def edges_near(self, rect):
        """Which of the rectangle's four edges show as a visible colour step within TOLERANCE of
        where they should be: left, top, right, bottom."""
        x, y, w, h = rect
        found = []
        for name, vertical, at, start, end in (("left", True, x, y, y + h),
                                               ("top", False, y, x, x + w),
                                               ("right", True, x + w, y, y + h),
                                               ("bottom", False, y + h, x, x + w)):
            best = max(self.edge_strength(vertical, b, start, end)
                       for b in range(at - TOLERANCE, at + TOLERANCE + 1))
            if best >= VISIBLE_EDGE:
                found.append(name)
        return found

    def ink(self, rect, margin, others):
        """The bounds of what differs from the background round `rect`, within `margin` of it,
        leaving out the places of `others` (the controls beside it)."""
        x0, y0 = max(rect[0] - margin, 0), max(rect[1] - margin, 0)
        x1 = min(rect[0] + rect[2] + margin, self.width)
        y1 = min(rect[1] + rect[3] + margin, self.height)

        def free(y):
            """The spans of row `y` in the search area that no other control takes."""
            spans = [(x0, x1)]
            for ox, oy, ow, oh in others:
                if oy <= y < oy + oh:
                    spans = [part for a, b in spans for part in ((a, min(b, ox)),
                                                                 (max(a, ox + ow), b))
                             if part[0] < part[1]]
            return spans
        ring = [self.at(x, y) for y in (y0, y1 - 1) for a, b in free(y) for x in range(a, b)]
        ring += [self.at(x, y) for y in range(y0, y1) for a, b in free(y) for x in (a, b - 1)
                 if x in (x0, x1 - 1)]
        if not ring:
            return None
        background = max(set(ring), key=ring.count)


        def inked(x, y):
            return max(abs(p - q) for p, q in zip(self.at(x, y), background)) > INK
        xs, ys = [], []
        for y in range(y0, y1):
            for a, b in free(y):
                if self.pixels[(y * self.width + a) * 3:(y * self.width + b) * 3] \
                        == background * (b - a):
                    continue
                first = next((x for x in range(a, b) if inked(x, y)), None)
                if first is not None:
                    xs += [first, next(x for x in range(b - 1, a - 1, -1) if inked(x, y))]
                    ys.append(y)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def write_png(self, path, rect):
        x, y, w, h = rect
        rows = b"".join(b"\0" + self.pixels[((y + r) * self.width + x) * 3:
                                            ((y + r) * self.width + x + w) * 3]
                        for r in range(h))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        with open(path, "wb") as png:
            png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0,
                                                                          0, 0))
                      + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def read_layout(path):
    """The window's own layout, as tests/window/reference/form1.txt pins it: each widget in the
    order Qt keeps its children, its class, its place within its parent, and whether shown."""
    rows = []
    with open(path, encoding="utf-8") as layout:
        for line in layout:
            match = re.match(r"^(\S+) (\S+) (-?\d+),(-?\d+) (\d+)x(\d+) .*visible=(\d)", line)
            if match:
                name, cls, *numbers, visible = match.groups()
                rows.append({"name": name, "class": cls.split("::")[-1],
                             "at": tuple(map(int, numbers)), "visible": visible == "1"})
    return rows


def controls(frame):
    """The window and everything in it, in the order Qt keeps them; the announcer, which is
    shown to screen readers only, is no control of the window."""
    found = []

    def walk(node, parent):
        if node.getRole() == pyatspi.ROLE_NOTIFICATION:
            return
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.append({"role": node.getRoleName(), "name": node.name, "parent": parent,
                      "reported": (extents.x, extents.y, extents.width, extents.height),
                      "showing": node.getState().contains(pyatspi.STATE_SHOWING)})
        index = len(found) - 1
        for child in node:
            walk(child, index)
    walk(frame, None)
    return found


def scaled(rect, scale, origin):
    return (origin[0] + rect[0] * scale, origin[1] + rect[1] * scale, rect[2] * scale,
            rect[3] * scale)


def relative(rect, origin):
    return (rect[0] - origin[0], rect[1] - origin[1], rect[2], rect[3])


def within(inner, outer, slack):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack
            and inner[0] + inner[2] <= outer[0] + outer[2] + slack
            and inner[1] + inner[3] <= outer[1] + outer[3] + slack)


def agree(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(
        (a[0], a[1], a[0] + a[2], a[1] + a[3]), (b[0], b[1], b[0] + b[2], b[1] + b[3])))


def shown(rect):
    return "%d,%d %dx%d" % tuple(rect)


def measure(scale, size):
    """Starts the program and returns its controls, the window's place on the screen and a
    screenshot, once the window is drawn."""
    xid = window()
    app = wait_for_application()
    frame = wait_for(lambda: next((n for n in app if n.getRole() == pyatspi.ROLE_FRAME
                                   and n.name == WINDOW_TITLE), None))
    if not frame:
        sys.exit("the window is not on the AT-SPI bus")

    # Drawn once the X server shows the window at its final size and a screenshot of it agrees
    # with one taken before: the caret blinks, and on a loaded machine a screenshot may catch a
    # repaint half done, so a drawing seen twice is the settled one whatever came between.
    shots = []

    def settled():
        geometry, viewable = x_geometry(xid)
        if not viewable or geometry[2:] != (size[0] * scale, size[1] * scale):
            return None
        shot = Screenshot()
        x, y, w, h = geometry
        crop = (geometry, [shot.pixels[((y + r) * shot.width + x) * 3:
                                       ((y + r) * shot.width + x + w) * 3] for r in range(h)])
        shots.append(crop)
        return (geometry, shot) if crop in shots[:-1] else None
    drawn = wait_for(settled)
    if not drawn:
        geometry, _ = x_geometry(xid)
        sys.exit("the window, %s on the screen, is not %d times %dx%d%s" % (
            shown(geometry), scale, size[0], size[1],
            ", or it never stops changing (%d screenshots, none alike)" % len(shots)
            if shots else ""))
    geometry, shot = drawn
    return controls(frame), geometry, shot


def check(scale, layout_path, named, setup):
    """Writes the report and returns whether all is right."""
    rows = read_layout(layout_path)
    found, geometry, shot = measure(scale, rows[0]["at"][2:])
    baseline_path = os.path.join(os.path.dirname(named), "baseline.json")
    if len(found) != len(rows) or any(f["role"] not in ROLES.get(r["class"], ())
                                      for f, r in zip(found, rows)):
        sys.exit("the AT-SPI tree does not follow the layout in %s:\n%s" % (layout_path, "\n".join(
            "  %s %s | %s %r" % (r["name"] if r else "-", r["class"] if r else "-",
                                 f["role"] if f else "-", f["name"] if f else "-")
            for f, r in zip(found + [None] * len(rows), rows + [None] * len(found)))))
    origin = geometry[:2]
    shot.write_png(named + ".png", geometry)
    if not within(geometry, (0, 0, shot.width, shot.height), 0):
        sys.exit("the window is not wholly on the screen: %s" % shown(geometry))

    # Each widget's place within the window: its place in its parent, plus its parent's.
    for f, r in zip(found, rows):
        parent = found[f["parent"]]["layout"] if f["parent"] is not None else (0, 0)
        f["layout"] = (parent[0] + r["at"][0], parent[1] + r["at"][1], r["at"][2], r["at"][3])
        f["object"] = r["name"]
        f["visible"] = r["visible"] and all(
            found[p]["visible"] for p in [f["parent"]] if p is not None)

    baseline = {"click areas": {}, "framed": []}
    if scale == 1:
        for f in found:
            if f["role"] in CLICK_AREA_ROLES and f["visible"]:
                area = relative(f["reported"], origin)
                # Only what lies in the control can be its indicator and caption.
                if within(area, f["layout"], 0):
                    baseline["click areas"][f["object"]] = area
    else:
        with open(baseline_path, encoding="utf-8") as saved:
            baseline = json.load(saved)

    mismatches, undrawn = [], []
    for f in found:
        if not f["visible"]:
            continue
        if f["parent"] is None:
            f["drawn"] = tuple(geometry)  # at the scaled size, as measure() waits for
        elif f["role"] in CLICK_AREA_ROLES:
            area = baseline["click areas"].get(f["object"])
            if area is None:
                undrawn.append((f, "its reported area at 100 %% lies outside it, %s in %s" % (
                    shown(relative(f["reported"], origin)), shown(f["layout"]))))
                continue
            f["drawn"] = scaled(area, scale, origin)
        else:
            f["drawn"] = scaled(f["layout"], scale, origin)
    drawn = [f for f in found if "drawn" in f]
    for f in drawn:
        if not agree(f["reported"], f["drawn"]) or not f["showing"]:
            mismatches.append(f)

        # The screenshot: a control with visible edges at 100 % shows them where expected;
        # any other has its drawing inside where it is expected.
        if scale == 1 and len(shot.edges_near(f["drawn"])) == 4:
            baseline["framed"].append(f["object"])
        if f["object"] in baseline["framed"]:
            missing = {"left", "top", "right", "bottom"} - set(shot.edges_near(f["drawn"]))
            if missing:
                undrawn.append((f, "no edge there on the screen: %s" % ", ".join(sorted(missing))))
        elif f["parent"] is not None:
            others = [o["drawn"] for o in drawn if o is not f
                      and not within(o["drawn"], f["drawn"], 0)
                      and not within(f["drawn"], o["drawn"], 0)]
            ink = shot.ink(f["drawn"], 4 * scale, others)
            if not ink or not within(ink, f["drawn"], TOLERANCE):
                undrawn.append((f, "drawn at %s on the screen" % (shown(ink) if ink else
                                                                   "no place")))
    if scale == 1:
        with open(baseline_path, "w", encoding="utf-8") as saved:
            json.dump(baseline, saved)

    checked = [f for f in found if f["visible"]]
    width = max(len(f["name"]) for f in checked)
    report = []
    if mismatches:
        report.append("%s: %d of %d controls are reported elsewhere than they are drawn:"
                      % (setup, len(mismatches), len(checked)))
        report.append("  %-15s %-13s %-*s %-21s %s" % ("control", "role", width, "name",
                                                       "reported", "drawn"))
        report += ["  %-15s %-13s %-*s %-21s %s%s" % (
            f["object"], f["role"], width, f["name"], shown(f["reported"]), shown(f["drawn"]),
            "" if f["showing"] else " (reported as not showing)") for f in mismatches]
    if undrawn:
        report.append("%s: %d controls are not drawn where the layout puts them:"
                      % (setup, len(undrawn)))
        report += ["  %-15s %-13s %-*s %s" % (f["object"], f["role"], width, f["name"], why)
                   for f, why in undrawn]
    if not report:
        report.append("%s: all %d controls are reported where they are drawn, within %d device "
                      "pixels (%d with their edges seen on the screen)."
                      % (setup, len(checked), TOLERANCE, len(baseline["framed"])))
    with open(named + ".txt", "w", encoding="utf-8") as text:
        text.write("\n".join(report) + "\n")
    return not mismatches and not undrawn


def main():
    program, scale, layout, named, setup = sys.argv[1:]
    process = subprocess.Popen([program])
    try:
        passed = check(int(scale), layout, named, setup)
    finally:
        process.terminate()
        process.wait()
    sys.exit(0 if passed else 1)


main()
