#!/bin/sh
# Runs every benchmark described in bench/README.md and prints the tables (Markdown) on
# standard output; progress goes to standard error. Everything is built under build-bench/
# (or --out DIR) from this checkout: the tool, the workload, the generated parser and the
# bench programs. Libraries that cannot be found are skipped with a note.
#
#   bench/run.sh [--runs N] [--budget SECONDS] [--pairs N] [--series N] [--cpu N|none]
#                [--quick] [--no-callgrind] [--out DIR]
#
# --runs      rounds over all programs; every figure is the median of the rounds (5)
# --budget    time one measurement lasts at least, in seconds (0.25)
# --pairs     interleaved pairs per series for each ratio of the targets (11)
# --series    series of pairs; each ratio is reported as the range of their medians (2)
# --cpu       the core every measurement is pinned to with taskset (the last one), or none
# --quick     compile only the parsers of up to 1,000 options (bench/compile.sh), not the
#             2,000- and 5,000-option ones (minutes of each compiler)
# --no-callgrind  leave out the instruction counts (valgrind)

# CC, CXX and CFLAGS_BENCH may hold several words, so they stay unquoted.
# shellcheck disable=SC2086
set -eu

RUNS=5
BUDGET=0.25
PAIRS=11
SERIES=2
CPU=
QUICK=0
CALLGRIND=1
OUT=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) RUNS=$2; shift 2 ;;
    --budget) BUDGET=$2; shift 2 ;;
    --pairs) PAIRS=$2; shift 2 ;;
    --series) SERIES=$2; shift 2 ;;
    --cpu) CPU=$2; shift 2 ;;
    --quick) QUICK=1; shift ;;
    --no-callgrind) CALLGRIND=0; shift ;;
    --out) OUT=$2; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench/run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done

LOAD_START=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || true)
# shellcheck source=common/setup.sh
. "$(dirname "$0")/common/setup.sh"
W=$B/work
mkdir -p "$W" "$B/gen" "$B/out"
CXX=${CXX:-c++}
PYTHON=${PYTHON:-python3}
export BENCH_BUDGET="$BUDGET"
SKIPPED=

# Every measurement runs on one core, so that a program is not moved between cores (and
# caches) while it runs: the last core unless --cpu says otherwise.
PIN=
if [ "$CPU" != none ]; then
  if command -v taskset >/dev/null 2>&1; then
    [ -n "$CPU" ] || CPU=$(($(nproc 2>/dev/null || echo 1) - 1))
    PIN="taskset -c $CPU"
  else
    note "no taskset: the measurements are not pinned to a core"
    CPU=none
  fi
fi

# --- the tool --------------------------------------------------------------------------
build_tool

# --- workload and programs -------------------------------------------------------------
note "writing the workload"
build_helpers
"$P/gen_workload" "$W"
SWEEP="long-2500 long-5000 long-10000 long long-40000 long-80000 long-160000"
SCALES="100 500 1000 2000 5000"
cp "$BENCH/workload/typical.args" "$W/typical.args"
"$TOOL" -i "$BENCH/workload/workload.awd" --conf-parser --output-dir="$B/gen" ||
  fail "the tool failed on workload.awd"
# The same options under a command, after a global one.
awk '!done && /^(section|option) / {
       print "option \"root\" - \"a global option\" string optional"
       print "defcommand \"run\" commanddesc=\"the options of the workload\""
       done = 1
     } { print }' "$BENCH/workload/workload.awd" >"$W/commands.awd"
mkdir -p "$B/gen-commands"
"$TOOL" -i "$W/commands.awd" --conf-parser --output-dir="$B/gen-commands" || fail "the tool failed on commands.awd"

