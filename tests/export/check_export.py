"""Reads an export folder back as other programs would: the DXF drawings with ezdxf, the CSV
files with the csv module, the results file with json. Follows the exact curves of part and cutter
between the exported points, and the cutter's widths against the results page "5". Exits
non-zero at the first mismatch."""

import csv
import json
import math
import pathlib
import re
import sys

import ezdxf
from ezdxf.math import Vec2, bulge_to_arc

CHORD_TOLERANCE = 0.5e-3  # mm, on part and cutter
ON_CIRCLE = 1e-9


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def read_csv(path, encoding):
    with open(path, newline="", encoding=encoding) as f:
        return list(csv.reader(f))


class Cutter:
    """The depth of a part radius, as a tool maker computes it from the angles."""

    def __init__(self, numbers, circular):
        self.circular = circular
        self.rmax = numbers["Rmax"]
        g = math.radians(numbers["gamma"])
        e = math.radians(numbers["gamma"] + numbers["alfa"])
        r0 = numbers["Dmin"] / 2
        self.a, self.b = math.cos(g) * r0, math.sin(g) * r0
        self.cos_e, self.sin_e = math.cos(e), math.sin(e)

    def depth(self, r):
        c = math.sqrt(r * r - self.b * self.b) - self.a
        if not self.circular:
            return c * self.cos_e
        return self.rmax - math.hypot(self.rmax * self.cos_e - c, self.rmax * self.sin_e)


class Segment:
    """A segment's exact part radius along its own axial place u, where it is known: a cone, or
    an arc whose ends lie on the circle the sketch draws through its left end."""

    def __init__(self, n):
        self.L, self.D1, self.D2, self.Dm, self.R = n["L"], n["D1"], n["D2"], n["Dm"], n["R"]
        self.width = n["cutterWidth"]
        self.arc = self.R != 0
        self.exact = True
        if self.arc:
            self.concave = self.Dm < self.D1 or (self.Dm == self.D1 and self.D2 > self.D1)
            self.cy = self.Dm / 2 + self.R if self.concave else self.Dm / 2 - self.R
            rise = abs(self.D1 / 2 - self.cy)
            reach = math.sqrt(self.R - rise) * math.sqrt(self.R + rise) if self.R > rise else 0
            self.uc = min(max(reach, 0), self.L)
            self.exact = all(abs(math.hypot(u - self.uc, d / 2 - self.cy) - self.R) <= ON_CIRCLE
                             for u, d in ((0, self.D1), (self.L, self.D2)))

    def radius(self, u):
        if not self.arc:
            return (self.D1 + (self.D2 - self.D1) * u / self.L) / 2
        rise = math.sqrt(max(0.0, self.R ** 2 - (u - self.uc) ** 2))
        return self.cy - rise if self.concave else self.cy + rise

    def places_between(self, u0, u1, count=400):
        """Axial places between two points; on an arc evenly by the angle, so that the places
        close in where the circle turns across the axis."""
        if not self.arc:
            return [u0 + (u1 - u0) * k / count for k in range(1, count)]
        s0 = max(-1.0, min(1.0, (u0 - self.uc) / self.R))
        s1 = max(-1.0, min(1.0, (u1 - self.uc) / self.R))
        a0, a1 = math.asin(s0), math.asin(s1)
        return [self.uc + self.R * math.sin(a0 + (a1 - a0) * k / count) for k in range(1, count)]


def off_chord(a, b, q):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    if length == 0:
        return math.hypot(q[0] - a[0], q[1] - a[1])
    return abs(dx * (q[1] - a[1]) - dy * (q[0] - a[0])) / length


def outline(points, x, y):
    """The profile as the drawings hold it: consecutive equal points once."""
    out = []
    for p in points:
        q = (float(p[x]), float(p[y]))
        if not out or out[-1] != q:
            out.append(q)
    return out


