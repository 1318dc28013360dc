#!/usr/bin/env python3
"""Writes geometry/code_point_table.cpp, the runs of code_point_kind, from
the Unicode Character Database's UnicodeData.txt (Debian's unicode-data
package installs it in /usr/share/unicode).

    python3 geometry/code_point_table.py [UnicodeData.txt] > geometry/code_point_table.cpp

Kinds, as the readers of numbers need them:
  number: a digit of any script or another number character (general
          categories Nd, Nl, No: superscripts, subscripts, vulgar fractions,
          circled and Roman numerals), and the fraction slash U+2044;
  letter: a letter that can start a word such as a unit (Lu, Ll, Lt, Lo),
          less the ordinal indicators U+00AA and U+00BA, which stand in
          texts as marks (a degree, "n.o");
  other:  everything else, the modifier letters (Lm: U+02B9 to U+02BC, the
          primes and apostrophes among them) included.

The table holds the kinds twice: as runs of code points over all planes,
and for the basic plane, where a look-up must be quick, two bits a code
point in shared blocks of 256.
"""

import re
import sys

NUMBER_EXTRA = {0x2044}
LETTER_CATEGORIES = {"Lu", "Ll", "Lt", "Lo"}
NOT_LETTERS = {0x00AA, 0x00BA}
KIND_NAMES = {0: "other", 1: "letter", 2: "number"}
RUNS_PER_LINE = 5
BYTES_PER_LINE = 16


def read_categories(path):
    categories = {}
    range_start = None
    with open(path, encoding="utf-8") as data:
        for line in data:
            fields = line.split(";")
            code = int(fields[0], 16)
            name, category = fields[1], fields[2]
            if name.endswith(", First>"):
                range_start = code
                continue
            if name.endswith(", Last>"):
                for c in range(range_start, code + 1):
                    categories[c] = category
                range_start = None
                continue
            categories[code] = category
    return categories


def kind_of(code, categories):
    category = categories.get(code, "Cn")
    if category[0] == "N" or code in NUMBER_EXTRA:
        return 2
    if category in LETTER_CATEGORIES and code not in NOT_LETTERS:
        return 1
    return 0


def version_of(path):
    readme = path.rsplit("/", 1)[0] + "/ReadMe.txt"
    try:
        with open(readme, encoding="utf-8") as text:
            for line in text:
                found = re.search(r"Version (\d+\.\d+\.\d+) of the Unicode Standard", line)
                if found:
                    return "Unicode " + found.group(1)
    except OSError:
        pass
    return "Unicode version not known"


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/UnicodeData.txt"
    categories = read_categories(path)
    runs = []
    previous = None
    for code in range(0x110000):
        kind = kind_of(code, categories)
        if kind != previous:
            runs.append((code, kind))
            previous = kind
    out = sys.stdout
    out.write("// Written by geometry/code_point_table.py from UnicodeData.txt; do not edit.\n")
    out.write("// " + version_of(path) + ".\n")
    out.write('#include "geometry/code_point_table.h"\n\n')
    out.write("namespace\n{\n\n")
    for kind in sorted(KIND_NAMES):
        out.write("constexpr uint32_t %s = uint32_t(t_code_point_kind::%s);\n" % (KIND_NAMES[kind], KIND_NAMES[kind]))
    out.write("\n} // namespace\n\n")
    out.write("// clang-format off\n")
    out.write("const t_code_point_run k_code_point_runs[] = {\n")
    for at in range(0, len(runs), RUNS_PER_LINE):
        line = ", ".join("{0x%06X, %s}" % (code, KIND_NAMES[kind]) for code, kind in runs[at:at + RUNS_PER_LINE])
        out.write("    " + line + ",\n")
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("const size_t k_code_point_run_count = sizeof k_code_point_runs / sizeof k_code_point_runs[0];\n")
    write_bmp_blocks(out, categories)


def write_bmp_blocks(out, categories):
    """The same kinds for the basic plane, two bits a code point, in blocks of
    256 code points, each distinct block written once."""
    blocks = []
    block_of = []
    for first in range(0, 0x10000, 256):
        packed = []
        for at in range(first, first + 256, 4):
            byte = 0
            for k in range(4):
                byte |= kind_of(at + k, categories) << (2 * k)
            packed.append(byte)
        packed = tuple(packed)
        if packed not in blocks:
            blocks.append(packed)
        block_of.append(blocks.index(packed))
    out.write("\n// clang-format off\n")
    out.write("const uint8_t k_bmp_block_of[256] = {\n")
    for at in range(0, 256, BYTES_PER_LINE):
        out.write("    " + ", ".join("%d" % b for b in block_of[at:at + BYTES_PER_LINE]) + ",\n")
    out.write("};\n\n")
    out.write("const uint8_t k_bmp_kinds[][64] = {\n")
    for block in blocks:
        out.write("    {\n")
        for at in range(0, 64, BYTES_PER_LINE):
            out.write("        " + ", ".join("0x%02X" % b for b in block[at:at + BYTES_PER_LINE]) + ",\n")
        out.write("    },\n")
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("const size_t k_bmp_block_count = sizeof k_bmp_kinds / sizeof k_bmp_kinds[0];\n")


if __name__ == "__main__":
    main()