CFLAGS_BENCH="-O2 -I$BENCH/common"
note "compiling the bench programs (log: $LOG/compile.log)"
: >"$LOG/compile.log"
$CC $CFLAGS_BENCH -I"$B/gen" -o "$P/generated" "$BENCH/programs/generated.c" "$B/gen/cmdline.c" \
  >>"$LOG/compile.log" 2>&1 || fail "cannot compile the generated parser, see $LOG/compile.log"
$CC $CFLAGS_BENCH -DBENCH_COMMAND -I"$B/gen-commands" -o "$P/commands" "$BENCH/programs/generated.c" \
  "$B/gen-commands/cmdline.c" >>"$LOG/compile.log" 2>&1 ||
  fail "cannot compile the generated parser of commands.awd, see $LOG/compile.log"
$CC $CFLAGS_BENCH -o "$P/limit" "$BENCH/programs/limit.c" >>"$LOG/compile.log" 2>&1 ||
  fail "cannot compile limit.c, see $LOG/compile.log"
$CC $CFLAGS_BENCH -DBENCH_COMMAND -o "$P/limit_commands" "$BENCH/programs/limit.c" >>"$LOG/compile.log" 2>&1 ||
  fail "cannot compile limit.c with BENCH_COMMAND, see $LOG/compile.log"
$CC $CFLAGS_BENCH -o "$P/limit_config" "$BENCH/programs/limit_config.c" >>"$LOG/compile.log" 2>&1 ||
  fail "cannot compile limit_config.c, see $LOG/compile.log"

# Each library is tried in the background (CLI11 alone takes several seconds).
peer_build() { # name source extra-flags...
  name=$1 src=$2
  shift 2
  if $CXX -std=c++17 $CFLAGS_BENCH -o "$P/$name" "$BENCH/programs/$src" "$@" \
      >"$LOG/compile-$name.log" 2>&1; then
    echo ok >"$P/$name.status"
  else
    echo missing >"$P/$name.status"
  fi
}
peer_build cli11 cli11.cc &
peer_build cxxopts cxxopts.cc &
peer_build boost_po boost_po.cc -lboost_program_options &
wait

PEERS=
for peer in cli11:libcli11-dev cxxopts:libcxxopts-dev boost_po:libboost-program-options-dev; do
  name=${peer%%:*} package=${peer#*:}
  if [ "$(cat "$P/$name.status")" = ok ]; then
    PEERS="$PEERS $name"
  else
    note "skipping $name: it does not build here (on Debian: apt-get install $package; see $LOG/compile-$name.log)"
    SKIPPED="$SKIPPED $name"
  fi
done
if command -v "$PYTHON" >/dev/null 2>&1 && "$PYTHON" -c 'import argparse' >/dev/null 2>&1; then
  PEERS="$PEERS argparse"
else
  note "skipping argparse: no $PYTHON here"
  SKIPPED="$SKIPPED argparse"
fi

# run SET PROGRAM ROUND: one measurement, one line in results.txt
run() {
  set_=$1 prog=$2 round=$3
  case $set_ in
    typical) file=$W/typical.args; setup=1 ;;
    config*) file=$W/$set_.conf; setup=0 ;;
    *) file=$W/$set_.args; setup=0 ;;
  esac
  case $set_ in config*) mode=config ;; *) mode=argv ;; esac
  case $prog in
    argparse) cmd="$PYTHON $BENCH/programs/argparse_bench.py" ;;
    *) cmd=$P/$prog ;;
  esac
  line=$(BENCH_SETUP=$setup $PIN $cmd $mode "$file" 2>"$LOG/run-$set_-$prog.err") ||
    fail "$prog failed on $set_, see $LOG/run-$set_-$prog.err"
  units=$(wc -l <"$file" | tr -d ' ')
  echo "$set_ $prog $round $units $line" >>"$B/results.txt"
}

