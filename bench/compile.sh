#!/bin/sh
# The compile-time bench: writes descriptions of 100 to 5,000 options with the bench
# description generator (workload/gen_workload.c), generates each parser with the tool built
# from this checkout, compiles each generated source once with every compiler at -O2, and
# prints a Markdown table of wall time, peak memory and object size (also saved as
# compile.md in the output directory). The compilations run one after the other: the largest
# takes minutes and gigabytes. A parser of up to 1,000 options is compiled three times and
# the median taken; a larger one once.
#
#   bench/compile.sh [--sizes "N..."] [--compilers "CC..."] [--out DIR] [--tool PATH]
#
# --sizes      numbers of options ("100 500 1000 2000 5000")
# --compilers  C compilers to try, each skipped with a note when missing ("gcc clang")
# --out        build directory (build-bench); the files go to DIR/compile
# --tool       use this tool instead of building one

set -eu

SIZES="100 500 1000 2000 5000"
COMPILERS="gcc clang"
OUT=
TOOL=
while [ $# -gt 0 ]; do
  case $1 in
    --sizes) SIZES=$2; shift 2 ;;
    --compilers) COMPILERS=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --tool) TOOL=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/compile.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

# shellcheck source=common/setup.sh
. "$(dirname "$0")/common/setup.sh"
C=$B/compile
mkdir -p "$C"
[ -n "$TOOL" ] || build_tool
build_helpers
# shellcheck disable=SC2086
"$P/gen_workload" "$C" $SIZES

{
  echo "date=$(date -u +%Y-%m-%d)"
  echo "kernel=$(uname -srm)"
  echo "cpu=$(sed -n 's/^model name[^:]*: *//p' /proc/cpuinfo 2>/dev/null | head -1)"
  echo "cores=$JOBS"
  echo "load=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)"
  echo "sizes=$SIZES"
} >"$C/machine.txt"

: >"$C/compile.txt"
for n in $SIZES; do
  mkdir -p "$C/$n"
  "$TOOL" -i "$C/scale-$n.awd" --output-dir="$C/$n" || fail "the tool failed on scale-$n.awd"
done
used=
for cc in $COMPILERS; do
  if ! command -v "$cc" >/dev/null 2>&1; then
    note "skipping $cc: not found"
    continue
  fi
  used="$used $cc"
  echo "compiler=$cc $($cc --version 2>/dev/null | head -1)" >>"$C/machine.txt"
  for n in $SIZES; do
    note "compiling the $n-option parser with $cc -O2"
    obj=$C/$n/$cc.o
    runs=1
    [ "$n" -le 1000 ] && runs=3
    line=$("$P/timecmd" $runs "$cc" -O2 -c -o "$obj" "$C/$n/cmdline.c") || {
      "$cc" -O2 -c -o "$obj" "$C/$n/cmdline.c" >"$LOG/compile-$n-$cc.log" 2>&1
      fail "$cc failed on the $n-option parser, see $LOG/compile-$n-$cc.log"
    }
    # text, data and bss of the object (Berkeley format), when binutils' size is here
    sizes=$(size "$obj" 2>/dev/null | awk 'NR == 2 { print "text=" $1, "data=" $2, "bss=" $3 }') || sizes=
    echo "$n $cc $line $sizes bytes=$(wc -c <"$obj" | tr -d ' ')" >>"$C/compile.txt"
  done
done
[ -n "$used" ] || fail "none of the compilers $COMPILERS was found"
echo "load_end=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)" >>"$C/machine.txt"

awk -f "$BENCH/compile.awk" "$C/machine.txt" "$C/compile.txt" "$BENCH/reference/objects-before.txt" |
  tee "$C/compile.md"
note "table also in $C/compile.md"
