#!/usr/bin/env bash
# Prints a generated plain-text document to PDF three ways and compares the cost: our program
# (bench/text-to-pdf from an optimised build in build-release/), LibreOffice and AbiWord. Each is
# run once to warm up, then three times; the table shows the medians and our ratios.
#
#   bench/compare-pdf.sh [PARAGRAPHS]     (default 500: about 250,000 words)
set -euo pipefail
cd "$(dirname "$0")/.."
paragraphs="${1:-500}"
work="$(mktemp -d /tmp/qmcompare-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The other two word processors, from Debian, when they are missing.
missing=()
command -v soffice >/dev/null || missing+=(libreoffice-writer-nogui)
command -v abiword >/dev/null || missing+=(abiword)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Our figures come from an optimised build of its own.
if [ ! -x build-release/text-to-pdf ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-release --parallel "$(nproc)" --target text-to-pdf spoolhost

python3 bench/gen-text.py "$paragraphs" > "$work/doc.txt"
echo "document: $paragraphs paragraphs, $(wc -w < "$work/doc.txt") words, $(wc -c < "$work/doc.txt") bytes"

# Runs a command and prints "wall cpu peakMiB" for it and every process it waited for.
measure() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
t = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
wall = time.monotonic() - t
r = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{wall:.3f} {r.ru_utime + r.ru_stime:.3f} {r.ru_maxrss / 1024:.1f}")
PY
}

pdf_pages() {
  python3 - "$1" <<'PY'
import re, sys
d = open(sys.argv[1], 'rb').read()
print(len(re.findall(rb'/Type\s*/Page(?!s)', d)))
PY
}

# Medians of three runs after a warm-up: "pages wall cpu peak".
run_ours() {
  local out line
  build-release/text-to-pdf "$work/doc.txt" "$work/ours.pdf" > /dev/null
  for i in 1 2 3; do
    line="$(build-release/text-to-pdf "$work/doc.txt" "$work/ours.pdf" | grep '^RESULT')"
    echo "$line" | sed -E 's/RESULT pages=([0-9]+) wall=([0-9.]+) cpu=([0-9.]+) peak=([0-9.]+)/\1 \2 \3 \4/'
  done | median
}
run_other() {
  local name="$1"; shift
  mkdir -p "$work/$name"
  "$@" > /dev/null 2>&1 || true
  for i in 1 2 3; do
    rm -f "$work/$name/doc.pdf"
    local m
    m="$(measure "$@")"
    echo "$(pdf_pages "$work/$name/doc.pdf") $m"
  done | median
}
median() {
  python3 -c '
import sys, statistics
rows = [list(map(float, l.split())) for l in sys.stdin if l.strip()]
cols = list(zip(*rows))
print(" ".join(f"{statistics.median(c):g}" for c in cols))'
}

ours="$(run_ours)"
lo="$(run_other lo soffice --headless --convert-to pdf --outdir "$work/lo" "$work/doc.txt")"
abi="$(run_other abi abiword --to=pdf -o "$work/abi/doc.pdf" "$work/doc.txt")"

python3 - "$ours" "$lo" "$abi" "$(nproc)" <<'PY'
import sys
names = ["Quillmark", "LibreOffice", "AbiWord"]
rows = [list(map(float, a.split())) for a in sys.argv[1:4]]
print(f"{'':12} {'pages':>6} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9}   (medians of 3, {sys.argv[4]} cores)")
for n, r in zip(names, rows):
    print(f"{n:12} {int(r[0]):6d} {r[1]:8.2f} {r[2]:8.2f} {r[3]:9.1f}")
for n, r in zip(names[1:], rows[1:]):
    q = rows[0]
    print(f"ours / {n:11} wall {q[1] / r[1]:.2f}x  cpu {q[2] / r[2]:.2f}x  peak {q[3] / r[3]:.2f}x")
PY
