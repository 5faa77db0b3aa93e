# shellcheck shell=sh disable=SC2034
# Sourced by the bench scripts: builds the tool from this checkout (Release, without the
# tests) under $B/tool, logging to $LOG/tool.log, and sets TOOL to it. Needs ROOT, B, LOG,
# JOBS and the functions note and fail of the calling script.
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
