#!/usr/bin/env bash
# Compares two tables of bench/run.sh (before and after a change, best run in
# one window on the same machine):
#
#   bench/diff_tables.sh BEFORE.md AFTER.md
#
# Every row (instance and settings) must be in both tables with the same
# figure, layout digest and validity; each difference is listed. Then, per
# engine, the CPU time before over the CPU time after, summed over the rows
# that ran at least 0.05 s both times (a ratio above 1: faster after), and the
# same per row. Exit status 0 when every result is the same, 1 when any
# differs or a row is missing, 2 on bad arguments.
set -euo pipefail
if [ $# -ne 2 ] || [ ! -f "$1" ] || [ ! -f "$2" ]; then
  echo "usage: bench/diff_tables.sh BEFORE.md AFTER.md" >&2
  exit 2
fi
LC_ALL=C awk -F'|' '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function engine(settings) {
  if (settings ~ /^nesting/) return "nesting"
  if (settings ~ /^bar/) return "bar"
  if (settings ~ /^edge to edge/) return "edge to edge"
  if (settings ~ /^follow contour/) return "follow contour"
  if (settings ~ /^multi-stage/) return "multi-stage"
  return "other"
}
FNR == 1 { file++ }
/^\| / && $2 !~ /^ *instance *$/ && $2 !~ /^-+$/ {
  key = trim($2) " | " trim($3)
  result = trim($4) " | " trim($9) " | " trim($10)
  if (file == 1) { before[key] = result; cpu_before[key] = trim($7); order[++n] = key }
  else { after[key] = result; cpu_after[key] = trim($7); if (!(key in before)) extra[key] = 1 }
}
END {
  bad = 0
  for (i = 1; i <= n; i++) {
    key = order[i]
    if (!(key in after)) { print "missing after: " key; bad = 1; continue }
    if (before[key] != after[key]) {
      print "changed: " key
      print "   before: " before[key]
      print "   after:  " after[key]
      bad = 1
    } else same++
  }
  for (key in extra) { print "missing before: " key; bad = 1 }
  printf "%d rows with the same figure, layout and validity, %d differ or are missing\n\n", same, (n - same)
  print "| engine | rows | CPU s before | CPU s after | before / after |"
  print "|---|---:|---:|---:|---:|"
  for (i = 1; i <= n; i++) {
    key = order[i]
    if (!(key in after)) continue
    b = cpu_before[key] + 0; a = cpu_after[key] + 0
    if (b < 0.05 || a < 0.05) continue
    e = engine(substr(key, index(key, " | ") + 3))
    rows[e]++; sb[e] += b; sa[e] += a
  }
  for (e in rows) printf "| %s | %d | %.2f | %.2f | %.2f |\n", e, rows[e], sb[e], sa[e], sb[e] / sa[e]
  print ""
  print "| instance | settings | CPU s before | CPU s after | before / after |"
  print "|---|---|---:|---:|---:|"
  for (i = 1; i <= n; i++) {
    key = order[i]
    if (!(key in after)) continue
    b = cpu_before[key] + 0; a = cpu_after[key] + 0
    split(key, part, / \| /)
    printf "| %s | %s | %.2f | %.2f | %s |\n", part[1], part[2], b, a, (a > 0 ? sprintf("%.2f", b / a) : "-")
  }
  exit bad
}' "$1" "$2"
