#!/bin/sh
# Writes the reference parsers of the differential test anew, with a built tool, for every
# line of the variants file, exactly as tests/e2e/differential_test.cc generates its fresh
# ones (so that today the two are the same files). Run it only when the generated behaviour
# is meant to change (see README.md):
#
#   sh tests/data/differential/regenerate.sh [TOOL]
#
# TOOL is the tool to use: build-test/argwright (the build of .ci/run) when not given.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../../.." && pwd)
TOOL=${1:-$ROOT/build-test/argwright}
case $TOOL in /*) ;; *) TOOL=$(pwd)/$TOOL ;; esac
[ -x "$TOOL" ] || { echo "regenerate.sh: no tool at $TOOL (build it first, or name it)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# the tool runs as "argwright" found in PATH, as in the test, so that the banners match
mkdir "$WORK/bin"
ln -s "$TOOL" "$WORK/bin/argwright"
grep -v '^#' "$HERE/variants" | while read -r name args; do
  [ -n "$name" ] || continue
  rm -rf "${WORK:?}/$name"
  mkdir -p "$WORK/$name"
  cp "$HERE/diff.awd" "$WORK/$name/diff.awd"
  # shellcheck disable=SC2086
  (cd "$WORK/$name" && PATH="$WORK/bin:$PATH" argwright -i diff.awd $args) ||
    { echo "regenerate.sh: the tool failed for $name" >&2; exit 1; }
  mkdir -p "$HERE/$name"
  cp "$WORK/$name/cmdline.c" "$WORK/$name/cmdline.h" "$HERE/$name/"
  echo "regenerate.sh: wrote $HERE/$name/cmdline.c and cmdline.h"
done
