#!/usr/bin/env python3
"""Writes random rectangular jobs in which one size stands in several rows that
may lie differently, as project files for batch mode, and checks how the
pieces of written projects lie.

    make_jobs.py OUT_DIR [--count 100] [--seed 116]
    make_jobs.py --check WRITTEN.xml ...

Each of the --count jobs is written once per type, as job_<k>_<type>.xml
(<type>: e2e, contour or stages), at optimisation level 1 with a seed drawn
for the job. A job has one to three sizes (80..600 x 50..500) and two to four
rows of each, of 1 to 40 pieces; one job in three also has a row of a size
turned. Half the jobs set the turn flag of every row (0 or 1, boards without
grain); the other half give every row a grain (0, 1 or 2) and the boards a
grain (-1, 0, 1 or 2), which the rotation then follows. Boards of one or two
sizes (700..2800 x 500..2070) carry about one and a half times the pieces'
area; kerf 0, 3 or 4.

--check reads written projects and prints, per file, the pieces placed, those
written turned, and those that lie otherwise than their rotated byte says or
turned where their row or the grain forbids it (the rule of the turn flag and
the grain for each board), so that two builds' results can be told apart by
what is wrong in them.
"""
import argparse
import os
import random
import sys
import xml.etree.ElementTree as ET

TYPES = {"e2e": 0, "contour": 1, "stages": 2}


def part_row(length, width, quantity, label, allow_rotation=None, grain=None):
    turn = f"<grain>{grain}</grain>" if grain is not None else f"<allow_rotation>{allow_rotation}</allow_rotation>"
    return (f"<row><length>{length}</length><width>{width}</width><quantity>{quantity}</quantity>{turn}"
            f"<label>{label}</label><material>board</material><use_it>1</use_it></row>")


def stock_row(length, width, quantity, grain):
    return (f"<row><length>{length}</length><width>{width}</width><quantity>{quantity}</quantity>"
            f"<grain>{grain}</grain><label>s</label><material>board</material><price>0</price>"
            f"<priority>0</priority><use_it>1</use_it></row>")


def params(engine, kerf, seed):
    return ("<technical_parameters><price_per_what>0</price_per_what>"
            "<round_to_fractional_index>3</round_to_fractional_index><rectangular>"
            f"<random_seed>{seed}</random_seed><precision>0.000001</precision>"
            f"<cutter_thickness>{kerf}</cutter_thickness>"
            "<use_the_same_cutter_thickness_for_all_materials>1</use_the_same_cutter_thickness_for_all_materials>"
            "<minimal_break_width>0</minimal_break_width><minimal_break_length_2d>0</minimal_break_length_2d>"
            "<size_tolerance>0</size_tolerance><maximal_cut_length>0</maximal_cut_length>"
            "<minimal_useful_size>0</minimal_useful_size><optimization_level>1</optimization_level>"
            "<cut_all_strips_first>0</cut_all_strips_first>"
            "<first_direction_multi_stages>0</first_direction_multi_stages>"
            "<number_of_stages>2</number_of_stages>"
            f"<waste_type>0</waste_type><which_optimization_engine>{engine}</which_optimization_engine>"
            "</rectangular></technical_parameters>")


def job(rng):
    by_grain = rng.random() < 0.5
    rows = []
    area = 0
    sizes = [(rng.randint(80, 600), rng.randint(50, 500)) for _ in range(rng.randint(1, 3))]
    if rng.random() < 1 / 3:
        length, width = sizes[0]
        sizes.append((width, length))
    for s, (length, width) in enumerate(sizes):
        for r in range(rng.randint(2, 4)):
            quantity = rng.randint(1, 40)
            area += quantity * length * width
            label = f"s{s}r{r}"
            if by_grain:
                rows.append(part_row(length, width, quantity, label, grain=rng.choice((0, 1, 2))))
            else:
                rows.append(part_row(length, width, quantity, label, allow_rotation=rng.choice((0, 1))))
    longest = max(max(size) for size in sizes)
    stock = []
    board_sizes = rng.randint(1, 2)
    for _ in range(board_sizes):
        length = rng.randint(max(700, longest + 10), 2800)
        width = rng.randint(max(500, longest + 10), 2070)
        quantity = int(1.5 * area / board_sizes / (length * width)) + 1
        grain = rng.choice((-1, 0, 1, 2)) if by_grain else -1
        stock.append(stock_row(length, width, quantity, grain))
    return rows, stock, rng.choice((0, 3, 4)), rng.randint(0, 999)


def project(rows, stock, parameters):
    return ("<?xml version=\"1.0\"?>\n<data>\n<parts>\n" + "\n".join(rows) + "\n</parts>\n<stock>\n" +
            "\n".join(stock) + "\n</stock>\n" + parameters + "\n</data>\n")


def number(element, key, default):
    child = element.find(key)
    if child is None or child.text is None or child.text.strip() == "":
        return default
    return float(child.text)


def check(path):
    """Pieces placed, written turned, and lying wrongly, counted with the
    quantity of their layout."""
    root = ET.parse(path).getroot()
    rows = []
    for row in root.find("parts").findall("row"):
        rows.append((number(row, "length", 0), number(row, "width", 0), int(number(row, "allow_rotation", 1)),
                     int(number(row, "grain", -1)), row.find("grain") is not None))
    # The first row decides for the material: with a grain, the grain rules.
    by_grain = bool(rows) and rows[0][4]
    placed = turned = wrong = 0
    results = root.find("results")
    for sheet in results.iter("sheet") if results is not None else []:
        board_grain = int(number(sheet.find("board"), "grain", -1))
        quantity = int(number(sheet, "quantity", 1))
        for piece in sheet.find("pieces").findall("piece"):
            length, width, allow, grain, _ = rows[int(number(piece, "row_index", -1))]
            if not by_grain:
                grain = -1
            else:
                allow = 1
            along_x = number(piece, "bottom_x", 0) - number(piece, "top_x", 0)
            along_y = number(piece, "bottom_y", 0) - number(piece, "top_y", 0)
            rotated = int(number(piece, "rotated", 0))
            if board_grain == -1 or (grain == -1 and board_grain != 0):
                ways = {0, 1} if allow else {0}
            elif grain != 0 and board_grain != 0:
                ways = {0} if grain == board_grain else {1}
            else:
                ways = {0, 1}
            lies = (length, width) if rotated == 0 else (width, length)
            placed += quantity
            turned += quantity * rotated
            if abs(along_x - lies[0]) > 1e-6 or abs(along_y - lies[1]) > 1e-6 or rotated not in ways:
                wrong += quantity
    return placed, turned, wrong


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out", nargs="?")
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--seed", type=int, default=116)
    ap.add_argument("--check", nargs="+", metavar="WRITTEN")
    args = ap.parse_args()
    if args.check:
        for path in args.check:
            print(path, *check(path))
        return
    if not args.out:
        ap.error("OUT_DIR or --check")
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(args.seed)
    for k in range(args.count):
        rows, stock, kerf, seed = job(rng)
        for tname, engine in TYPES.items():
            with open(os.path.join(args.out, f"job_{k:03d}_{tname}.xml"), "w") as f:
                f.write(project(rows, stock, params(engine, kerf, seed)))


if __name__ == "__main__":
    sys.exit(main())