# pair SERIES N SET A B: one interleaved pair, the two programs one right after the other
# on the same input and core (in turn A first, then B first), one line in pairs.txt
pair_ns() { # program mode file set
  line=$(BENCH_SETUP=0 $PIN "$P/$1" "$2" "$3" 2>"$LOG/pair-$4-$1.err") ||
    fail "$1 failed on $4, see $LOG/pair-$4-$1.err"
  echo "$line" | sed -n 's/.*ns_per_parse=\([0-9.]*\).*/\1/p'
}
pair() {
  series=$1 n=$2 set_=$3 a=$4 b=$5
  case $set_ in
    typical) file=$W/typical.args mode=argv ;;
    config) file=$W/config.conf mode=config ;;
    *) file=$W/$set_.args mode=argv ;;
  esac
  if [ $((n % 2)) = 1 ]; then
    ns_a=$(pair_ns "$a" $mode "$file" "$set_")
    ns_b=$(pair_ns "$b" $mode "$file" "$set_")
  else
    ns_b=$(pair_ns "$b" $mode "$file" "$set_")
    ns_a=$(pair_ns "$a" $mode "$file" "$set_")
  fi
  [ -n "$ns_a" ] && [ -n "$ns_b" ] || fail "no time from $a or $b on $set_, see $LOG/pair-$set_-*.err"
  echo "$series $n $set_ $a $b $ns_a $ns_b" >>"$B/pairs.txt"
}

: >"$B/results.txt"
r=1
while [ "$r" -le "$RUNS" ]; do
  note "round $r of $RUNS"
  for prog in generated commands limit limit_commands $PEERS; do
    run typical "$prog" "$r"
    run long "$prog" "$r"
  done
  run config generated "$r"
  run config limit_config "$r"
  for set_ in $SWEEP; do
    [ "$set_" = long ] && continue
    run "$set_" generated "$r"
    run "$set_" limit "$r"
  done
  for set_ in config-12500 config-800000; do
    run "$set_" generated "$r"
    run "$set_" limit_config "$r"
  done
  r=$((r + 1))
done

# --- interleaved pairs -------------------------------------------------------------------
# The ratios of the targets, each from pairs of runs one right after the other, so that the
# load of a shared machine weighs on both programs of a pair alike; each series of pairs
# gives a median, and the tables report the range of the medians and of single pairs.
: >"$B/pairs.txt"
s=1
while [ "$s" -le "$SERIES" ]; do
  note "interleaved pairs, series $s of $SERIES ($(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null))"
  echo "load $s $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)" >>"$B/pairs.txt"
  n=1
  while [ "$n" -le "$PAIRS" ]; do
    pair "$s" "$n" typical generated limit
    pair "$s" "$n" long generated limit
    pair "$s" "$n" config generated limit_config
    pair "$s" "$n" typical commands limit_commands
    pair "$s" "$n" long commands limit_commands
    for peer in $PEERS; do
      case $peer in cli11|cxxopts) ;; *) continue ;; esac
      pair "$s" "$n" typical "$peer" generated
      pair "$s" "$n" long "$peer" generated
    done
    n=$((n + 1))
  done
  s=$((s + 1))
done

# --- generation ------------------------------------------------------------------------
note "timing the generation"
printf 'int main(void) { return 0; }\n' >"$P/trivial.c"
$CC -O2 -o "$P/trivial" "$P/trivial.c"
: >"$B/generation.txt"
r=1
while [ "$r" -le "$RUNS" ]; do
  echo "trivial $r $("$P/timecmd" 101 "$P/trivial")" >>"$B/generation.txt"
  echo "awd-20 $r $("$P/timecmd" 101 "$TOOL" -i "$BENCH/workload/workload.awd" --output-dir="$B/out")" \
    >>"$B/generation.txt"
  for n in $SCALES; do
    mkdir -p "$B/out/$n"
    echo "awd-$n $r $("$P/timecmd" 11 "$TOOL" -i "$W/scale-$n.awd" --output-dir="$B/out/$n")" \
      >>"$B/generation.txt"
  done
  r=$((r + 1))
done

