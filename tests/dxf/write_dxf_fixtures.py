#!/usr/bin/python3
"""Writes the DXF files of the DXF import tests into the folder named by the
first argument. The files come from an independent writer, ezdxf (Debian's
python3-ezdxf); malformed files are text edits of its output."""

import io
import math
import os
import re
import struct
import sys
import zlib

try:
    import ezdxf
    import ezdxf.disassemble
    import ezdxf.math
    import ezdxf.path
except ImportError:
    sys.stderr.write("write_dxf_fixtures.py: the Python module ezdxf is missing; "
                     "install python3-ezdxf (./test.sh does)\n")
    sys.exit(1)

OUT = sys.argv[1]


def new_doc():
    return ezdxf.new("R2000")


def dxf_text(doc):
    stream = io.StringIO()
    doc.write(stream)
    return stream.getvalue()


def save_text(name, text):
    with open(os.path.join(OUT, name), "w", encoding="cp1252", newline="") as f:
        f.write(text)


def save_bytes(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def save(name, doc):
    save_text(name, dxf_text(doc))


def replace_once(text, old, new, start=0):
    at = text.index(old, start)
    return text[:at] + new + text[at + len(old):]


def set_value(pairs, code, value):
    """The pairs with the value of the first group of that code replaced."""
    return re.sub(r"(?m)^( *%s\n)[^\n]*\n" % code, lambda m: m.group(1) + value + "\n", pairs, count=1)


def entity_span(text, name):
    """Start and end of the entity's pairs after its "0 / name" pair."""
    start = text.index("\n" + name + "\n") + len(name) + 2
    end = text.index("  0\n", start)
    return start, end


def edit_entity(text, name, change):
    start, end = entity_span(text, name)
    return text[:start] + change(text[start:end]) + text[end:]


# ---- Entity collection ----------------------------------------------------

def arc_angles():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_arc(center=(0, 0), radius=2, start_angle=30, end_angle=30)
    msp.add_arc(center=(5, 5), radius=1, start_angle=350, end_angle=10)
    save("arc_angles.dxf", doc)


def two_lwpolylines():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
    msp.add_polyline2d([])
    msp.add_lwpolyline([(5, 0), (6, 0)])
    save("two_lwpolylines.dxf", doc)


def spline_chains():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (1, 0), (2, 1)], dxfattribs={"layer": "P"})
    planar = msp.add_spline([(0, 0), (3, 3), (6, 0)])
    planar.dxf.flags = 8
    kept = msp.add_open_spline([(0, 0), (2, 2), (4, 0), (6, 2)], degree=3, dxfattribs={"layer": "S"})
    kept.fit_points = [(0, 0), (6, 2)]
    kept.dxf.flags = 1032
    save("spline_chains.dxf", doc)


def inserts():
    for name, scale in (("insert_rotated.dxf", 1), ("insert_scaled.dxf", 2)):
        doc = new_doc()
        block = doc.blocks.new("PIECE")
        block.add_line((0, 0), (1, 0))
        block.add_arc(center=(0, 0), radius=1, start_angle=0, end_angle=90)
        doc.modelspace().add_blockref("PIECE", (10, 0), dxfattribs={
            "rotation": 90, "layer": "INS", "xscale": scale, "yscale": scale, "zscale": scale})
        save(name, doc)


def scaled_inserts():
    # A plate with a bulged end and a round hole, inserted at several scales.
    cases = (("plate_half.dxf", 0.5, 0.5, 0, (10, 10)),
             ("plate_double.dxf", 2, 2, 0, (0, 0)),
             ("plate_turned.dxf", 1, 1, 90, (10, 0)),
             ("plate_stretched.dxf", 2, 1, 0, (0, 0)),
             ("plate_flat.dxf", 3, 3, 0, (0, 0)),
             ("plate_mirrored.dxf", -1, -1, 0, (0, 0)))
    for name, xscale, yscale, rotation, at in cases:
        doc = new_doc()
        block = doc.blocks.new("PLATE")
        block.add_lwpolyline([(0, 0, 0), (4, 0, 1), (4, 2, 0), (0, 2, 0)], format="xyb", close=True)
        block.add_circle((2, 1), 0.5)
        doc.modelspace().add_blockref("PLATE", at, dxfattribs={
            "rotation": rotation, "xscale": xscale, "yscale": yscale})
        text = dxf_text(doc)
        if name == "plate_flat.dxf":
            # ezdxf leaves a scale of 0 out (the reader then takes 1): an edit writes it
            text = edit_entity(text, "INSERT", lambda e: e.replace(" 41\n3.0\n", " 41\n0.0\n")
                               .replace(" 42\n3.0\n", " 42\n0.0\n"))
            assert " 41\n0.0\n 42\n0.0\n" in text
        save_text(name, text)


def too_many_inserted():
    # 1000 lines inserted 1001 times: one insert past a million copies.
    doc = new_doc()
    block = doc.blocks.new("COMB")
    for k in range(1000):
        block.add_line((k, 0), (k, 1))
    msp = doc.modelspace()
    for k in range(1001):
        msp.add_blockref("COMB", (0, 2 * k))
    save("too_many_inserted.dxf", doc)


def perforated_plate():
    # 2000 square holes (50 x 40) in one outline, as closed polylines.
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (204, 0), (204, 164), (0, 164)], close=True)
    for row in range(40):
        for column in range(50):
            x = 4 + 4 * column
            y = 4 + 4 * row
            msp.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2), (x, y + 2)], close=True)
    save("perforated_plate.dxf", doc)


def duplicate_layer():
    # The LAYER table names PARTS twice: ezdxf refuses to write that, an edit does.
    doc = new_doc()
    doc.layers.add("PARTS")
    doc.layers.add("PARTX")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True, dxfattribs={"layer": "PARTS"})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "PARTS"})
    msp.add_circle((20, 5), 3, dxfattribs={"layer": "PARTS"})
    save_text("duplicate_layer.dxf", dxf_text(doc).replace("PARTX", "PARTS"))


def nested_insert():
    doc = new_doc()
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (1, 0))
    outer = doc.blocks.new("OUTER")
    outer.add_line((0, 0), (0, 1))
    outer.add_blockref("INNER", (5, 5))
    outer.add_line((2, 2), (3, 3))
    doc.modelspace().add_blockref("OUTER", (10, 0), dxfattribs={"rotation": 90, "layer": "INS"})
    save("nested_insert.dxf", doc)


# ---- Blocks inside blocks ---------------------------------------------------

# A slot with round ends, 6 x 2 about the origin.
SLOT = [(-2, -1, 0), (2, -1, 1), (2, 1, 0), (-2, 1, 1)]
PLATE_OUTLINE = [(0, 0), (100, 0), (100, 60), (0, 60)]
PLATE_HOLE = ((50, 30), 8)
# The plate's slots: insertion point, rotation, scale.
PLATE_SLOTS = (((20, 30), 90, 2), ((80, 30), 0, 1))
# The plate placed in the drawing: insertion point, rotation, scale.
PLATES_ONCE = (((200, 100), 30, 0.5),)
PLATES_TWICE = (((200, 100), 30, 0.5), ((0, 200), 45, 1))


def placed(point, at, rotation, scale):
    """An insert's point: scaled, turned about the origin, moved."""
    a = math.radians(rotation)
    x, y = point[0] * scale, point[1] * scale
    return (at[0] + x * math.cos(a) - y * math.sin(a), at[1] + x * math.sin(a) + y * math.cos(a))


def plate_with_slots(hole_defined_after, plates):
    doc = new_doc()
    if not hole_defined_after:
        doc.blocks.new("SLOT").add_lwpolyline(SLOT, format="xyb", close=True)
    plate = doc.blocks.new("PLATE")
    plate.add_lwpolyline(PLATE_OUTLINE, close=True)
    plate.add_circle(*PLATE_HOLE)
    if hole_defined_after:
        doc.blocks.new("SLOT").add_lwpolyline(SLOT, format="xyb", close=True)
    for at, rotation, scale in PLATE_SLOTS:
        plate.add_blockref("SLOT", at, dxfattribs={"rotation": rotation, "xscale": scale, "yscale": scale})
    for at, rotation, scale in plates:
        doc.modelspace().add_blockref("PLATE", at, dxfattribs={
            "rotation": rotation, "xscale": scale, "yscale": scale})
    return doc


def plate_flattened_by_hand(plates):
    """The drawing of plate_with_slots with every insert worked out here."""
    doc = new_doc()
    msp = doc.modelspace()
    for at, rotation, scale in plates:
        msp.add_lwpolyline([placed(p, at, rotation, scale) for p in PLATE_OUTLINE], close=True)
        msp.add_circle(placed(PLATE_HOLE[0], at, rotation, scale), PLATE_HOLE[1] * scale)
        for slot_at, slot_rotation, slot_scale in PLATE_SLOTS:
            points = []
            for x, y, bulge in SLOT:
                inner = placed((x, y), slot_at, slot_rotation, slot_scale)
                points.append(placed(inner, at, rotation, scale) + (bulge,))
            msp.add_lwpolyline(points, format="xyb", close=True)
    return doc