def read_drawing(path, profile_layer, line_layer):
    doc = ezdxf.readfile(path)
    check(doc.dxfversion == "AC1009", f"{path}: DXF version {doc.dxfversion}, not R12")
    check(doc.header.get("$INSUNITS") == 4, f"{path}: units are not millimetres")
    for layer in (profile_layer, line_layer):
        check(layer in doc.layers, f"{path}: no layer {layer}")
    for layer in doc.layers:
        check(layer.dxf.get("handle"), f"{path}: layer {layer.dxf.name} has no handle")
    msp = doc.modelspace()
    polylines = msp.query("POLYLINE")
    check(len(polylines) == 1, f"{path}: {len(polylines)} polylines, not one")
    polyline = polylines[0]
    check(polyline.dxf.layer == profile_layer, f"{path}: the profile is on {polyline.dxf.layer}")
    vertices = [(v.dxf.location.x, v.dxf.location.y, v.dxf.get("bulge", 0)) for v in
                polyline.vertices]
    lines = msp.query("LINE")
    check(len(lines) == 1 and lines[0].dxf.layer == line_layer, f"{path}: no line on {line_layer}")
    line = lines[0]
    check(line.dxf.start.y == 0 and line.dxf.end.y == 0, f"{path}: the line is off y = 0")
    check(line.dxf.start.x < vertices[0][0] and line.dxf.end.x > vertices[-1][0],
          f"{path}: the line does not run under the whole profile")
    if line_layer == "AXIS":
        check(doc.layers.get("AXIS").dxf.linetype == "CENTER", f"{path}: the axis is not dash-dot")
    return vertices


def check_cutter_drawing(path, layer, line_layer, expected):
    vertices = read_drawing(path, layer, line_layer)
    check(len(vertices) == len(expected), f"{path}: {len(vertices)} vertices, {len(expected)} points")
    for got, want in zip(vertices, expected):
        # the drawings write the shortest text of each double: they read back exactly
        check(got[:2] == want and got[2] == 0, f"{path}: vertex {got}, point {want}")


def check_part_drawing(path, points, segments):
    """The part's polyline passes through the exported points; an arc on its circle is one
    bulged edge whose circle is the segment's, with the points between on it."""
    vertices = read_drawing(path, "PART", "AXIS")
    profile = outline(points, "x_part", "part_radius")
    check(all(abs(v[2]) < 1 for v in vertices), f"{path}: an arc of more than 180 degrees")
    k = 0
    for j, (x, y, bulge) in enumerate(vertices):
        while k < len(profile) and profile[k] != (x, y):
            k += 1
        check(k < len(profile), f"{path}: vertex {(x, y)} is no exported point, or out of order")
        if bulge == 0 or j + 1 == len(vertices):
            continue
        centre, _, _, radius = bulge_to_arc(Vec2(x, y), Vec2(vertices[j + 1][:2]), bulge)
        # one side of an arc may lie on its circle while the other end misses it
        arcs = [s for s in segments if s.arc and abs(s.R - radius) <= 1e-6]
        check(arcs, f"{path}: the arc at {(x, y)} has radius {radius}, no segment's")
        on = [s for s in arcs
              if abs(centre.y - s.cy) <= 1e-6 and abs(centre.x - s.x0 - s.uc) <= 1e-6]
        check(on, f"{path}: the arc at {(x, y)} is centred at {centre}, off its circle")
        for q in profile[k:]:
            check(abs(math.hypot(q[0] - centre.x, q[1] - centre.y) - radius) <= 1e-6,
                  f"{path}: point {q} is off the arc written for it")
            if q == vertices[j + 1][:2]:
                break
    check(vertices[-1][:2] == profile[-1], f"{path}: the part does not end at the last point")
    return len(vertices)


def check_curves(points, segments, cutter):
    """Between two points of a segment the straight chord keeps within the tolerance of the exact
    curve, on the part in (x_part, radius) and on the cutter in (x_cutter, depth)."""
    worst_part = worst_cutter = 0.0
    x0 = xc0 = 0.0
    by_segment = {}
    for j, p in enumerate(points):
        by_segment.setdefault(int(p["segment"]), []).append(j)
    for i, s in enumerate(segments, start=1):
        rows = by_segment.get(i, [])
        # the point a segment shares with the one before is listed once, with that one
        if rows and rows[0] > 0 and float(points[rows[0]]["x_part"]) > x0:
            rows = [rows[0] - 1] + rows
        pts = [points[j] for j in rows]
        if s.exact and not (not s.arc and s.D1 == s.D2):
            for a, b in zip(pts, pts[1:]):
                ua, ub = float(a["x_part"]) - x0, float(b["x_part"]) - x0
                if ua == ub:
                    continue
                pa = (float(a["x_part"]), float(a["part_radius"]))
                pb = (float(b["x_part"]), float(b["part_radius"]))
                ca = (float(a["x_cutter"]), float(a["depth"]))
                cb = (float(b["x_cutter"]), float(b["depth"]))
                for u in s.places_between(ua, ub):
                    r = s.radius(u)
                    worst_part = max(worst_part, off_chord(pa, pb, (x0 + u, r)))
                    q = (xc0 + u * s.width / s.L, cutter.depth(r))
                    worst_cutter = max(worst_cutter, off_chord(ca, cb, q))
        x0 += s.L
        xc0 += s.width
    check(worst_part <= CHORD_TOLERANCE + 1e-9, f"the part strays {worst_part} mm off a chord")
    check(worst_cutter <= CHORD_TOLERANCE + 1e-9,
          f"the cutter strays {worst_cutter} mm off a chord")
    return worst_part, worst_cutter


