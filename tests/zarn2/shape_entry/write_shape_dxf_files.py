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
