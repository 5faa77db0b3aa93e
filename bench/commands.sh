#!/bin/sh
# How generation and compilation grow with the number of commands: writes descriptions of a
# program with one global option and N commands of five options each (and, to compare, N
# commands of 5,000/N options, the same 5,000 options in all), generates each parser with
# the tool built from this checkout, compiles each source once with every compiler at -O0,
# and prints a Markdown table of the tool's time and peak memory, the source's size and the
# compilers' time and peak memory (also saved as commands.md in the output directory).
#
#   bench/commands.sh [--counts "N..."] [--compilers "CC..."] [--out DIR] [--tool PATH]
#
# --counts     numbers of commands ("10 100 1000")
# --compilers  C compilers to try, each skipped with a note when missing ("gcc clang")
# --out        build directory (build-bench); the files go to DIR/commands
# --tool       use this tool instead of building one

set -eu

COUNTS="10 100 1000"
COMPILERS="gcc clang"
OUT=
TOOL=
while [ $# -gt 0 ]; do
  case $1 in
    --counts) COUNTS=$2; shift 2 ;;
    --compilers) COMPILERS=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --tool) TOOL=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/commands.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

# shellcheck source=common/setup.sh
. "$(dirname "$0")/common/setup.sh"
D=$B/commands
mkdir -p "$D"
[ -n "$TOOL" ] || build_tool

# describe FILE COMMANDS OPTIONS: a program of that many commands with that many options each
describe() {
  awk -v commands="$2" -v options="$3" 'BEGIN {
    print "package \"p\"\nversion \"1\"\noption \"root\" r \"the root\" string optional"
    for (c = 0; c < commands; ++c) {
      printf "defcommand \"c%d\" commanddesc=\"command %d\" typestr=\"FILE\"\n", c, c
      for (o = 0; o < options; ++o)
        printf "option \"o%d\" - \"option %d\" %s optional\n", o, o, (o % 3 == 0 ? "int" : o % 3 == 1 ? "string" : "flag off")
    }
  }' | sed 's/ flag off optional/ flag off/' >"$1"
}

# measure LABEL COMMAND...: "seconds kilobytes" of one run
measure() {
  /usr/bin/time -f "%e %M" -o "$D/time.txt" "$@" >/dev/null 2>"$D/err.txt" || {
    cat "$D/err.txt" >&2
    echo "bench/commands.sh: failed: $*" >&2
    exit 1
  }
  cat "$D/time.txt"
}

{
  printf '| commands × options | tool s | tool KB | source bytes |'
  for cc in $COMPILERS; do printf ' %s -O0 s | %s KB |' "$cc" "$cc"; done
  printf '\n|---|---:|---:|---:|'
  for cc in $COMPILERS; do printf -- '---:|---:|'; done
  printf '\n'
  for n in $COUNTS; do
    shapes="$n:5"
    [ $((5000 / n)) = 5 ] || shapes="$shapes $n:$((5000 / n))"
    for shape in $shapes; do
      set -- ${shape%:*} ${shape#*:}
      name="c$1x$2"
      describe "$D/$name.awd" "$1" "$2"
      t=$(measure "$TOOL" -i "$D/$name.awd" -F "$name" --output-dir="$D")
      printf '| %s × %s | %s | %s | %s |' "$1" "$2" "${t% *}" "${t#* }" "$(wc -c <"$D/$name.c" | tr -d ' ')"
      for cc in $COMPILERS; do
        if command -v "$cc" >/dev/null 2>&1; then
          t=$(measure "$cc" -O0 -c "$D/$name.c" -o "$D/$name.o")
          printf ' %s | %s |' "${t% *}" "${t#* }"
        else
          printf ' - | - |'
        fi
      done
      printf '\n'
    done
  done
} | tee "$D/commands.md"