def check_cutter_lengths(points, page5):
    """Each segment's width on the cutter lies in the band of page "5": Lин ± Tин for the open
    system, between Lин and Lин + Tин for the other two."""
    last = {}
    for p in points:
        last[int(p["segment"])] = float(p["x_cutter"])
    start = 0.0
    for row in page5[1:]:
        i = int(row[0])
        width = last[i] - start
        start = last[i]
        length = float(row[2])
        tol = row[4]
        half = 0.0005  # the page's texts are rounded to 0.001
        if tol.startswith("±"):
            low, high = length - float(tol[1:]), length + float(tol[1:])
        else:
            low, high = sorted((length, length + float(tol)))
        check(low - half <= width <= high + half,
              f"segment {i}: {width} mm on the cutter, page 5 gives {low}..{high}")
        check(abs(width - (low + high) / 2) <= 2 * half,
              f"segment {i}: {width} mm is not the middle of {low}..{high}")


# LibreCAD's fonts, when the caller gives their folder: a text is drawn with the font named as its
# style, and a character the font lacks shows as a placeholder
LIBRECAD_FONTS = None


def check_librecad_glyphs(path, doc, texts):
    if LIBRECAD_FONTS is None:
        return
    styles = {t.dxf.get("style", "STANDARD") for t in doc.modelspace().query("TEXT")}
    for style in styles:
        font = pathlib.Path(LIBRECAD_FONTS) / f"{style.lower()}.lff"
        check(font.is_file(), f"{path}: LibreCAD has no font {font.name} for the style {style}")
        glyphs = {int(code, 16) for code in re.findall(r"^\[#?([0-9A-Fa-f]{4,})\]",
                                                        font.read_text(encoding="utf-8"),
                                                        re.MULTILINE)}
        missing = {c for t in texts for c in t if c != " " and ord(c) not in glyphs}
        check(not missing, f"{path}: LibreCAD's {font.name} draws no {sorted(missing)}")


def cad_texts(path, doc):
    """The texts of a drawing as a CAD program draws them. The file is to hold them in the code
    page it declares, Windows-1251, so that the readers which honour the code page but not the
    \\U+ escapes show the Cyrillic; the signs of drawings as the R12 control codes every reader
    knows; \\U+ escapes only for what the code page lacks."""
    from ezdxf.lldxf.encoding import decode_dxf_unicode
    from ezdxf.tools.text import plain_text

    check(doc.header.get("$DWGCODEPAGE") == "ANSI_1251",
          f"{path}: code page {doc.header.get('$DWGCODEPAGE')}, not ANSI_1251")
    check(doc.encoding == "cp1251", f"{path}: read as {doc.encoding}")
    texts = []
    for entity in doc.modelspace().query("TEXT"):
        raw = entity.dxf.text
        for escape in re.findall(r"\\U\+([0-9A-Fa-f]{4})", raw):
            char = chr(int(escape, 16))
            check(not in_code_page(char) or char in "°±",
                  f"{path}: {char!r} escaped in {raw!r} though the code page has it")
        check("°" not in raw and "±" not in raw, f"{path}: a sign not as its control code: {raw!r}")
        texts.append(plain_text(decode_dxf_unicode(raw)))
    # every byte from the file decodes: a text written in another encoding reads as other letters
    check(all("\ufffd" not in t for t in texts), f"{path}: undecodable texts {texts}")
    return texts