def nested_blocks():
    save("plate_of_slots_once.dxf", plate_with_slots(False, PLATES_ONCE))
    save("plate_of_slots_twice.dxf", plate_with_slots(False, PLATES_TWICE))
    save("plate_of_slots_defined_before_them.dxf", plate_with_slots(True, PLATES_ONCE))
    save("plate_of_slots_once_by_hand.dxf", plate_flattened_by_hand(PLATES_ONCE))
    save("plate_of_slots_twice_by_hand.dxf", plate_flattened_by_hand(PLATES_TWICE))

    # A slot stretched 2 by 1 inside the plate: refused, naming the slot.
    doc = plate_with_slots(False, PLATES_ONCE)
    doc.blocks.get("PLATE").add_blockref("SLOT", (50, 50), dxfattribs={"xscale": 2, "yscale": 1})
    save("plate_of_a_stretched_slot.dxf", doc)

    # A block that places itself, and two that place each other below a third.
    doc = new_doc()
    loop = doc.blocks.new("LOOP")
    loop.add_lwpolyline([(0, 0), (4, 0), (4, 4), (0, 4)], close=True)
    loop.add_blockref("LOOP", (10, 0))
    doc.modelspace().add_blockref("LOOP", (0, 0))
    save("block_inserting_itself.dxf", doc)
    doc = new_doc()
    doc.blocks.new("FRAME").add_blockref("RING", (0, 0))
    ring = doc.blocks.new("RING")
    ring.add_circle((0, 0), 5)
    ring.add_blockref("DISC", (20, 0))
    doc.blocks.new("DISC").add_blockref("RING", (20, 0))
    doc.modelspace().add_blockref("FRAME", (0, 0))
    save("blocks_inserting_each_other.dxf", doc)

    # Blocks L1 to Ln, each placing the next at (1, 0), the last a unit
    # square; each is defined before the one it places.
    for levels in (16, 17):
        doc = new_doc()
        for k in range(1, levels):
            doc.blocks.new("L%d" % k).add_blockref("L%d" % (k + 1), (1, 0))
        doc.blocks.new("L%d" % levels).add_lwpolyline([(0, 0), (1, 0), (1, 1), (0, 1)], close=True)
        doc.modelspace().add_blockref("L1", (0, 0))
        save("blocks_nested_%d_levels.dxf" % levels, doc)

    # Sixteen levels of blocks, each placing the next ten times: the last,
    # an ellipse or a line, is placed 10^15 times.
    for name, last in (("ten_fold_blocks_of_an_ellipse.dxf", lambda b: b.add_ellipse((0, 0), (1, 0), 0.5)),
                       ("ten_fold_blocks_of_a_line.dxf", lambda b: b.add_line((0, 0), (1, 0)))):
        doc = new_doc()
        for k in range(1, 16):
            block = doc.blocks.new("T%d" % k)
            for j in range(10):
                block.add_blockref("T%d" % (k + 1), (j, 0))
        last(doc.blocks.new("T16"))
        doc.modelspace().add_blockref("T1", (0, 0))
        save(name, doc)

    # 1000 lines placed 1001 times by one block inserted once.
    doc = new_doc()
    comb = doc.blocks.new("COMB")
    for k in range(1000):
        comb.add_line((k, 0), (k, 1))
    combs = doc.blocks.new("COMBS")
    for k in range(1001):
        combs.add_blockref("COMB", (0, 2 * k))
    doc.modelspace().add_blockref("COMBS", (0, 0))
    save("too_many_nested.dxf", doc)

    # An ellipse placed three times by a block placed twice.
    doc = new_doc()
    doc.blocks.new("OVAL").add_ellipse((0, 0), major_axis=(1, 0), ratio=0.5)
    tray = doc.blocks.new("TRAY")
    tray.add_lwpolyline([(0, 0), (10, 0), (10, 4), (0, 4)], close=True)
    for k in range(3):
        tray.add_blockref("OVAL", (2 + 3 * k, 2))
    doc.modelspace().add_blockref("TRAY", (0, 0))
    doc.modelspace().add_blockref("TRAY", (20, 0))
    save("ellipses_in_nested_blocks.dxf", doc)


def dimensioned_plates():
    # A 100 x 50 plate with a hole, dimensioned: the dimensions' blocks place
    # their ticks and arrows as inserts of arrow blocks (ezdxf renders them
    # so); the second drawing has its arrows exploded into SOLIDs.
    def plate():
        doc = new_doc()
        msp = doc.modelspace()
        msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)
        msp.add_circle((50, 25), 10)
        return doc, msp

    doc, msp = plate()
    msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(100, 0), override={"dimtsz": 2}).render()
    msp.add_linear_dim(base=(110, 0), p1=(100, 0), p2=(100, 50), angle=90,
                       override={"dimblk": "OPEN"}).render()
    save("plate_dimensioned_with_arrow_inserts.dxf", doc)

    doc, msp = plate()
    dimension = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(100, 0))
    dimension.render()
    block = dimension.dimension.get_geometry_block()
    for insert in list(block.query("INSERT")):
        insert.explode()
    assert len(block.query("SOLID")) == 2 and len(block.query("INSERT")) == 0
    save("plate_dimensioned_with_solid_arrows.dxf", doc)


def duplicate_blocks():
    doc = new_doc()
    doc.blocks.new("DUP1").add_line((0, 0), (1, 0))
    doc.blocks.new("DUP2").add_line((0, 0), (0, 1))
    doc.modelspace().add_blockref("DUP1", (0, 0))
    # Two definitions of one name: ezdxf refuses to write them, an edit does.
    save_text("duplicate_blocks.dxf", dxf_text(doc).replace("DUP2", "DUP1"))


def layer_order():
    doc = new_doc()
    doc.layers.add("ZETA")
    doc.layers.add("ALPHA")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 0), dxfattribs={"layer": "ALPHA"})
    msp.add_circle((0, 0), 1, dxfattribs={"layer": "ZETA"})
    msp.add_arc(center=(0, 0), radius=1, start_angle=0, end_angle=90, dxfattribs={"layer": "ALPHA"})
    msp.add_lwpolyline([(0, 0), (1, 1)], dxfattribs={"layer": "ZETA"})
    save("layer_order.dxf", doc)


# ---- Contours, holes and the store ----------------------------------------

def square_lines_gap():
    doc = new_doc()
    msp = doc.modelspace()
    # Every corner misses its neighbour by 0.005.
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0.005), (10, 10))
    msp.add_line((9.995, 10), (0, 10))
    msp.add_line((0, 9.995), (0, 0.005))
    save("square_lines_gap.dxf", doc)


def bulged_squares():
    for name, bulge in (("bulge_square_ccw.dxf", 1), ("bulge_square_cw.dxf", -1)):
        doc = new_doc()
        doc.modelspace().add_lwpolyline([(0, 0, bulge), (2, 0, 0), (2, 2, 0), (0, 2, 0)], format="xyb",
                                        close=True)
        save(name, doc)
    doc = new_doc()
    doc.modelspace().add_lwpolyline([(0, 0, 1), (2, 0, 0), (2, 2, 0)], format="xyb")
    save("open_bulged.dxf", doc)


def closed_polylines():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    msp.add_lwpolyline([(10, 0), (14, 0), (14, 3), (10, 3), (10, 0)], close=True)
    save("closed_polylines.dxf", doc)


def holes():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_circle((0, 0), 5)
    msp.add_circle((0, 0), 2)
    save("concentric_circles.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)
    msp.add_circle((10, 10), 6)
    msp.add_lwpolyline([(8, 8), (12, 8), (12, 12), (8, 12)], close=True)
    save("island.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)
    msp.add_lwpolyline([(8, 8, -1), (12, 8, 0), (12, 12, 0), (8, 12, 0)], format="xyb", close=True)
    save("bulged_hole.dxf", doc)


def mixed_layers():
    doc = new_doc()
    doc.layers.add("A")
    doc.layers.add("B")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "B"})
    msp.add_line((10, 0), (10, 10), dxfattribs={"layer": "A"})
    msp.add_line((10, 10), (0, 10), dxfattribs={"layer": "A"})
    msp.add_line((0, 10), (0, 0), dxfattribs={"layer": "A"})
    save("mixed_layers.dxf", doc)

    # Twelve separate circles of radii 1, 2 and 3 in turn, 10 apart along x,
    # alternately on layers 0 and A: each a part of its own, in drawing order.
    doc = new_doc()
    doc.layers.add("A")
    msp = doc.modelspace()
    for k in range(12):
        msp.add_circle((10 * k, 0), 1 + k % 3, dxfattribs={"layer": "0" if k % 2 == 0 else "A"})
    save("circles_on_two_layers.dxf", doc)


