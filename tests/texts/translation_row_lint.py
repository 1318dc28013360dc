#!/usr/bin/env python3
"""Checks every row of every language's translation table.

Each row's text must be valid UTF-8 without a byte-order mark, in Unicode
normalisation form C, free of tabs, line breaks, other control characters and
printf conversions, not empty, a single NUL-terminated text, within its
buffer, and each buffer may have one row per language.

  translation_row_lint.py --dump PROGRAM   lints the rows PROGRAM prints
  translation_row_lint.py --self-test FILE checks that every row of FILE gets
                                           exactly the findings its last column
                                           names ("-" for none)

A row is one line: language, buffer, form, capacity, size (NUL included) and
the row's bytes in hexadecimal, separated by tabs.
"""

import re
import subprocess
import sys
import unicodedata

# A printf conversion: %, flags, width, precision, length and conversion.
CONVERSION = re.compile(r"%[-+ #0']*(\*|\d+)?(\.(\*|\d*))?(hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspnm%]")


def findings_of(row, seen):
    """The finding codes of one parsed row; `seen` holds (language, buffer)."""
    language, buffer, _form, capacity, size, data = row
    found = set()
    if (language, buffer) in seen:
        found.add("twice")
    seen.add((language, buffer))
    if size != len(data):
        found.add("size")
    if size > capacity:
        found.add("too-long")
    if not data or data[-1] != 0:
        found.add("unterminated")
    body = data[:-1] if data and data[-1] == 0 else data
    if 0 in body:
        found.add("inner-nul")
        body = body[: body.index(0)]
    if not body:
        found.add("empty")
    try:
        text = body.decode("utf-8", errors="strict")
    except UnicodeDecodeError:
        found.add("not-utf8")
        return found
    if "\ufeff" in text:
        found.add("bom")
    if not unicodedata.is_normalized("NFC", text):
        found.add("not-nfc")
    if "\t" in text:
        found.add("tab")
    if "\r" in text or "\n" in text:
        found.add("line-break")
    if any(unicodedata.category(c) == "Cc" and c not in "\t\r\n" for c in text):
        found.add("control")
    if CONVERSION.search(text):
        found.add("conversion")
    return found


def parse(line):
    fields = line.rstrip("\n").split("\t")
    if len(fields) < 6:
        raise ValueError("expected six tab-separated fields: " + line)
    language, buffer, form, capacity, size, data = fields[:6]
    return (language, buffer, form, int(capacity), int(size), bytes.fromhex(data)), fields[6:]


def lint_dump(program):
    result = subprocess.run([program], stdout=subprocess.PIPE, check=False)
    if result.returncode != 0:
        print(f"{program} failed with {result.returncode}")
        return 1
    seen = set()
    rows = 0
    faults = 0
    for line in result.stdout.decode("ascii").splitlines():
        row, _ = parse(line)
        rows += 1
        for code in sorted(findings_of(row, seen)):
            faults += 1
            print(f"{row[0]} {row[1]}: {code}: {row[5]!r}")
    if rows == 0:
        print("no rows to check")
        return 1
    print(f"{rows} rows, {faults} faults")
    return 1 if faults else 0


def self_test(path):
    seen = set()
    mismatches = 0
    with open(path, encoding="utf-8") as rows:
        for line in rows:
            if not line.strip() or line.startswith("#"):
                continue
            row, rest = parse(line)
            expected = set() if not rest or rest[0] == "-" else set(rest[0].split(","))
            found = findings_of(row, seen)
            if found != expected:
                mismatches += 1
                print(f"{row[0]} {row[1]}: expected {sorted(expected)}, found {sorted(found)}")
    print("every fault found" if mismatches == 0 else f"{mismatches} rows judged wrongly")
    return 1 if mismatches else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--dump":
        return lint_dump(argv[2])
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
