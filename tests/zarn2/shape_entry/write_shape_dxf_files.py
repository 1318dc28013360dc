#!/usr/bin/python3
"""Writes the DXF files the shape editor's Load cases read into the folder
named by the first argument, with an independent writer, ezdxf (Debian's
python3-ezdxf). The truncated file is a text cut of a whole one."""

import io
import os
import sys

try:
    import ezdxf
except ImportError:
    sys.stderr.write("write_shape_dxf_files.py: the Python module ezdxf is missing; "
                     "install python3-ezdxf (./test.sh does)\n")
    sys.exit(1)

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)


def text_of(doc):
    stream = io.StringIO()
    doc.write(stream)
    return stream.getvalue()


def save_text(name, text):
    with open(os.path.join(OUT, name), "w", encoding="cp1252", newline="") as f:
        f.write(text)


square = ezdxf.new("R2000")
square.modelspace().add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True)
whole = text_of(square)
save_text("square.dxf", whole)
save_text("SQUARE.DXF", whole)
# cut inside the ENTITIES section: the reader meets the end of the file early
save_text("truncated.dxf", whole[:whole.index("ENTITIES") + 40])

open_chain = ezdxf.new("R2000")
open_chain.modelspace().add_lwpolyline([(0, 0), (40, 0), (40, 20)], close=False)
save_text("open_chain.dxf", text_of(open_chain))


def plate(name, xscale, yscale):
    # a plate with a bulged end and a round hole, inserted at (10, 10)
    doc = ezdxf.new("R2000")
    block = doc.blocks.new("PLATE")
    block.add_lwpolyline([(0, 0, 0), (4, 0, 1), (4, 2, 0), (0, 2, 0)], format="xyb", close=True)
    block.add_circle((2, 1), 0.5)
    doc.modelspace().add_blockref("PLATE", (10, 10), dxfattribs={"xscale": xscale, "yscale": yscale})
    save_text(name, text_of(doc))


plate("plate_half.dxf", 0.5, 0.5)
plate("plate_stretched.dxf", 2, 1)

# 1000 lines inserted 1001 times: one insert past a million copies
comb = ezdxf.new("R2000")
teeth = comb.blocks.new("COMB")
for k in range(1000):
    teeth.add_line((k, 0), (k, 1))
for k in range(1001):
    comb.modelspace().add_blockref("COMB", (0, 2 * k))
save_text("too_many_inserted.dxf", text_of(comb))

# two blocks that insert each other, the first inserted by the drawing
rings = ezdxf.new("R2000")
ring = rings.blocks.new("RING")
ring.add_circle((0, 0), 5)
ring.add_blockref("DISC", (20, 0))
rings.blocks.new("DISC").add_blockref("RING", (20, 0))
rings.modelspace().add_blockref("RING", (0, 0))
save_text("blocks_inserting_each_other.dxf", text_of(rings))

# Outlines the import does not read: ellipses, and splines of flags below 1024.
plate = ezdxf.new("R2000")
plate.modelspace().add_lwpolyline([(0, 0), (20, 0), (20, 10), (0, 10)], close=True)
plate.modelspace().add_ellipse((10, 5), major_axis=(4, 0), ratio=0.5)
save_text("elliptical_hole.dxf", text_of(plate))

table_top = ezdxf.new("R2000")
table_top.modelspace().add_ellipse((0, 0), major_axis=(60, 0), ratio=0.6)
save_text("ellipse_alone.dxf", text_of(table_top))


def rectangle_with_splines(name, sides):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    corners = ((0, 0), (10, 0), (10, 10), (0, 10))
    for k in range(sides):
        msp.add_line(corners[k], corners[(k + 1) % 4])
    for fit in (((0, 0), (3, -2), (6, 0)), ((0, 10), (3, 12), (6, 10))):
        msp.add_spline(fit).dxf.flags = 8
    save_text(name, text_of(doc))


rectangle_with_splines("rectangle_with_splines.dxf", 4)
# the fourth side drawn as a spline: the lines stay open
rectangle_with_splines("three_sides_and_splines.dxf", 3)

drawing = ezdxf.new("R2000")
msp = drawing.modelspace()
msp.add_line((0, 0), (20, 0))
msp.add_arc(center=(20, 5), radius=5, start_angle=270, end_angle=90)
msp.add_line((20, 10), (0, 10))
msp.add_arc(center=(0, 5), radius=5, start_angle=90, end_angle=270)
msp.add_circle((10, 5), 2)
msp.add_lwpolyline([(40, 0), (50, 0), (50, 10), (40, 10)], close=True)
msp.add_polyline2d([(60, 0), (70, 0), (70, 10), (60, 10)], close=True)
msp.add_text("PART 1").set_placement((2, 2))
save_text("lines_arcs_circles_polylines.dxf", text_of(drawing))

# A plate with holes drawn in frames of their own: one mirrored (extrusion
# (0, 0, -1), its centre written at the mirror of its place), one standing
# across the drawing's plane, and an ellipse and a block inserted across the
# plane beside them.
for name, tilted in (("hole_in_a_mirrored_frame.dxf", False), ("holes_in_tilted_frames.dxf", True)):
    doc = ezdxf.new("R2000")
    doc.blocks.new("PIN").add_circle((0, 0), 1)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True)
    msp.add_circle((-30, 10), 4, dxfattribs={"extrusion": (0, 0, -1)})
    if tilted:
        msp.add_circle((10, 10), 4, dxfattribs={"extrusion": (0.6, 0, 0.8)})
        msp.add_ellipse((20, 10), major_axis=(3, 0), ratio=0.5)
        msp.add_blockref("PIN", (20, 15), dxfattribs={"extrusion": (0, 1, 0)})
    save_text(name, text_of(doc))

# A 100 x 60 plate of lines whose rounded corner, from (100, 50) to (90, 60),
# is an arc written in a frame standing across the drawing's plane: the
# outline is open where the arc was left out. Beside it the same plate with a
# corner line that misses by 0.05, and such an arc elsewhere.
for name, corner_gap in (("corner_arc_across_the_plane.dxf", False),
                         ("corner_gap_beside_an_arc_across_the_plane.dxf", True)):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 50)), ((90, 60), (0, 60)), ((0, 60), (0, 0))):
        msp.add_line(a, b)
    arc_centre = (90, 50)
    if corner_gap:
        msp.add_line((100, 50.05), (90, 60))
        arc_centre = (30, 30)
    msp.add_arc(center=arc_centre, radius=10, start_angle=0, end_angle=90, dxfattribs={"extrusion": (0, 1, 0)})
    save_text(name, text_of(doc))