def circles_in_inches():
    doc = new_doc()
    doc.header["$INSUNITS"] = 1
    msp = doc.modelspace()
    msp.add_circle((0, 0), 10)
    msp.add_circle((0, 0), 3)
    msp.add_circle((50, 0), 1.5)
    save("circles_inches.dxf", doc)


def open_then_closed():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((20, 0), (30, 0))
    for a, b in (((0, 0), (10, 0)), ((10, 0), (10, 10)), ((10, 10), (0, 10)), ((0, 10), (0, 0))):
        msp.add_line(a, b)
    save("open_then_closed.dxf", doc)


def ghost_layer():
    doc = new_doc()
    doc.modelspace().add_lwpolyline([(0, 0), (3, 0), (3, 3)], close=True, dxfattribs={"layer": "GHOST"})
    save("ghost_layer.dxf", doc)


def mutual_inside():
    # Two outlines of two major arcs each, turned a quarter against each other:
    # every vertex of one lies inside the other.
    b = 1 + 2 ** 0.5  # a 270 degree arc
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(-1, 0, b), (1, 0, b)], format="xyb", close=True)
    msp.add_lwpolyline([(0, -1, b), (0, 1, b)], format="xyb", close=True)
    save("mutual_inside.dxf", doc)


def lines_round(msp, corners, reverse=False):
    """A LINE along every edge of the closed outline through corners."""
    for k, a in enumerate(corners):
        b = corners[(k + 1) % len(corners)]
        if reverse:
            msp.add_line(b, a)
        else:
            msp.add_line(a, b)


RECTANGLE = [(0, 0), (300, 0), (300, 200), (0, 200)]
L_SHAPE = [(0, 0), (300, 0), (300, 100), (100, 100), (100, 300), (0, 300)]