# --- instruction counts ----------------------------------------------------------------
: >"$B/instructions.txt"
if [ "$CALLGRIND" = 1 ] && command -v valgrind >/dev/null 2>&1; then
  note "counting instructions with callgrind"
  # per parse: (count with R rounds - count with 0 rounds) / R; only the figure that reuses
  # a parser object (BENCH_SETUP=0)
  count() { # rounds program mode file
    BENCH_SETUP=0 BENCH_ROUNDS=$1 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$P/$2" "$3" "$4" \
      2>&1 >/dev/null | sed -n 's/.*refs: *//p' | tr -d ','
  }
  # set:rounds; enough rounds for about 100,000 arguments or 200,000 lines, at least 2
  items="typical:2000 long-2500:40 long-5000:20 long-10000:10 long:5 long-40000:3 long-80000:2 long-160000:2"
  for item in $items config-12500:16 config:2 config-800000:2; do
    set_=${item%%:*} rounds=${item#*:}
    case $set_ in
      config*) mode=config file=$W/$set_.conf progs="generated limit_config" ;;
      typical) mode=argv file=$W/typical.args progs="generated commands limit limit_commands $PEERS" ;;
      long) mode=argv file=$W/long.args progs="generated commands limit limit_commands $PEERS" ;;
      *) mode=argv file=$W/$set_.args progs="generated limit" ;;
    esac
    for prog in $progs; do
      r=$rounds
      case $prog:$set_ in
        argparse:*) continue ;;       # an interpreter's count says little about argparse
        boost_po:long) continue ;;    # a second a parse natively, a minute under callgrind
        cli11:typical|cxxopts:typical|boost_po:typical) r=200 ;;
        cli11:long|cxxopts:long) r=2 ;;
      esac
      base=$(count 0 "$prog" "$mode" "$file")
      full=$(count "$r" "$prog" "$mode" "$file")
      echo "$set_ $prog $(( (full - base) / r )) $(wc -l <"$file" | tr -d ' ')" >>"$B/instructions.txt"
    done
  done
elif [ "$CALLGRIND" = 1 ]; then
  note "no valgrind: instruction counts left out"
fi

# --- compilation -----------------------------------------------------------------------
if [ "$QUICK" = 1 ]; then compile_sizes="100 500 1000"; else compile_sizes=$SCALES; fi
sh "$BENCH/compile.sh" --tool "$TOOL" --out "$B" --sizes "$compile_sizes" >/dev/null ||
  fail "the compile-time bench failed"

# --- the tables ------------------------------------------------------------------------
{
  echo "date=$(date -u +%Y-%m-%d)"
  echo "load_start=$LOAD_START"
  echo "load_end=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)"
  echo "kernel=$(uname -srm)"
  echo "cpu=$(sed -n 's/^model name[^:]*: *//p' /proc/cpuinfo 2>/dev/null | head -1)"
  echo "cores=$JOBS"
  echo "cc=$($CC --version 2>/dev/null | head -1)"
  echo "libc=$(ldd --version 2>/dev/null | head -1)"
  echo "python=$($PYTHON --version 2>&1 | head -1)"
  for pkg in libcli11-dev libcxxopts-dev libboost-program-options-dev; do
    echo "pkg=$pkg $(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null || echo '-')"
  done
  echo "runs=$RUNS"
  echo "budget=$BUDGET"
  echo "pairs=$PAIRS"
  echo "series=$SERIES"
  echo "pinned=$CPU"
  echo "skipped=$SKIPPED"
} >"$B/machine.txt"

{
  awk -f "$BENCH/tables.awk" "$B/machine.txt" "$B/results.txt" "$B/generation.txt" "$B/instructions.txt" \
    "$B/pairs.txt"
  cat "$B/compile/compile.md"
} | tee "$B/results.md"
note "tables also in $B/results.md"
if grep -q '^checksum mismatch' "$B/results.md"; then exit 1; fi