def in_code_page(char):
    try:
        char.encode("cp1251")
        return True
    except UnicodeEncodeError:
        return False


def text_boxes(doc):
    """The room every TEXT takes: its letters at 0.85 of its height each (narrowed by its width
    factor), from a fifth of the height below its base line to a little above its capitals;
    turned with the text."""
    boxes = []
    for t in doc.modelspace().query("TEXT"):
        h = t.dxf.height
        length = len(t.plain_text()) * 0.85 * h * t.dxf.get("width", 1)
        x, y = t.dxf.insert.x, t.dxf.insert.y
        below, above = -0.2 * h, 1.05 * h
        if round(t.dxf.get("rotation", 0)) % 360 == 90:
            boxes.append((x - above, y, x - below, y + length, t.plain_text()))
        else:
            boxes.append((x, y + below, x + length, y + above, t.plain_text()))
    return boxes


def segments_of(doc):
    msp = doc.modelspace()
    segments = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
                for e in msp.query("LINE")]
    for polyline in msp.query("POLYLINE"):
        points = [(v.dxf.location.x, v.dxf.location.y) for v in polyline.vertices]
        segments += list(zip(points, points[1:]))
    for circle in msp.query("CIRCLE"):
        c, r = circle.dxf.center, circle.dxf.radius
        ring = [(c.x + r * math.cos(2 * math.pi * k / 180), c.y + r * math.sin(2 * math.pi * k / 180))
                for k in range(181)]
        segments += list(zip(ring, ring[1:]))
    return segments


def crosses(box, a, b):
    """Whether the segment passes through the inside of the box: sampled every 0.05 mm."""
    left, bottom, right, top = box[:4]
    n = max(2, int(math.hypot(b[0] - a[0], b[1] - a[1]) / 0.05))
    for k in range(n + 1):
        x = a[0] + (b[0] - a[0]) * k / n
        y = a[1] + (b[1] - a[1]) * k / n
        if left + 1e-6 < x < right - 1e-6 and bottom + 1e-6 < y < top - 1e-6:
            return True
    return False


def check_readable(path, doc):
    """No text crosses a line, another text or the frame: the frame is the largest rectangle of
    lines, 20 mm from the sheet's left edge and 5 mm from the others."""
    boxes = text_boxes(doc)
    segments = segments_of(doc)
    xs = [p[0] for s in segments for p in s]
    ys = [p[1] for s in segments for p in s]
    frame = (min(xs), min(ys), max(xs), max(ys))
    check(abs(frame[0] - 20) < 1e-9 and abs(frame[1] - 5) < 1e-9,
          f"{path}: the frame starts at {frame[:2]}, not (20, 5)")
    check((round(frame[2] + 5), round(frame[3] + 5)) in ((297, 210), (420, 297)),
          f"{path}: the sheet is {frame[2] + 5} x {frame[3] + 5}, neither A4 nor A3 landscape")
    for j, a in enumerate(boxes):
        check(frame[0] < a[0] and a[2] < frame[2] and frame[1] < a[1] and a[3] < frame[3],
              f"{path}: {a[4]!r} leaves the frame")
        for b in boxes[j + 1:]:
            check(not (a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]),
                  f"{path}: {a[4]!r} over {b[4]!r}")
        for s in segments:
            check(not crosses(a, *s), f"{path}: {a[4]!r} crossed by the line {s}")
    return len(boxes)