def repeated_pieces():
    # Pieces drawn twice over, in either direction, and pieces that only
    # share their ends.
    doc = new_doc()
    msp = doc.modelspace()
    lines_round(msp, RECTANGLE)
    lines_round(msp, RECTANGLE, reverse=True)
    save("doubled_rectangle.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    for k, a in enumerate(L_SHAPE):
        b = L_SHAPE[(k + 1) % len(L_SHAPE)]
        msp.add_line(a, b)
        if k % 2 == 0:
            msp.add_line(b, a)
        else:
            msp.add_line(a, b)
    save("doubled_l.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    lines_round(msp, RECTANGLE)
    msp.add_line((300, 0), (0, 0))
    save("rectangle_one_line_twice.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_circle((150, 100), 50)
    lines_round(msp, RECTANGLE)
    lines_round(msp, RECTANGLE)
    save("circle_in_doubled_rectangle.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline(RECTANGLE, close=True)
    lines_round(msp, RECTANGLE, reverse=True)
    save("polyline_under_its_lines.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline(RECTANGLE, close=True)
    msp.add_line((0, 200), (0, 0))
    save("polyline_under_one_line.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline(RECTANGLE, close=True)
    msp.add_lwpolyline(RECTANGLE[2:] + RECTANGLE[:2], close=True)
    msp.add_circle((150, 100), 50)
    msp.add_circle((150, 100), 50)
    save("polyline_and_circle_twice.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 1), (2, 0, 0), (2, 2, 0), (0, 2, 0)], format="xyb", close=True)
    msp.add_arc(center=(1, 0), radius=1, start_angle=180, end_angle=0)
    save("bulge_under_an_arc.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_arc(center=(50, 0), radius=50, start_angle=0, end_angle=180)
    msp.add_line((0, 0), (100, 0))
    msp.add_arc(center=(50, 0), radius=50, start_angle=0, end_angle=180)
    save("half_disc_arc_twice.dxf", doc)

    # Controls: different pieces on the same ends stay two.
    r = 5000 ** 0.5
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_arc(center=(50, -50), radius=r, start_angle=45, end_angle=135)
    msp.add_arc(center=(50, 50), radius=r, start_angle=225, end_angle=315)
    save("lens_of_two_arcs.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_arc(center=(50, 0), radius=50, start_angle=0, end_angle=180)
    msp.add_line((0, 0), (100, 0))
    save("arc_and_its_chord.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    msp.add_arc(center=(0, 0), radius=10, start_angle=0, end_angle=180)
    msp.add_arc(center=(0, 0), radius=10, start_angle=180, end_angle=0)
    save("two_halves_of_a_circle.dxf", doc)

    # A keyhole: one ring walks a slit in from the outer edge to a hole, round
    # the hole and back out along the slit. The slit's two LINEs lie on each
    # other the opposite way and the ring needs both.
    keyhole = [(0, 0), (150, 0), (150, 50), (100, 50), (100, 150), (200, 150), (200, 50), (150, 50),
               (150, 0), (300, 0), (300, 200), (0, 200)]
    doc = new_doc()
    msp = doc.modelspace()
    lines_round(msp, keyhole)
    save("keyhole_of_lines.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    lines_round(msp, keyhole[8:] + keyhole[:8], reverse=True)
    save("keyhole_of_lines_from_the_slit.dxf", doc)

    # Three sides drawn twice are still not closed.
    doc = new_doc()
    msp = doc.modelspace()
    for a, b in ((RECTANGLE[0], RECTANGLE[1]), (RECTANGLE[1], RECTANGLE[2]), (RECTANGLE[2], RECTANGLE[3])):
        msp.add_line(a, b)
        msp.add_line(b, a)
    save("doubled_open_path.dxf", doc)

    # The same outline with its hole on two layers.
    doc = new_doc()
    msp = doc.modelspace()
    for layer in ("A", "B"):
        doc.layers.add(layer)
        for k, a in enumerate(RECTANGLE):
            msp.add_line(a, RECTANGLE[(k + 1) % 4], dxfattribs={"layer": layer})
        msp.add_circle((150, 100), 50, dxfattribs={"layer": layer})
    save("outline_on_two_layers.dxf", doc)

    # Two squares side by side, each drawn whole: the edge they share is
    # drawn twice and each needs it.
    doc = new_doc()
    msp = doc.modelspace()
    lines_round(msp, [(0, 0), (100, 0), (100, 100), (0, 100)])
    lines_round(msp, [(100, 0), (200, 0), (200, 100), (100, 100)])
    save("squares_sharing_an_edge.dxf", doc)


def left_out_entities():
    # Outlines the import does not read: ellipses and splines of flags below 1024.
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (20, 0), (20, 10), (0, 10)], close=True)
    msp.add_ellipse((10, 5), major_axis=(4, 0), ratio=0.5)
    save("elliptical_hole.dxf", doc)

    doc = new_doc()
    doc.modelspace().add_ellipse((0, 0), major_axis=(60, 0), ratio=0.6)
    save("ellipse_alone.dxf", doc)

    doc = new_doc()
    msp = doc.modelspace()
    for a, b in (((0, 0), (10, 0)), ((10, 0), (10, 10)), ((10, 10), (0, 10)), ((0, 10), (0, 0))):
        msp.add_line(a, b)
    for fit in (((0, 0), (3, -2), (6, 0)), ((0, 10), (3, 12), (6, 10))):
        spline = msp.add_spline(fit)
        spline.dxf.flags = 8
    save("rectangle_with_splines.dxf", doc)

    # An ellipse in a block inserted twice is left out twice; the block never
    # inserted draws nothing.
    doc = new_doc()
    used = doc.blocks.new("USED")
    used.add_lwpolyline([(0, 0), (8, 0), (8, 4), (0, 4)], close=True)
    used.add_ellipse((4, 2), major_axis=(2, 0), ratio=0.5)
    unused = doc.blocks.new("UNUSED")
    unused.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
    unused.add_spline([(0, 0), (1, 1), (2, 0)]).dxf.flags = 8
    msp = doc.modelspace()
    msp.add_blockref("USED", (0, 0))
    msp.add_blockref("USED", (20, 0))
    save("ellipse_in_a_block_inserted_twice.dxf", doc)

    # Everything the import reads, and texts, a dimension and a hatch, which
    # bound no part.
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_line((0, 0), (20, 0))
    msp.add_arc(center=(20, 5), radius=5, start_angle=270, end_angle=90)
    msp.add_line((20, 10), (0, 10))
    msp.add_arc(center=(0, 5), radius=5, start_angle=90, end_angle=270)
    msp.add_circle((10, 5), 2)
    msp.add_lwpolyline([(40, 0), (50, 0), (50, 10), (40, 10)], close=True)
    msp.add_polyline2d([(60, 0), (70, 0), (70, 10), (60, 10)], close=True)
    kept = msp.add_open_spline([(80, 0), (90, 0), (90, 10), (80, 10)], degree=3)
    kept.dxf.flags = 1032
    msp.add_text("PART 1").set_placement((2, 2))
    msp.add_mtext("made by hand").set_location((2, 12))
    # rendered: its block inserts its arrows, which stay in the block
    msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(20, 0)).render()
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(40, 0), (50, 0), (50, 10), (40, 10)], is_closed=True)
    save("outlines_it_reads.dxf", doc)


# ---- Entities drawn in the frame of their extrusion --------------------------

# The frame CAD writes circles, arcs, polylines and inserts in after a mirror:
# its z axis points down, its x axis along the drawing's -x.
MIRRORED = (0, 0, -1)


class Plain:
    """Writes entities with the drawing's coordinates and no extrusion."""

    def __init__(self, msp):
        self.msp = msp

    def circle(self, centre, radius):
        self.msp.add_circle(centre, radius)

    def arc(self, centre, radius, start_angle, end_angle):
        self.msp.add_arc(center=centre, radius=radius, start_angle=start_angle, end_angle=end_angle)

    def lwpolyline(self, points, close):
        self.msp.add_lwpolyline(points, format="xyb", close=close)

    def polyline2d(self, points, close):
        self.msp.add_polyline2d([(x, y) for x, y, b in points], format="xy", close=close)
        line = self.msp.query("POLYLINE")[-1]
        for vertex, (x, y, b) in zip(line.vertices, points):
            vertex.dxf.bulge = b


class InFrame(Plain):
    """Writes the same entities in a frame whose z axis points down: ezdxf's
    own frame (OCS) gives their coordinates in it; arcs and bulges turn the
    other way round in it."""

    def __init__(self, msp, extrusion=MIRRORED):
        super().__init__(msp)
        self.extrusion = extrusion
        self.ocs = ezdxf.math.OCS(extrusion)
        assert self.ocs.uz.z < 0

    def point(self, p):
        q = self.ocs.from_wcs(ezdxf.math.Vec3(p[0], p[1], 0))
        return (q.x, q.y)

    def attribs(self):
        return {"extrusion": self.extrusion}

    def circle(self, centre, radius):
        self.msp.add_circle(self.point(centre), radius, dxfattribs=self.attribs())

    def arc(self, centre, radius, start_angle, end_angle):
        c = self.point(centre)

        def angle_in_frame(a):
            p = self.point((centre[0] + radius * math.cos(math.radians(a)),
                            centre[1] + radius * math.sin(math.radians(a))))
            return math.degrees(math.atan2(p[1] - c[1], p[0] - c[0])) % 360

        # counter-clockwise in the frame is clockwise in the drawing
        self.msp.add_arc(center=c, radius=radius, start_angle=angle_in_frame(end_angle),
                         end_angle=angle_in_frame(start_angle), dxfattribs=self.attribs())

    def frame_points(self, points):
        return [self.point((x, y)) + (-b,) for x, y, b in points]

    def lwpolyline(self, points, close):
        self.msp.add_lwpolyline(self.frame_points(points), format="xyb", close=close,
                                dxfattribs=self.attribs())

    def polyline2d(self, points, close):
        frame_points = self.frame_points(points)
        self.msp.add_polyline2d([(x, y) for x, y, b in frame_points], format="xy", close=close,
                                dxfattribs=self.attribs())
        line = self.msp.query("POLYLINE")[-1]
        for vertex, (x, y, b) in zip(line.vertices, frame_points):
            vertex.dxf.bulge = b


def drawn_outlines(doc):
    """Every outline of the drawing as ezdxf places it, frames and inserts
    worked out: a list of point lists, each point an (x, y, z) tuple."""
    outlines = []

    def add(entity):
        if entity.dxftype() == "INSERT" and entity.mcount > 1:
            for copy in entity.multi_insert():
                add(copy)
        elif entity.dxftype() == "INSERT":
            for inner in entity.virtual_entities():
                add(inner)
        elif entity.dxftype() in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE"):
            outlines.append([(p.x, p.y, p.z) for p in ezdxf.path.make_path(entity).flattening(0.001)])

    for entity in doc.modelspace():
        add(entity)
    return outlines


def segment_distance(p, a, b):
    """The distance from p to the segment ab, in plain floats: ezdxf's vectors
    cost a tenfold in the checks below, which measure millions of these."""
    ax, ay, az = a
    dx, dy, dz = b[0] - ax, b[1] - ay, b[2] - az
    length = dx * dx + dy * dy + dz * dz
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy + (p[2] - az) * dz)
                                             / length))
    x, y, z = ax + dx * t - p[0], ay + dy * t - p[1], az + dz * t - p[2]
    return (x * x + y * y + z * z) ** 0.5


def near_outline(points, outline, tolerance):
    """Whether every point lies within tolerance of the polyline outline. Each
    point's search starts at the segment the point before was near and goes
    out from there both ways, since the two run along the same shape, in the
    same sense or against it."""
    count = len(outline)
    last = count - 1
    start = 0
    for p in points:
        for step in range(count):
            k = (start + (step + 1) // 2 if step % 2 else start - step // 2) % count
            if segment_distance(p, outline[k], outline[min(k + 1, last)]) <= tolerance:
                start = k
                break
        else:
            return False
    return True


def bounds(points):
    """The outline's box: lowest and highest x, y and z."""
    return tuple(min(p[i] for p in points) for i in range(3)) + tuple(max(p[i] for p in points) for i in range(3))


def box_within(inner, outer, margin):
    """Whether box inner lies in box outer grown by margin on every side."""
    return all(inner[i] >= outer[i] - margin and inner[i + 3] <= outer[i + 3] + margin for i in range(3))


def assert_same_drawing(doc, twin):
    """Each outline of one drawing lies on one of the other, and back. An
    outline can lie on another only when its box lies within the other's
    grown by the tolerance: the others are left out before their segments
    are measured (grown by twice the tolerance, so that no rounding of the
    measure leaves out one that passes)."""
    tolerance = 0.01
    ours, theirs = drawn_outlines(doc), drawn_outlines(twin)
    assert len(ours) == len(theirs)
    for a_side, b_side in ((ours, theirs), (theirs, ours)):
        b_boxes = [bounds(other) for other in b_side]
        for outline in a_side:
            box = bounds(outline)
            assert any(near_outline(outline, other, tolerance)
                       for other, other_box in zip(b_side, b_boxes)
                       if box_within(box, other_box, 2 * tolerance)), outline


def save_twins(name, draw):
    """name_plain.dxf and name_mirrored.dxf: the drawing of draw(writer, doc)
    written plainly and with the writer's entities in a mirrored frame; ezdxf
    must see the two alike."""
    docs = []
    for kind, writer in (("plain", Plain), ("mirrored", InFrame)):
        doc = new_doc()
        draw(writer(doc.modelspace()), doc)
        save("%s_%s.dxf" % (name, kind), doc)
        docs.append(doc)
    assert_same_drawing(docs[0], docs[1])


PLATE_200_BY_120 = [(-100, -60, 0), (100, -60, 0), (100, 60, 0), (-100, 60, 0)]


def mirrored_frames():
    def circle_hole(w, doc):
        doc.modelspace().add_lwpolyline(PLATE_200_BY_120, format="xyb", close=True)
        w.circle((50, 20), 10)
    save_twins("circle_hole", circle_hole)

    def arc_in_lines(w, doc):
        msp = doc.modelspace()
        for a, b in (((0, 80), (0, 0)), ((0, 0), (100, 0)), ((100, 0), (100, 40)), ((60, 80), (0, 80))):
            msp.add_line(a, b)
        w.arc((60, 40), 40, 0, 90)
    save_twins("arc_in_lines", arc_in_lines)

    # An L of an open polyline with a bulged corner and a slot of two bulges.
    L_OUTLINE = [(0, 0, 0), (120, 0, 0.4), (150, 30, 0), (150, 60, 0), (60, 60, 0), (60, 120, 0), (0, 120, 0)]
    SLOT_HOLE = [(20, 20, 0), (50, 20, 1), (50, 35, 0), (20, 35, 1)]

    def bulged_lwpolyline(w, doc):
        w.lwpolyline(L_OUTLINE, close=True)
        w.lwpolyline(SLOT_HOLE, close=True)
        w.circle((30, 90), 12)
    save_twins("bulged_lwpolyline", bulged_lwpolyline)

    def old_style_polyline(w, doc):
        w.polyline2d(L_OUTLINE, close=True)
        w.polyline2d(SLOT_HOLE, close=True)
    save_twins("old_style_polyline", old_style_polyline)

    # Nothing written plainly: three sides of an open polyline, the fourth an
    # arc, a hole of two arcs and a circle.
    def outline_wholly_in_frame(w, doc):
        w.lwpolyline([(100, 0, 0), (0, 0, 0), (0, 50, 0), (100, 50, 0)], close=False)
        w.arc((100, 25), 25, 270, 90)
        w.arc((30, 25), 10, 90, 270)
        w.arc((30, 25), 10, 270, 90)
        w.circle((80, 25), 8)
    save_twins("outline_wholly_in_frame", outline_wholly_in_frame)

    # 3D polylines hold the drawing's points whatever their extrusion.
    def polyline3d(w, doc):
        attribs = {"extrusion": MIRRORED} if isinstance(w, InFrame) else {}
        doc.modelspace().add_polyline3d([(0, 0, 0), (40, 0, 0), (40, 30, 0), (0, 30, 0)], close=True,
                                        dxfattribs=attribs)
    save_twins("polyline3d", polyline3d)

    # A frame that leans by the rounding of a turn, and one of length 2.5.
    for name, extrusion in (("nearly_down", (1.2246467991473532e-16, 0, -1)), ("long_down", (0, 0, -2.5))):
        docs = []
        for frame in (None, extrusion):
            doc = new_doc()
            msp = doc.modelspace()
            msp.add_lwpolyline(PLATE_200_BY_120, format="xyb", close=True)
            (Plain(msp) if frame is None else InFrame(msp, frame)).circle((50, 20), 10)
            docs.append(doc)
        assert_same_drawing(docs[0], docs[1])
        save("circle_hole_%s.dxf" % name, docs[1])


# The block of the insert cases: a plate with a bulged end and a round hole,
# and a slot of two bulges, placed in the plate by an insert of their own.
INSERT_PLATE = [(0, 0, 0), (40, 0, 0.5), (40, 20, 0), (0, 20, 0)]
INSERT_SLOT = [(-4, -2, 0), (4, -2, 1), (4, 2, 0), (-4, 2, 1)]


def placed_in_frame(point, at, rotation, scale, mirrored):
    """An insert's point as the drawing sees it: mirrored first when the
    insert's frame is, then scaled, turned about the origin and moved. at and
    rotation are the drawing's: the insert in a mirrored frame is written at
    the mirror of at, turned by -rotation."""
    return placed((-point[0], point[1]) if mirrored else point, at, rotation, scale)


def mirrored_inserts():
    # The drawing: the plate inserted in a mirrored frame, its own slot
    # insert plain; the plate inserted plainly with its slot in a mirrored
    # frame; both turned and scaled.
    PLATE_AT, PLATE_TURN, PLATE_SCALE = (30, 50), 30, 2
    SLOT_AT, SLOT_TURN, SLOT_SCALE = (12, 10), 90, 1.5

    def plate_block(doc, slot_mirrored):
        plate = doc.blocks.new("PLATE_M" if slot_mirrored else "PLATE")
        plate.add_lwpolyline(INSERT_PLATE, format="xyb", close=True)
        plate.add_circle((28, 10), 3)
        attribs = {"rotation": SLOT_TURN, "xscale": SLOT_SCALE, "yscale": SLOT_SCALE}
        if slot_mirrored:
            attribs["extrusion"] = MIRRORED
            attribs["rotation"] = -SLOT_TURN
        at = (-SLOT_AT[0], SLOT_AT[1]) if slot_mirrored else SLOT_AT
        plate.add_blockref("SLOT", at, dxfattribs=attribs)

    doc = new_doc()
    doc.blocks.new("SLOT").add_lwpolyline(INSERT_SLOT, format="xyb", close=True)
    plate_block(doc, False)
    plate_block(doc, True)
    msp = doc.modelspace()
    msp.add_blockref("PLATE", (-PLATE_AT[0], PLATE_AT[1]), dxfattribs={
        "rotation": -PLATE_TURN, "xscale": PLATE_SCALE, "yscale": PLATE_SCALE, "extrusion": MIRRORED})
    msp.add_blockref("PLATE_M", (0, -150), dxfattribs={"rotation": PLATE_TURN})

    # The same by hand: each insert worked out here, a mirror turning the
    # bulges.
    twin = new_doc()
    tmsp = twin.modelspace()
    for plate_at, plate_turn, plate_scale, plate_mirrored, slot_mirrored in (
            (PLATE_AT, PLATE_TURN, PLATE_SCALE, True, False), ((0, -150), PLATE_TURN, 1, False, True)):
        def place(p):
            return placed_in_frame(p, plate_at, plate_turn, plate_scale, plate_mirrored)
        bulge_sign = -1 if plate_mirrored else 1
        tmsp.add_lwpolyline([place((x, y)) + (bulge_sign * b,) for x, y, b in INSERT_PLATE], format="xyb",
                            close=True)
        tmsp.add_circle(place((28, 10)), 3 * plate_scale)
        slot_points = []
        for x, y, b in INSERT_SLOT:
            inner = placed_in_frame((x, y), SLOT_AT, SLOT_TURN, SLOT_SCALE, slot_mirrored)
            slot_sign = bulge_sign * (-1 if slot_mirrored else 1)
            slot_points.append(place(inner) + (slot_sign * b,))
        tmsp.add_lwpolyline(slot_points, format="xyb", close=True)
    assert_same_drawing(doc, twin)
    save("plates_inserted_mirrored.dxf", doc)
    save("plates_inserted_mirrored_by_hand.dxf", twin)


def tilted_frames():
    # A plate with a circle, an arc, polylines of both kinds and an insert
    # drawn in frames that stand across the drawing's plane, and a block of
    # such a circle inserted twice.
    doc = new_doc()
    block = doc.blocks.new("RING")
    block.add_circle((0, 0), 3, dxfattribs={"extrusion": (0, 1, 0)})
    block.add_circle((0, 0), 5)
    msp = doc.modelspace()
    msp.add_lwpolyline(PLATE_200_BY_120, format="xyb", close=True)
    msp.add_circle((50, 20), 10, dxfattribs={"extrusion": (0.6, 0, 0.8)})
    msp.add_arc(center=(0, 0), radius=10, start_angle=0, end_angle=90, dxfattribs={"extrusion": (0, 1, 0)})
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={"extrusion": (0, -0.8, -0.6)})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={"extrusion": (1, 0, 0)})
    msp.add_blockref("RING", (-50, 0), dxfattribs={"extrusion": (0, 0.6, 0.8)})
    msp.add_blockref("RING", (-60, -30))
    msp.add_blockref("RING", (60, -30))
    save("entities_in_tilted_frames.dxf", doc)

    # A frame that leans by a thousandth, beside one that leans by less than
    # the rounding: the first circle is left out, the second read.
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline(PLATE_200_BY_120, format="xyb", close=True)
    msp.add_circle((50, 20), 10, dxfattribs={"extrusion": (0.001, 0, 1)})
    msp.add_circle((-50, 20), 10, dxfattribs={"extrusion": (0, 1e-9, 1)})
    save("circles_leaning_a_little.dxf", doc)

    # Extrusions that are no direction: (0, 0, 0) and a number that is not
    # finite; an edit writes them, as ezdxf refuses to.
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline(PLATE_200_BY_120, format="xyb", close=True)
    msp.add_circle((50, 20), 10, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((-50, 20), 10, dxfattribs={"extrusion": (0, 0, -1)})
    text = dxf_text(doc)
    first = text.index("\nCIRCLE\n")
    text = replace_once(text, "230\n-1.0\n", "230\n0.0\n", first)
    text = replace_once(text, "230\n-1.0\n", "230\nnan\n", text.index("\nCIRCLE\n", first + 1))
    assert "230\n0.0\n" in text and "230\nnan\n" in text
    save_text("circles_of_no_direction.dxf", text)




# ---- Outlines left open where an entity was left out -------------------------

# A 100 x 60 plate of lines whose top right corner, from (100, 50) to
# (90, 60), is drawn by another entity, or not at all.
CORNER_FROM, CORNER_TO = (100, 50), (90, 60)


def plate_without_its_corner(layout, x=0, y=0, gap=0.0):
    for a, b in (((0, 0), (100, 0)), ((100, 0), (100, 50 - gap)), ((90, 60), (0, 60)), ((0, 60), (0, 0))):
        layout.add_line((a[0] + x, a[1] + y), (b[0] + x, b[1] + y))


def tilted_arc_through(layout, a, b, normal):
    """A half circle from a to b standing in the plane through them whose
    normal is normal (across b - a): seen from above it ends at a and b."""
    ocs = ezdxf.math.OCS(normal)
    oa, ob = ocs.from_wcs(ezdxf.math.Vec3(a[0], a[1], 0)), ocs.from_wcs(ezdxf.math.Vec3(b[0], b[1], 0))
    centre = (oa + ob) / 2
    layout.add_arc(center=centre, radius=(ob - oa).magnitude / 2,
                   start_angle=math.degrees(math.atan2(oa.y - centre.y, oa.x - centre.x)) % 360,
                   end_angle=math.degrees(math.atan2(ob.y - centre.y, ob.x - centre.x)) % 360,
                   dxfattribs={"extrusion": normal})


def open_where_left_out():
    across_corner = (1, 1, 0)
    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    tilted_arc_through(doc.modelspace(), CORNER_FROM, CORNER_TO, across_corner)
    save("corner_arc_standing_across_the_plane.dxf", doc)

    # The corner arc as drawn flat, written with a frame that stands across
    # the drawing's plane: it ends at the corner only read flat.
    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    doc.modelspace().add_arc(center=(90, 50), radius=10, start_angle=0, end_angle=90,
                             dxfattribs={"extrusion": (0, 1, 0)})
    save("corner_arc_written_in_a_wrong_frame.dxf", doc)

    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    doc.modelspace().add_ellipse((90, 50), major_axis=(10, 0), ratio=1.0, start_param=0,
                                 end_param=math.pi / 2)
    save("corner_elliptical_arc.dxf", doc)

    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    doc.modelspace().add_spline([CORNER_FROM, (97, 57), CORNER_TO]).dxf.flags = 8
    save("corner_spline.dxf", doc)

    # An open polyline in a frame standing across the plane: its ends meet
    # the corner seen from above.
    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    ocs = ezdxf.math.OCS(across_corner)
    points = [ocs.from_wcs(ezdxf.math.Vec3(p[0], p[1], 0)) for p in (CORNER_FROM, CORNER_TO)]
    doc.modelspace().add_lwpolyline([(p.x, p.y, 0.5) for p in points], format="xyb",
                                    dxfattribs={"extrusion": across_corner, "elevation": points[0].z})
    save("corner_polyline_standing_across_the_plane.dxf", doc)

    # The plate as a block with its corner arc standing across the plane,
    # placed turned, scaled and mirrored.
    doc = new_doc()
    plate = doc.blocks.new("PLATE", base_point=(50, 30))
    plate_without_its_corner(plate)
    tilted_arc_through(plate, CORNER_FROM, CORNER_TO, across_corner)
    insert_at(doc.modelspace(), "PLATE", (200, 100), 30, 1.5, mirrored=True)
    save("corner_arc_standing_across_the_plane_in_a_block.dxf", doc)

    # A gap the linking distance may bridge, with an arc standing across the
    # plane elsewhere; and two plates, one open by such an arc, one by a gap.
    doc = new_doc()
    plate_without_its_corner(doc.modelspace(), gap=0.05)
    doc.modelspace().add_line(CORNER_FROM, CORNER_TO)
    tilted_arc_through(doc.modelspace(), (20, 20), (30, 30), across_corner)
    save("corner_gap_beside_an_arc_standing_across_the_plane.dxf", doc)
    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    tilted_arc_through(doc.modelspace(), CORNER_FROM, CORNER_TO, across_corner)
    plate_without_its_corner(doc.modelspace(), y=100, gap=0.05)
    doc.modelspace().add_line((100, 150), (90, 160))
    save("plates_open_by_an_arc_standing_across_the_plane_and_by_a_gap.dxf", doc)

    # The plate closed, an arc standing across the plane beside it.
    doc = new_doc()
    plate_without_its_corner(doc.modelspace())
    doc.modelspace().add_line(CORNER_FROM, CORNER_TO)
    tilted_arc_through(doc.modelspace(), CORNER_FROM, CORNER_TO, across_corner)
    save("plate_closed_beside_an_arc_standing_across_the_plane.dxf", doc)


# ---- Blocks drawn about a base point ------------------------------------------

def expand_arrays_in_blocks(doc):
    """ezdxf (0.18) turns and scales an array insert that stands in a block
    with the insert of that block but keeps the array's spacings, where CAD
    scales the array with the rest of the block: each such array is replaced
    by its copies (multi_insert), in the block's own coordinates."""
    for block in doc.blocks:
        for e in list(block.query("INSERT")):
            if e.mcount > 1:
                for copy in e.multi_insert():
                    block.add_blockref(e.dxf.name, copy.dxf.insert,
                                       dxfattribs=copy.dxfattribs(drop={"handle", "owner", "name", "insert"}))
                block.delete_entity(e)


def as_ezdxf_places_it(doc):
    """The drawing as ezdxf itself places its inserts (recursive_decompose,
    which expands arrays), every entity written plainly in the drawing's
    frame. Changes doc's blocks (expand_arrays_in_blocks)."""
    expand_arrays_in_blocks(doc)
    twin = new_doc()
    msp = twin.modelspace()
    for e in ezdxf.disassemble.recursive_decompose(doc.modelspace()):
        kind = e.dxftype()
        if kind == "LINE":
            msp.add_line(e.dxf.start.vec2, e.dxf.end.vec2)
        elif kind == "CIRCLE":
            msp.add_circle(e.ocs().to_wcs(e.dxf.center).vec2, e.dxf.radius)
        elif kind == "ARC":
            centre = e.ocs().to_wcs(e.dxf.center)
            start, end = e.start_point, e.end_point
            if e.dxf.extrusion.z < 0:
                # counter-clockwise in a mirrored frame is clockwise here
                start, end = end, start
            msp.add_arc(centre.vec2, e.dxf.radius,
                        start_angle=math.degrees(math.atan2(start.y - centre.y, start.x - centre.x)) % 360,
                        end_angle=math.degrees(math.atan2(end.y - centre.y, end.x - centre.x)) % 360)
        elif kind == "LWPOLYLINE":
            sign = -1 if e.dxf.extrusion.z < 0 else 1
            points = [(v.x, v.y, sign * b) for v, (_, _, b) in zip(e.vertices_in_wcs(), e.get_points("xyb"))]
            msp.add_lwpolyline(points, format="xyb", close=e.closed)
        else:
            raise AssertionError("no plain form for " + kind)
    assert_same_drawing(doc, twin)
    return twin


def insert_at(layout, name, at, rotation, scale, mirrored=False):
    """An insert placing name's base point at the drawing's point at, turned
    and scaled; mirrored, it is written in a mirrored frame as CAD writes it."""
    attribs = {"rotation": rotation, "xscale": scale, "yscale": scale}
    if mirrored:
        attribs.update({"extrusion": MIRRORED, "rotation": -rotation})
        at = (-at[0], at[1])
    layout.add_blockref(name, at, dxfattribs=attribs)


def save_with_ezdxf_twin(name, doc):
    save(name + ".dxf", doc)
    save(name + "_as_ezdxf_places_it.dxf", as_ezdxf_places_it(doc))


def block_base_points():
    # A plate of lines about its base point with a round hole that is a block
    # of its own, drawn about another base point; the plate placed twice,
    # turned and scaled once.
    def hole_block(doc):
        doc.blocks.new("HOLE", base_point=(50, 20)).add_circle((50, 20), 10)

    def plate_block(doc, hole_mirrored=False, name="PLATE"):
        plate = doc.blocks.new(name, base_point=(-30, 15))
        corners = [(-30, 15), (170, 15), (170, 135), (-30, 135)]
        for k in range(4):
            plate.add_line(corners[k], corners[(k + 1) % 4])
        plate.add_circle((0, 40), 5)
        insert_at(plate, "HOLE", (70, 75), 0, 1, hole_mirrored)

    doc = new_doc()
    hole_block(doc)
    plate_block(doc)
    insert_at(doc.modelspace(), "PLATE", (300, 100), 30, 1.5)
    insert_at(doc.modelspace(), "PLATE", (0, -300), 0, 1)
    save_with_ezdxf_twin("blocks_with_base_points_nested", doc)

    # The plate placed in a mirrored frame with its hole placed plainly, and
    # placed plainly with its hole in a mirrored frame, both turned.
    doc = new_doc()
    hole_block(doc)
    plate_block(doc)
    plate_block(doc, hole_mirrored=True, name="PLATE_M")
    insert_at(doc.modelspace(), "PLATE", (300, 100), 30, 2, mirrored=True)
    insert_at(doc.modelspace(), "PLATE_M", (0, -300), 45, 1)
    save_with_ezdxf_twin("blocks_with_base_points_mirrored", doc)

    # A plate block placing a slot block defined after it: a slot of bulges
    # and a lens of a line and an arc, drawn about the slot's base point.
    doc = new_doc()
    plate = doc.blocks.new("PLATE", base_point=(100, 50))
    plate.add_lwpolyline([(100, 50), (220, 50), (220, 130), (100, 130)], close=True)
    insert_at(plate, "SLOT", (140, 90), 90, 2)
    insert_at(plate, "SLOT", (190, 70), 0, 1, mirrored=True)
    slot = doc.blocks.new("SLOT", base_point=(10, -4))
    slot.add_lwpolyline([(6, -5, 0), (14, -5, 1), (14, -3, 0), (6, -3, 1)], format="xyb", close=True)
    slot.add_line((8, 0), (12, 0))
    slot.add_arc((10, 0), 2, 0, 180)
    insert_at(doc.modelspace(), "PLATE", (0, 0), 120, 0.5)
    save_with_ezdxf_twin("blocks_with_base_points_defined_after_their_plate", doc)

    # One name defined twice, each definition about its own base point: a
    # pin of radius 1 drawn at its base point (10, 0), and one of radius 2
    # drawn 3 right of its base point (0, 5); both placed by one insert at
    # (50, 50) turned 90 degrees, inside a square of lines.
    doc = new_doc()
    doc.blocks.new("PIN", base_point=(10, 0)).add_circle((10, 0), 1)
    doc.blocks.new("PIX", base_point=(0, 5)).add_circle((3, 5), 2)
    msp = doc.modelspace()
    for a, b in (((40, 40), (60, 40)), ((60, 40), (60, 60)), ((60, 60), (40, 60)), ((40, 60), (40, 40))):
        msp.add_line(a, b)
    insert_at(msp, "PIN", (50, 50), 90, 1)
    # Two definitions of one name: ezdxf refuses to write them, an edit does.
    save_text("block_defined_twice_with_two_base_points.dxf", dxf_text(doc).replace("PIX", "PIN"))


# ---- Array inserts ------------------------------------------------------------

def array_inserts():
    # A hole block of a circle and a slot of bulges about its base point; a
    # plate block of lines about its own, placing the hole as arrays turned,
    # scaled and in a mirrored frame; the plate placed as arrays turned,
    # scaled and mirrored, and the hole placed as arrays among the entities.
    def array(layout, name, at, rotation, scale, columns, rows, column_spacing, row_spacing, mirrored=False):
        insert_at(layout, name, at, rotation, scale, mirrored)
        layout[-1].dxf.column_count = columns
        layout[-1].dxf.row_count = rows
        layout[-1].dxf.column_spacing = column_spacing
        layout[-1].dxf.row_spacing = row_spacing

    doc = new_doc()
    hole = doc.blocks.new("HOLE", base_point=(50, 20))
    hole.add_circle((50, 20), 3)
    hole.add_lwpolyline([(45, 26, 0), (55, 26, 1), (55, 28, 0), (45, 28, 1)], format="xyb", close=True)
    plate = doc.blocks.new("PLATE", base_point=(-30, 15))
    corners = [(-30, 15), (170, 15), (170, 135), (-30, 135)]
    for k in range(4):
        plate.add_line(corners[k], corners[(k + 1) % 4])
    array(plate, "HOLE", (0, 40), 15, 1.5, 3, 2, 40, 35)
    array(plate, "HOLE", (140, 100), 90, 1, 2, 1, -20, 0, mirrored=True)
    msp = doc.modelspace()
    array(msp, "PLATE", (300, 100), 30, 0.5, 2, 2, 400, -300)
    array(msp, "PLATE", (0, -600), 45, 1.25, 1, 3, 0, 500, mirrored=True)
    array(msp, "HOLE", (-1500, 0), 90, 2, 4, 3, 60, -70)
    array(msp, "HOLE", (-2100, 0), 200, 1, 3, 3, 50, 50, mirrored=True)
    save_with_ezdxf_twin("array_inserts_turned_scaled_mirrored_nested", doc)


# ---- Entities placed out of the range of numbers ---------------------------

def out_of_range_entities():
    # Each drawing holds a 40 x 20 plate beside something whose arithmetic
    # carries it past the largest double (about 1.8e308); its twin, in a file
    # of the same name ending in "_finite", lands just within it.
    def plate(doc):
        doc.modelspace().add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True)

    # A block of every kind drawn far out: a square polyline, a circle, a
    # square of lines and a half circle closed by a line; placed at scale 20
    # they pass the largest number, at scale 10 they do not.
    for name, scale in (("out_of_range_block_scaled", 20), ("out_of_range_block_scaled_finite", 10)):
        doc = new_doc()
        plate(doc)
        far = doc.blocks.new("FAR")
        far.add_lwpolyline([(1e307, 1e307), (1.2e307, 1e307), (1.2e307, 1.2e307), (1e307, 1.2e307)],
                           close=True)
        far.add_circle((-1e307, 0), 1e306)
        corners = [(0, -1e307), (1e306, -1e307), (1e306, -1.2e307), (0, -1.2e307)]
        for k in range(4):
            far.add_line(corners[k], corners[(k + 1) % 4])
        far.add_arc((0, 1e307), 1e306, 0, 180)
        far.add_line((-1e306, 1e307), (1e306, 1e307))
        insert_at(doc.modelspace(), "FAR", (0, 0), 0, scale)
        save(name + ".dxf", doc)

    # A block whose base point lies so far from its square that the square's
    # place about it passes the largest number.
    for name, base_x in (("out_of_range_base_point", -1e308), ("out_of_range_base_point_finite", -1e307)):
        doc = new_doc()
        plate(doc)
        off = doc.blocks.new("OFF", base_point=(base_x, 0))
        off.add_lwpolyline([(1e308, 0), (1.1e308, 0), (1.1e308, 10), (1e308, 10)], close=True)
        insert_at(doc.modelspace(), "OFF", (0, 100), 0, 1)
        save(name + ".dxf", doc)

    # A square far out inserted at a point as far out again.
    for name, x in (("out_of_range_insertion_point", 1e308), ("out_of_range_insertion_point_finite", -1e308)):
        doc = new_doc()
        plate(doc)
        doc.blocks.new("FAR").add_lwpolyline([(1e308, 0), (1.1e308, 0), (1.1e308, 10), (1e308, 10)],
                                             close=True)
        insert_at(doc.modelspace(), "FAR", (x, 100), 0, 1)
        save(name + ".dxf", doc)

    # A 10 x 10 square placed by a block inserted at scale 1e200 in a block
    # inserted at scale 1e200: the scales multiply past the largest number.
    # At 1e200 and 1e-200 they give the square its own size again.
    for name, outer_scale in (("out_of_range_nested_scales", "1e+200"),
                              ("out_of_range_nested_scales_finite", "1e-200")):
        doc = new_doc()
        plate(doc)
        doc.blocks.new("INNER").add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
        insert_at(doc.blocks.new("OUTER"), "INNER", (0, 0), 0, 1e200)
        insert_at(doc.modelspace(), "OUTER", (100, 0), 0, 7)
        # ezdxf leaves a scale this near 0 out (the reader then takes 1): an edit writes it
        text = dxf_text(doc)
        start = text.index("OUTER\n 10\n")
        text = replace_once(replace_once(text, " 41\n7.0\n", " 41\n%s\n" % outer_scale, start),
                            " 42\n7.0\n", " 42\n%s\n" % outer_scale, start)
        save_text(name + ".dxf", text)

    # A circle of two half-circle bulges whose chord passes the largest
    # number; half as wide, its chord and radius do not (no plate: the
    # circle would hold it).
    for name, x in (("out_of_range_bulge", 1e308), ("out_of_range_bulge_finite", 5e307)):
        doc = new_doc()
        doc.modelspace().add_lwpolyline([(-x, 0, 1), (x, 0, 1)], format="xyb", close=True)
        save(name + ".dxf", doc)

    # An arc whose top passes the largest number though its centre and ends
    # do not; and a half circle of radius 1e13 closed by a line.
    doc = new_doc()
    plate(doc)
    doc.modelspace().add_arc((0, 1.5e308), 1e308, 0, 180)
    save("out_of_range_arc.dxf", doc)
    doc = new_doc()
    plate(doc)
    doc.modelspace().add_arc((0, 100), 1e13, 0, 180)
    doc.modelspace().add_line((-1e13, 100), (1e13, 100))
    save("out_of_range_arc_finite.dxf", doc)

    # A circle reaching past the largest number from its centre, and one of
    # half the radius.
    for name, radius in (("out_of_range_circle", 1e308), ("out_of_range_circle_finite", 5e307)):
        doc = new_doc()
        plate(doc)
        doc.modelspace().add_circle((1e308, 0), radius)
        save(name + ".dxf", doc)

    # A U of lines closed by a half-circle bulge, as a block: at scale 10 the
    # bulge's chord passes the largest number and the U stays open where the
    # arc was left out; at scale 1 it is a part.
    for name, scale in (("out_of_range_bulge_closing_an_outline", 10),
                        ("out_of_range_bulge_closing_an_outline_finite", 1)):
        doc = new_doc()
        u = doc.blocks.new("U")
        corners = [(-1e307, 1.5e307), (-1e307, 0), (1e307, 0), (1e307, 1.5e307)]
        for k in range(3):
            u.add_line(corners[k], corners[k + 1])
        u.add_lwpolyline([(1e307, 1.5e307, 1), (-1e307, 1.5e307, 0)], format="xyb")
        insert_at(doc.modelspace(), "U", (0, 0), 0, scale)
        save(name + ".dxf", doc)


# ---- Drawings as other systems write them -----------------------------------

UTF8_BYTE_ORDER_MARK = b"\xef\xbb\xbf"


def file_forms():
    """A drawing of blocks about base points and one left open by an entity
    out of range, each with Windows line ends, without the last line end,
    after a UTF-8 byte-order mark, and with both; the first also with its
    blocks and layer named in code page 1252."""
    for name in ("blocks_with_base_points_nested", "out_of_range_bulge_closing_an_outline"):
        with open(os.path.join(OUT, name + ".dxf"), "rb") as f:
            text = f.read()
        assert b"\r" not in text and text.endswith(b"\n")
        crlf = text.replace(b"\n", b"\r\n")
        forms = {
            "crlf": crlf,
            "no_last_line_end": text[:-1],
            "byte_order_mark": UTF8_BYTE_ORDER_MARK + text,
            "byte_order_mark_crlf_no_last_line_end": UTF8_BYTE_ORDER_MARK + crlf[:-2],
        }
        for form, data in forms.items():
            save_bytes("%s_%s.dxf" % (name, form), data)

    # Names are whole lines: the edits touch nothing else.
    with open(os.path.join(OUT, "blocks_with_base_points_nested.dxf"), encoding="cp1252", newline="") as f:
        text = f.read()
    for old, new in (("\nPLATE\n", "\nPLÄTTE\n"), ("\nHOLE\n", "\nLÖCH\n"), ("  8\n0\n", "  8\nTÜR\n")):
        assert old in text
        text = text.replace(old, new)
    save_text("blocks_with_base_points_nested_named_in_cp1252.dxf", text)

    # A mark before a first code other than 0: dxflib would read 0 there.
    with open(os.path.join(OUT, "faulty_base.dxf"), "rb") as f:
        save_bytes("byte_order_mark_before_a_comment.dxf",
                   UTF8_BYTE_ORDER_MARK + b"999\nwritten by hand\n" + f.read())


# ---- Malformed files --------------------------------------------------------

def tiny_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\x00\x00"))
            + chunk(b"IEND", b""))


def malformed():
    doc = new_doc()
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0.5), (4, 0, 0), (4, 3, 0), (0, 3, 0)], format="xyb", close=True)
    msp.add_open_spline([(0, 0), (2, 2), (4, 0), (6, 2)], degree=3)
    msp.add_leader([(0, 0), (1, 1), (2, 1)])
    base = dxf_text(doc)
    save_text("faulty_base.dxf", base)

    count = " 90\n4\n"
    bulge = " 42\n0.5\n"
    first_x = " 10\n"
    edits = {
        "bulge_before_vertex.dxf": lambda e: replace_once(e.replace(bulge, ""), first_x, bulge + first_x),
        "count_after_vertex.dxf": lambda e: replace_once(e.replace(count, ""), " 20\n", count + " 20\n"),
        "no_vertex_count.dxf": lambda e: e.replace(count, ""),
        "huge_vertex_count.dxf": lambda e: e.replace(count, " 90\n2147483647\n"),
        "letter_in_code.dxf": lambda e: replace_once(e, first_x, " 1O\n"),
        "long_layer_name.dxf": lambda e: e.replace("  8\n0\n", "  8\n" + "L" * 2000 + "\n"),
    }
    for name, change in edits.items():
        save_text(name, edit_entity(base, "LWPOLYLINE", change))
    # An LWPOLYLINE with no group of its own: dxflib would repeat the last one.
    start, end = entity_span(base, "LWPOLYLINE")
    save_text("bare_lwpolyline.dxf", base[:start] + base[end:])
    for entity, code in (("SPLINE", "72"), ("SPLINE", "73"), ("SPLINE", "74"), ("LEADER", "76")):
        save_text("huge_count_%s.dxf" % code,
                  edit_entity(base, entity, lambda e: set_value(e, code, "1000000000")))

    assert base.endswith("  0\nEOF\n")
    save_text("no_eof.dxf", base[:-len("  0\nEOF\n")])
    save_text("odd_line_count.dxf", base[:-len("EOF\n")])
    start, end = entity_span(base, "LWPOLYLINE")
    save_text("cut_inside_entity.dxf", base[:base.rindex(" 20\n", start, end)])
    save_bytes("nul_in_value.dxf",
               edit_entity(base, "LWPOLYLINE", lambda e: e.replace("  8\n0\n", "  8\n\0garbage\n"))
               .encode("cp1252"))
    save_bytes("png_renamed.dxf", tiny_png())
    save_text("empty.dxf", "")

    # Values of real-valued codes that hold nothing but blanks.
    blank_edits = {
        "empty_vertex_y.dxf": ("LWPOLYLINE", lambda e: replace_once(e, " 20\n0.0\n", " 20\n\n")),
        "blank_bulge.dxf": ("LWPOLYLINE", lambda e: replace_once(e, bulge, " 42\n  \t \n")),
        "form_feed_knot.dxf": ("SPLINE", lambda e: set_value(e, "40", "\f")),
    }
    for name, (entity, change) in blank_edits.items():
        text = edit_entity(base, entity, change)
        assert text != base
        save_text(name, text)


