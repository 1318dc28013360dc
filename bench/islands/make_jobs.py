#!/usr/bin/env python3
"""Writes true-shape jobs with a part of many islands, as project files for
batch mode, to see how the preparation grows with the islands.

    make_jobs.py OUT_DIR [--sizes 20,35,50,71] [--cutter 1] [--cutter-type 0]

For each k of --sizes two jobs are written:

  discs_<k>.xml    a plate with k x k square cut-outs of 20 x 20, 30 apart,
                   each holding a disc of radius 4 in its middle (k * k
                   islands: pieces inside a cut-out, material again), and
                   40 squares of 4 x 4 that fit beside the discs
  plain_<k>.xml    the same plate without the discs, and the same squares

The plate is (30 k + 10) square and may turn in steps of 90 degrees; one
sheet takes it with no room for a square beside it, so that the squares go
into the cut-outs, beside the discs. Part in part on, resolution 1, the cutter as given (diameter 1,
type 0 by default), optimisation level 1, seed 0.
"""
import argparse
import os

PITCH = 30
CUT_OUT = 20
RADIUS = 4
SQUARE = 4
SQUARES = 40


def square(x, y, size):
    corners = [(x, y), (x + size, y), (x + size, y + size), (x, y + size)]
    vertices = "".join(f"<vertex><x>{cx:.6f}</x><y>{cy:.6f}</y></vertex>" for cx, cy in corners)
    return f"<polygon><num_vertices>4</num_vertices>{vertices}</polygon>"


def circle(cx, cy, r):
    return f"<circle><center_x>{cx:.6f}</center_x><center_y>{cy:.6f}</center_y><radius>{r:.6f}</radius></circle>"


def part_row(main, holes, size, quantity, label):
    hole_text = "".join(f"<hole>{h}</hole>" for h in holes)
    return (f"<row><filename></filename><shape><main_shape>{main}</main_shape><holes>{hole_text}</holes></shape>"
            f"<length>{size}</length><width>{size}</width><quantity>{quantity}</quantity>"
            f"<allow_rotation>1</allow_rotation><label>{label}</label><material></material>"
            f"<allow_mirror>0</allow_mirror><rotation_step>90.000000</rotation_step><use_it>1</use_it></row>")


def job(k, discs, cutter, cutter_type):
    size = PITCH * k + 10
    holes = []
    for j in range(k):
        for i in range(k):
            x = 10 + PITCH * i
            y = 10 + PITCH * j
            holes.append(square(x, y, CUT_OUT))
            if discs:
                holes.append(circle(x + CUT_OUT / 2, y + CUT_OUT / 2, RADIUS))
    plate = part_row(square(0, 0, size), holes, size, 1, "plate")
    small = part_row(square(0, 0, SQUARE), [], SQUARE, SQUARES, "square")
    # Room for the plate grown by the cutter and no square beside it.
    sheet = size + 2 * cutter + 1
    stock = (f"<row><length>{sheet}</length><width>{sheet}</width><quantity>1</quantity><label>sheet</label>"
             f"<material></material><price>0</price><priority>0</priority><use_it>1</use_it></row>")
    params = ("<technical_parameters><price_per_what>0</price_per_what>"
              "<round_to_fractional_index>3</round_to_fractional_index><true_shape>"
              "<optimization_level>1</optimization_level><rotation_center>1</rotation_center>"
              "<starting_corner>0</starting_corner><starting_direction>0</starting_direction>"
              f"<cutter_type>{cutter_type}</cutter_type><precision>0.000001</precision>"
              f"<resolution>1.000000</resolution><cutter_diameter>{cutter:.6f}</cutter_diameter>"
              "<random_seed>0</random_seed><allow_part_in_part>1</allow_part_in_part>"
              "<num_threads>1</num_threads></true_shape></technical_parameters>")
    return ("<?xml version=\"1.0\"?>\n<data>\n<parts>\n" + plate + "\n" + small + "\n</parts>\n<stock>\n" + stock +
            "\n</stock>\n" + params + "\n</data>\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--sizes", default="20,35,50,71")
    ap.add_argument("--cutter", type=float, default=1.0)
    ap.add_argument("--cutter-type", type=int, default=0)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for k in (int(s) for s in args.sizes.split(",")):
        for name, discs in (("discs", True), ("plain", False)):
            with open(os.path.join(args.out, f"{name}_{k}.xml"), "w") as f:
                f.write(job(k, discs, args.cutter, args.cutter_type))


if __name__ == "__main__":
    main()