def check_sheet(path, names):
    """A sheet: R12, its four layers, the profile one polyline on CONTOUR, the dimensions on DIM
    with filled arrowheads, the texts on TEXT as a CAD program decodes them, every text clear."""
    doc = ezdxf.readfile(path)
    check(doc.dxfversion == "AC1009", f"{path}: DXF version {doc.dxfversion}, not R12")
    for layer in ("CONTOUR", "AXIS", "DIM", "TEXT"):
        check(layer in doc.layers, f"{path}: no layer {layer}")
        check(doc.layers.get(layer).dxf.get("handle"), f"{path}: layer {layer} has no handle")
    msp = doc.modelspace()
    handles = [e.dxf.get("handle") for e in msp]
    check(all(handles) and len(set(handles)) == len(handles), f"{path}: entities without handles")
    polylines = msp.query("POLYLINE")
    check(len(polylines) == 1 and polylines[0].dxf.layer == "CONTOUR",
          f"{path}: the profile is not one polyline on CONTOUR")
    layers = {e.dxf.layer for e in msp.query("LINE")}
    check(layers <= {"CONTOUR", "AXIS", "DIM"} and {"CONTOUR", "AXIS", "DIM"} <= layers,
          f"{path}: lines on {layers}")
    solids = msp.query("SOLID")
    check(solids and all(e.dxf.layer == "DIM" for e in solids), f"{path}: no arrowheads on DIM")
    texts = cad_texts(path, doc)
    check_librecad_glyphs(path, doc, texts)
    check(all(t.dxf.layer == "TEXT" for t in msp.query("TEXT")), f"{path}: a text off TEXT")
    for wanted in names:
        check(wanted in texts, f"{path}: no text {wanted!r} among {texts}")
    check("Масштаб" in texts and any(re.fullmatch(r"\d+(,\d+)?:\d+(,\d+)?", t) for t in texts),
          f"{path}: no scale")
    check(not any(re.search(r"\d\.\d", t) for t in texts), f"{path}: a decimal point in {texts}")
    check(not any(re.search(r"±0(?![,\d])", t) for t in texts), f"{path}: a ±0 in {texts}")
    check_readable(path, doc)
    return texts, len(solids) // 2


def eskd(x):
    """A number as the drawing writes it: to 0.001, no trailing zeros, the decimal comma."""
    text = f"{round(x, 3):.3f}".rstrip("0").rstrip(".")
    return text.replace(".", ",")


def check_drawn_edges(path, body):
    """The extra edges on the working drawing: each width and angle, and the overall width."""
    if body["leftEdge"]["width"] <= 0 and body["rightEdge"]["width"] <= 0:
        return
    texts = cad_texts(path, ezdxf.readfile(path))
    for side in ("leftEdge", "rightEdge"):
        edge = body[side]
        if edge["width"] > 0:
            check(eskd(edge["width"]) in texts, f"{path}: no {side} width among {texts}")
            if edge["angle"] > 0:
                check(eskd(edge["angle"]) + "°" in texts, f"{path}: no {side} angle among {texts}")
    check(eskd(body["overallWidth"]) in texts, f"{path}: no overall width among {texts}")


def check_working_drawing(path, circular):
    kind = "круглый" if circular else "призматический"
    texts, dimensions = check_sheet(path, ("Резец фасонный", kind, "Разраб.", "Утв."))
    # the angles as dimensions: degrees with their tolerance
    check(sum(bool(re.fullmatch(r"[0-9,]+°(±[0-9,]+°)?", t)) for t in texts) >= 2,
          f"{path}: no angles among {texts}")
    check(any("±" in t for t in texts), f"{path}: no tolerance ± among {texts}")
    return dimensions


def check_extra_edges(edge, points, body, segments):
    """An extra edge of some width has its end beyond the profile's end by that width, as deep
    as the end's depth plus the width times the tangent of its angle; none of no width."""
    for side, at, profile_end, sign, number in (
            ("leftEdge", 0, points[0], -1, 0), ("rightEdge", -1, points[-1], 1, segments + 1)):
        e = body[side]
        row = edge[at]
        if e["width"] == 0:
            check(row is profile_end, f"an extra edge of no width at the {side}")
            continue
        check(row is not profile_end and row["segment"] == str(number),
              f"no extra edge's end on the {side}")
        check(abs(float(row["x_cutter"]) - (float(profile_end["x_cutter"]) + sign * e["width"]))
              < 1e-9, f"the {side}'s end is not its width beyond the profile")
        depth = float(profile_end["depth"]) + e["width"] * math.tan(math.radians(e["angle"]))
        check(abs(float(row["depth"]) - depth) < 1e-9, f"the {side}'s end is not at its angle")
    check(abs(body["overallWidth"] - (body["leftEdge"]["width"] + body["profileWidth"] +
                                      body["rightEdge"]["width"])) < 1e-9,
          "the overall width is not the profile's and the edges'")


