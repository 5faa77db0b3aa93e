# shellcheck shell=sh disable=SC2034
# Sourced by the bench scripts once they have read their arguments: the directories (the
# build directory B is $OUT, or build-bench in the checkout), the compilers, the messages,
# and the steps both scripts take.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH=$ROOT/bench
B=${OUT:-$ROOT/build-bench}
mkdir -p "$B"
B=$(cd "$B" && pwd)
P=$B/programs
LOG=$B/log
mkdir -p "$P" "$LOG"
CC=${CC:-cc}
JOBS=$(nproc 2>/dev/null || echo 2)

note() { printf 'bench: %s\n' "$*" >&2; }
fail() { printf 'bench: %s\n' "$*" >&2; exit 1; }

# Builds the tool from this checkout (Release, without the tests) under $B/tool and sets TOOL.
build_tool() {
  note "building the tool (log: $LOG/tool.log)"
  if [ ! -f "$B/tool/CMakeCache.txt" ]; then
    generator=
    command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
    # shellcheck disable=SC2086
    cmake -S "$ROOT" -B "$B/tool" $generator -DCMAKE_BUILD_TYPE=Release -DARGWRIGHT_TESTS=OFF \
      >"$LOG/tool.log" 2>&1 || fail "cmake failed, see $LOG/tool.log"
  fi
  cmake --build "$B/tool" --target argwright -j "$JOBS" >>"$LOG/tool.log" 2>&1 ||
    fail "building the tool failed, see $LOG/tool.log"
  TOOL=$B/tool/argwright
}

# The workload generator and the timer, as $P/gen_workload and $P/timecmd.
build_helpers() {
  $CC -O2 -o "$P/gen_workload" "$BENCH/workload/gen_workload.c" || fail "cannot compile gen_workload.c"
  $CC -O2 -o "$P/timecmd" "$BENCH/tools/timecmd.c" || fail "cannot compile timecmd.c"
}
