#!/usr/bin/env python3
"""Compares the batch outputs of the Windows build with the Linux build's, folder by folder.

results.json must be byte for byte the same; in the CSV and DXF files every number must lie
within 1e-12 of the Linux one, relative to its size (absolute below 1), and every other field
must read the same; report.pdf must hold the same texts in the order they are drawn (pdftotext
-raw: its reading order and its layout follow the texts' positions, which may differ in their
last bits). An OpenDocument file must hold the same members, its pictures byte for byte and its
content the same texts (its zip times and the names Qt makes up for its styles differ from run
to run on any system). Each folder must hold the same files. Exits 1 naming every difference.

    compare_outputs.py LINUX_FOLDER WINDOWS_FOLDER
"""
import os
import re
import subprocess
import sys
import zipfile

TOLERANCE = 1e-12
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def files_under(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def fields(text, is_dxf):
    # a DXF file is one value a line; a CSV line is its comma-separated fields
    lines = text.replace("\r\n", "\n").split("\n")
    return [[line.strip()] if is_dxf else line.split(",") for line in lines]


def close(a, b):
    x, y = float(a), float(b)
    return abs(x - y) <= TOLERANCE * max(1.0, abs(x), abs(y))


def compare_numbers(path, linux, windows, is_dxf):
    problems = []
    ours, theirs = fields(linux, is_dxf), fields(windows, is_dxf)
    if len(ours) != len(theirs):
        return [f"{path}: {len(theirs)} lines, Linux has {len(ours)}"]
    for number, (want, got) in enumerate(zip(ours, theirs), 1):
        if len(want) != len(got):
            problems.append(f"{path}:{number}: {len(got)} fields, Linux has {len(want)}")
            continue
        for a, b in zip(want, got):
            if a == b:
                continue
            if NUMBER.match(a) and NUMBER.match(b) and close(a, b):
                continue
            problems.append(f"{path}:{number}: {b!r}, Linux has {a!r}")
    return problems


def pdf_text(path):
    return subprocess.run(["pdftotext", "-raw", path, "-"], check=True,
                          capture_output=True).stdout


def odt_texts(path):
    with zipfile.ZipFile(path) as odt:
        members = {name: odt.read(name) for name in odt.namelist()}
    content = members.pop("content.xml", b"").decode("utf-8")
    pictures = {name: data for name, data in members.items() if name.startswith("Pictures/")}
    return sorted(members), pictures, re.findall(r">([^<]+)<", content)


def compare(linux_folder, windows_folder):
    problems = []
    linux_files, windows_files = files_under(linux_folder), files_under(windows_folder)
    for missing in sorted(linux_files - windows_files):
        problems.append(f"{missing}: not written on Windows")
    for extra in sorted(windows_files - linux_files):
        problems.append(f"{extra}: written on Windows only")
    for path in sorted(linux_files & windows_files):
        a, b = os.path.join(linux_folder, path), os.path.join(windows_folder, path)
        if path.endswith(".pdf"):
            if pdf_text(a) != pdf_text(b):
                problems.append(f"{path}: its text differs")
            continue
        if path.endswith(".odt"):
            for part, want, got in zip(("members", "pictures", "texts"), odt_texts(a), odt_texts(b)):
                if want != got:
                    problems.append(f"{path}: its {part} differ")
            continue
        with open(a, "rb") as f:
            linux = f.read()
        with open(b, "rb") as f:
            windows = f.read()
        if linux == windows:
            continue
        if path.endswith(".csv") or path.endswith(".dxf"):
            problems += compare_numbers(path, linux.decode("latin-1"), windows.decode("latin-1"),
                                        path.endswith(".dxf"))
        else:
            problems.append(f"{path}: not the same bytes")
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    problems = compare(sys.argv[1], sys.argv[2])
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{sys.argv[2]}: the same as {sys.argv[1]}")


if __name__ == "__main__":
    main()
