#!/usr/bin/python3
"""Reads a DXF file the program wrote with ezdxf, an independent reader, and
prints what it found: audit errors, header units, then one line per model
space entity, texts and layer names with their \\U+XXXX characters decoded
by ezdxf. Exit 77 when ezdxf is missing (the caller skips), 3 when the audit
finds errors, 1 (with a traceback) when the file cannot be read."""

import collections
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(77)

sys.stdout.reconfigure(encoding="utf-8")
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for error in auditor.errors:
    print("audit error:", error.code, error.message)
print("version:", doc.dxfversion, "units:", doc.header.get("$INSUNITS"))
msp = doc.modelspace()
counts = collections.Counter(e.dxftype() for e in msp)
print("entities:", " ".join("%s=%d" % (k, v) for k, v in sorted(counts.items())))


def name(text):
    return ezdxf.decode_dxf_unicode(text)


def num(v):
    text = "%.6f" % v
    return "0.000000" if text == "-0.000000" else text


for e in msp:
    kind = e.dxftype()
    if kind == "LWPOLYLINE":
        points = " ".join("(%s,%s,%s)" % (num(x), num(y), num(b)) for x, y, _, _, b in e.get_points())
        print("lwpolyline: layer=%s colour=%d closed=%d %s" % (name(e.dxf.layer), e.dxf.color, e.closed, points))
    elif kind == "CIRCLE":
        c = e.dxf.center
        print("circle: layer=%s colour=%d (%s,%s) r=%s" % (name(e.dxf.layer), e.dxf.color, num(c.x), num(c.y),
                                                           num(e.dxf.radius)))
    elif kind == "TEXT":
        p = e.dxf.insert
        print("text: layer=%s (%s,%s) h=%s [%s]" % (name(e.dxf.layer), num(p.x), num(p.y), num(e.dxf.height),
                                                     name(e.dxf.text)))
    else:
        print("other:", kind)
sys.exit(3 if auditor.has_errors else 0)
