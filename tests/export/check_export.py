"""Reads an export folder back as other programs would: the DXF drawings with ezdxf, the CSV
files with the csv module, the results file with json. Exits non-zero at the first mismatch."""

import csv
import json
import pathlib
import sys

import ezdxf


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def read_csv(path, encoding):
    with open(path, newline="", encoding=encoding) as f:
        return list(csv.reader(f))


def outline(points, y):
    """The profile as the drawings hold it: consecutive equal points once."""
    out = []
    for p in points:
        q = (float(p["x"]), float(p[y]))
        if not out or out[-1] != q:
            out.append(q)
    return out


def check_drawing(path, profile_layer, line_layer, expected):
    doc = ezdxf.readfile(path)
    check(doc.dxfversion == "AC1009", f"{path}: DXF version {doc.dxfversion}, not R12")
    check(doc.header.get("$INSUNITS") == 4, f"{path}: units are not millimetres")
    for layer in (profile_layer, line_layer):
        check(layer in doc.layers, f"{path}: no layer {layer}")
    msp = doc.modelspace()
    polylines = msp.query("POLYLINE")
    check(len(polylines) == 1, f"{path}: {len(polylines)} polylines, not one")
    polyline = polylines[0]
    check(polyline.dxf.layer == profile_layer, f"{path}: the profile is on {polyline.dxf.layer}")
    vertices = [(v.dxf.location.x, v.dxf.location.y) for v in polyline.vertices]
    check(len(vertices) == len(expected), f"{path}: {len(vertices)} vertices, {len(expected)} points")
    for got, want in zip(vertices, expected):
        # the drawings write the shortest text of each double: they read back exactly
        check(got == want, f"{path}: vertex {got}, point {want}")
    lines = msp.query("LINE")
    check(len(lines) == 1 and lines[0].dxf.layer == line_layer, f"{path}: no line on {line_layer}")
    line = lines[0]
    check(line.dxf.start.y == 0 and line.dxf.end.y == 0, f"{path}: the line is off y = 0")
    check(line.dxf.start.x < expected[0][0] and line.dxf.end.x > expected[-1][0],
          f"{path}: the line does not run under the whole profile")
    if line_layer == "AXIS":
        check(doc.layers.get("AXIS").dxf.linetype == "CENTER", f"{path}: the axis is not dash-dot")


def main(folder):
    folder = pathlib.Path(folder)
    rows = read_csv(folder / "cutter-profile.csv", "ascii")
    header, rows = rows[0], rows[1:]
    points = [dict(zip(header, row)) for row in rows]
    circular = "cutter_radius" in header
    check(header[:5] == ["segment", "node", "x", "part_radius", "depth"], f"header {header}")
    xs = [float(p["x"]) for p in points]
    check(xs == sorted(xs) and xs[0] == 0, "the points do not run from the left end rightwards")

    check_drawing(folder / "part.dxf", "PART", "AXIS", outline(points, "part_radius"))
    if circular:
        check_drawing(folder / "cutter.dxf", "CUTTER", "AXIS", outline(points, "cutter_radius"))
    else:
        check_drawing(folder / "cutter.dxf", "CUTTER", "BASE", outline(points, "depth"))

    results = json.loads((folder / "results.json").read_text(encoding="utf-8"))
    pages = results["pages"]
    names = {"0": "segments", "2": "symmetric-diameters", "4": "steps", "5": "axial-lengths"}
    for page, name in names.items():
        table = read_csv(folder / "tables" / f"{name}.csv", "utf-8-sig")
        check(table == pages[page], f"tables/{name}.csv differs from page {page} of results.json")
    # page "7" holds the checks' table and the notes under it
    checks = read_csv(folder / "tables" / "design-checks.csv", "utf-8-sig")
    check(checks == pages["7"][: len(checks)], "tables/design-checks.csv differs from page 7")
    # the nodes' depths: every node of the step table is a node point of the profile
    depths = {float(p["depth"]) for p in points if p["node"] == "1"}
    for step in results["numbers"]["steps"]:
        check(step["P"] in depths, f"the step depth {step['P']} is no node's depth")
    print(f"{folder}: {len(points)} points, drawings and tables read back")


if __name__ == "__main__":
    for folder in sys.argv[1:]:
        main(folder)