def real_values():
    # A square whose values the reader takes in several spellings, and one
    # real of extended data.
    doc = new_doc()
    doc.appids.new("ZARN")
    square = doc.modelspace().add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    square.set_xdata("ZARN", [(1000, "thickness"), (1040, 2.5)])
    base = dxf_text(doc)
    save_text("real_values_base.dxf", base)
    second_x = " 10\n4.0\n"
    assert "$EXTMIN\n 10\n1e+20\n" in base and "$EXTMAX\n 10\n-1e+20\n" in base
    third_y = " 20\n3.0\n"
    edits = {
        "blanks_around_a_value.dxf": lambda e: replace_once(e, second_x, " 10\n \t4.0 \t\n"),
        "x_beyond_a_double.dxf": lambda e: replace_once(e, second_x, " 10\n1e999\n"),
        "y_beyond_a_double_below.dxf": lambda e: replace_once(e, third_y, " 20\n-1e999\n"),
        "x_beyond_a_double_with_a_comma.dxf": lambda e: replace_once(e, second_x, " 10\n4,0e999\n"),
        "largest_power_of_ten_in_extended_data.dxf": lambda e: replace_once(e, "1040\n2.5\n", "1040\n1e308\n"),
        "whole_number_of_308_nines_in_extended_data.dxf":
            lambda e: replace_once(e, "1040\n2.5\n", "1040\n" + "9" * 308 + ".5\n"),
        "whole_number_of_309_digits_in_extended_data.dxf":
            lambda e: replace_once(e, "1040\n2.5\n", "1040\n-1" + "0" * 308 + "\n"),
        "whole_number_of_309_nines_in_extended_data.dxf":
            lambda e: replace_once(e, "1040\n2.5\n", "1040\n" + "9" * 309 + "\n"),
        "minus_zero.dxf": lambda e: e.replace(" 20\n0.0\n", " 20\n-0\n"),
        "subnormal_y.dxf": lambda e: e.replace(" 20\n0.0\n", " 20\n1.5e-320\n"),
        "x_inf.dxf": lambda e: replace_once(e, second_x, " 10\ninf\n"),
        "x_nan.dxf": lambda e: replace_once(e, second_x, " 10\nnan\n"),
        "x_letters.dxf": lambda e: replace_once(e, second_x, " 10\nabc\n"),
        "zero_without_a_point.dxf": lambda e: e.replace(" 20\n0.0\n", " 20\n0\n"),
        "decimal_comma.dxf": lambda e: replace_once(e, second_x, " 10\n4,5\n"),
        "empty_colour.dxf": lambda e: replace_once(e, "  8\n0\n", "  8\n0\n 62\n\n"),
        "empty_flags.dxf": lambda e: replace_once(e, " 70\n1\n", " 70\n\n"),
        "empty_xdata_real.dxf": lambda e: replace_once(e, "1040\n2.5\n", "1040\n\n"),
    }
    for name, change in edits.items():
        text = edit_entity(base, "LWPOLYLINE", change)
        assert text != base
        save_text(name, text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for write in (arc_angles, two_lwpolylines, spline_chains, inserts, scaled_inserts, too_many_inserted,
                  perforated_plate, duplicate_layer, nested_insert, nested_blocks, dimensioned_plates,
                  duplicate_blocks, layer_order,
                  square_lines_gap, bulged_squares, closed_polylines, holes, mixed_layers, circles_in_inches,
                  open_then_closed, ghost_layer, mutual_inside, repeated_pieces, left_out_entities,
                  mirrored_frames, mirrored_inserts, tilted_frames, block_base_points, array_inserts,
                  open_where_left_out,
                  out_of_range_entities, malformed, file_forms,
                  real_values):
        write()


main()
