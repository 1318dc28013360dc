#!/usr/bin/env python3
"""Writes the large jobs a busy workshop brings, as project files for batch mode.

    make_jobs.py OUT_DIR [--sizes 1000,4000,16000,64000]

Each job is written once per size N (the total piece count):

  one_row_<type>_k<kerf>_<N>.xml   one row of 300 x 200 pieces that may turn,
                                   boards 2800 x 2070 (quantity N)
  mixed_<type>_k<kerf>_<N>.xml     20 rows of sizes 80..900 x 50..600 (drawn
                                   from a fixed seed), N/20 each, same boards
  small_contour_k3_<N>.xml         one row of 25 x 20 pieces, follow the
                                   contour, kerf 3, same boards
  shapes_<N>.xml                   true shape: a plate with an arc top, an L, a
                                   disc and a U, N/4 each, sheets 2000 x 1000
                                   (quantity N), resolution 1

<type> is e2e (from edge to edge), contour (follow the contour of the pieces)
or stages (multiple stages). Every job runs at optimisation level 1, seed 0.
Pieces that may turn also carry a rotation step of 90, which is how the
window's parts grid says so: the window then runs the same job as batch mode.
"""
import argparse
import os
import random

TYPES = {"e2e": 0, "contour": 1, "stages": 2}


def rect_part(length, width, quantity, label):
    return (f"<row><length>{length}</length><width>{width}</width><quantity>{quantity}</quantity>"
            f"<allow_rotation>1</allow_rotation><rotation_step>90</rotation_step><label>{label}</label>"
            f"<material>board</material>"
            f"<use_it>1</use_it></row>")


def rect_stock(length, width, quantity, material="board"):
    return (f"<row><length>{length}</length><width>{width}</width><quantity>{quantity}</quantity>"
            f"<label>s</label><material>{material}</material><price>0</price><priority>0</priority>"
            f"<use_it>1</use_it></row>")


def rect_params(engine, kerf):
    return ("<technical_parameters><price_per_what>0</price_per_what>"
            "<round_to_fractional_index>3</round_to_fractional_index><rectangular>"
            "<random_seed>0</random_seed><precision>0.000001</precision>"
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


def project(parts, stock, params):
    return ("<?xml version=\"1.0\"?>\n<data>\n<parts>\n" + "\n".join(parts) + "\n</parts>\n<stock>\n" +
            "\n".join(stock) + "\n</stock>\n" + params + "\n</data>\n")


def vertex(x, y, arc=None):
    text = f"<vertex><x>{x:.6f}</x><y>{y:.6f}</y>"
    if arc is not None:
        direction, cx, cy, radius, start, end, sweep = arc
        text += (f"<is_arc>1</is_arc><arc><direction>{direction}</direction><center_x>{cx:.6f}</center_x>"
                 f"<center_y>{cy:.6f}</center_y><radius>{radius:.6f}</radius>"
                 f"<start_angle>{start:.6f}</start_angle><end_angle>{end:.6f}</end_angle>"
                 f"<sweep_angle>{sweep:.6f}</sweep_angle></arc>")
    return text + "</vertex>"


def polygon(vertices):
    return f"<polygon><num_vertices>{len(vertices)}</num_vertices>" + "".join(vertices) + "</polygon>"


def shape_part(main, length, width, quantity, label):
    return (f"<row><filename></filename><shape><main_shape>{main}</main_shape></shape>"
            f"<length>{length}</length><width>{width}</width><quantity>{quantity}</quantity>"
            f"<allow_rotation>1</allow_rotation><label>{label}</label><material>steel</material>"
            f"<allow_mirror>0</allow_mirror><rotation_step>90.000000</rotation_step><use_it>1</use_it></row>")


def shapes_job(n):
    q = n // 4
    # A plate 100 x 60 whose top is an arc through (100,60) and (0,60) bulging
    # up by 20: centre (50, 60 + 20 - r), r = (50^2 + 20^2) / 40.
    r = (50 * 50 + 20 * 20) / 40.0
    cy = 80 - r
    import math
    a0 = math.degrees(math.atan2(60 - cy, 50))
    a1 = 180 - a0
    plate = polygon([vertex(0, 0), vertex(100, 0),
                     vertex(100, 60, (0, 50, cy, r, a0, a1, a1 - a0)), vertex(0, 60)])
    ell = polygon([vertex(0, 0), vertex(80, 0), vertex(80, 30), vertex(30, 30), vertex(30, 80), vertex(0, 80)])
    disc = "<circle><center_x>30.000000</center_x><center_y>30.000000</center_y><radius>30.000000</radius></circle>"
    you = polygon([vertex(0, 0), vertex(90, 0), vertex(90, 70), vertex(65, 70), vertex(65, 25), vertex(25, 25),
                   vertex(25, 70), vertex(0, 70)])
    parts = [shape_part(plate, 100, 80, q, "plate"), shape_part(ell, 80, 80, q, "L"),
             shape_part(disc, 60, 60, q, "disc"), shape_part(you, 90, 70, q, "U")]
    stock = [f"<row><length>2000</length><width>1000</width><quantity>{n}</quantity><label>sheet</label>"
             f"<material>steel</material><price>0</price><priority>0</priority><use_it>1</use_it></row>"]
    params = ("<technical_parameters><price_per_what>0</price_per_what>"
              "<round_to_fractional_index>3</round_to_fractional_index><true_shape>"
              "<optimization_level>1</optimization_level><rotation_center>1</rotation_center>"
              "<starting_corner>0</starting_corner><starting_direction>0</starting_direction>"
              "<cutter_type>0</cutter_type><precision>0.000001</precision><resolution>1.000000</resolution>"
              "<cutter_diameter>0.000000</cutter_diameter><random_seed>0</random_seed>"
              "<allow_part_in_part>1</allow_part_in_part><num_threads>1</num_threads></true_shape>"
              "</technical_parameters>")
    return project(parts, stock, params)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--sizes", default="1000,4000,16000,64000")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    sizes = [int(s) for s in args.sizes.split(",")]
    rng = random.Random(112)
    mixed_sizes = [(rng.randint(80, 900), rng.randint(50, 600)) for _ in range(20)]

    def write(name, text):
        with open(os.path.join(args.out, name), "w") as f:
            f.write(text)

    for n in sizes:
        for tname, engine in TYPES.items():
            for kerf in (0, 3):
                write(f"one_row_{tname}_k{kerf}_{n}.xml",
                      project([rect_part(300, 200, n, "p")], [rect_stock(2800, 2070, n)], rect_params(engine, kerf)))
                parts = [rect_part(l, w, n // 20, f"m{i}") for i, (l, w) in enumerate(mixed_sizes)]
                write(f"mixed_{tname}_k{kerf}_{n}.xml",
                      project(parts, [rect_stock(2800, 2070, n)], rect_params(engine, kerf)))
        write(f"small_contour_k3_{n}.xml",
              project([rect_part(25, 20, n, "s")], [rect_stock(2800, 2070, n)], rect_params(1, 3)))
        write(f"small_e2e_k3_{n}.xml",
              project([rect_part(25, 20, n, "s")], [rect_stock(2800, 2070, n)], rect_params(0, 3)))
        write(f"shapes_{n}.xml", shapes_job(n))


if __name__ == "__main__":
    main()