def main(folder):
    folder = pathlib.Path(folder)
    rows = read_csv(folder / "cutter-profile.csv", "ascii")
    header, rows = rows[0], rows[1:]
    edge = [dict(zip(header, row)) for row in rows]
    # the extra edges' ends stand before the first and after the last point, with no part there
    points = [p for p in edge if p["x_part"] != ""]
    circular = "cutter_radius" in header
    check(header[:6] == ["segment", "node", "x_part", "part_radius", "x_cutter", "depth"],
          f"header {header}")
    xs = [float(p["x_part"]) for p in points]
    check(xs == sorted(xs) and xs[0] == 0, "the points do not run from the left end rightwards")
    xcs = [float(p["x_cutter"]) for p in points]
    check(xcs == sorted(xcs) and xcs[0] == 0, "the cutter's points do not run rightwards")
    ends = [p for p in edge if p["x_part"] == ""]
    check(all(p["part_radius"] == "" for p in ends), "an extra edge's end has a part radius")
    first = 1 if edge[0] in ends else 0
    check(edge[first:first + len(points)] == points and len(ends) <= 2,
          "the extra edges' ends are not at the ends of the points")
    for a, b in zip(points, points[1:]):
        check((a["x_part"], a["part_radius"]) != (b["x_part"], b["part_radius"]),
              f"the point at x = {a['x_part']} is written twice")

    results = json.loads((folder / "results.json").read_text(encoding="utf-8"))
    numbers = results["numbers"]
    segments = [Segment(n) for n in numbers["segments"]]
    x0 = 0.0
    for s in segments:
        s.x0 = x0
        x0 += s.L
    cutter = Cutter(numbers, circular)
    check_extra_edges(edge, points, numbers["body"], len(segments))

    vertices = check_part_drawing(folder / "part.dxf", points, segments)
    if circular:
        check_cutter_drawing(folder / "cutter.dxf", "CUTTER", "AXIS",
                             outline(edge, "x_cutter", "cutter_radius"))
    else:
        check_cutter_drawing(folder / "cutter.dxf", "CUTTER", "BASE",
                             outline(edge, "x_cutter", "depth"))
    worst = check_curves(points, segments, cutter)
    dimensions = check_working_drawing(folder / "drawing.dxf", circular)
    check_drawn_edges(folder / "drawing.dxf", numbers["body"])
    check_sheet(folder / "template.dxf", ("Шаблон",))
    check_sheet(folder / "counter-template.dxf", ("Контршаблон",))

    pages = results["pages"]
    check_cutter_lengths(points, pages["5"])
    names = {"2": "symmetric-diameters", "4": "steps", "5": "axial-lengths"}
    for page, name in names.items():
        table = read_csv(folder / "tables" / f"{name}.csv", "utf-8-sig")
        check(table == pages[page], f"tables/{name}.csv differs from page {page} of results.json")
    # the segments' table puts the number and the kind in front of page "0"
    table = read_csv(folder / "tables" / "segments.csv", "utf-8-sig")
    check(table[0][:2] == ["№", "вид"] and table[0][3:5] == ["es1", "ei1"],
          f"tables/segments.csv header {table[0]}")
    check([row[2:-2] for row in table[1:]] == pages["0"][1:],
          "tables/segments.csv differs from page 0 of results.json")
    # behind page "0" the length and the system of each segment, as page "5" and the file hold
    check(table[0][-2:] == ["L", "система простановки"], f"tables/segments.csv header {table[0]}")
    # page "7" holds the checks' table and the notes under it
    checks = read_csv(folder / "tables" / "design-checks.csv", "utf-8-sig")
    check(checks == pages["7"][: len(checks)], "tables/design-checks.csv differs from page 7")
    # the nodes' depths: every node of the step table is a node point of the profile
    depths = {float(p["depth"]) for p in points if p["node"] == "1"}
    for step in numbers["steps"]:
        check(step["P"] in depths, f"the step depth {step['P']} is no node's depth")
    print(f"{folder}: {len(points)} points, {vertices} part vertices, chords within "
          f"{worst[0] * 1000:.3f} / {worst[1] * 1000:.3f} um of part / cutter, {dimensions} "
          f"dimensions on the drawing; drawings, lengths and tables read back")


if __name__ == "__main__":
    folders = sys.argv[1:]
    if folders[:1] == ["--librecad-fonts"]:
        LIBRECAD_FONTS, folders = folders[1], folders[2:]
    for folder in folders:
        main(folder)
