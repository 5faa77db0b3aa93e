#!/bin/sh
# Compiles what the tool generates for a random sample of the generator fuzz corpus, with gcc
# as C and clang++ as C++ under the strict flags, and lists every input whose generated code
# does not compile (each with the compiler's first messages).
#   fuzz/compile_sample.sh BUILD_DIR CORPUS_DIR [COUNT] [JOBS]
set -u
target=$1/fuzz/argwright_fuzz_generator
corpus=$2
count=${3:-200}
jobs=${4:-4}
[ -x "$target" ] || { echo "no $target (build with -DARGWRIGHT_FUZZ=ON)" >&2; exit 2; }
# ISO C promises only 4095 characters per string literal; fuzzed texts are longer.
strict="-Wall -Wextra -pedantic -Werror -Wno-overlength-strings"
out=$(mktemp -d)
find "$corpus" -type f | shuf -n "$count" > "$out/sample"
# clang also rejects bytes that are not UTF-8; the tool copies a description's bytes as they are.
for cc in "gcc -std=c99 $strict" "clang++ $strict -Wno-invalid-source-encoding"; do
  export ARGWRIGHT_FUZZ_CC="$cc"
  # shellcheck disable=SC2016
  xargs -P "$jobs" -I{} sh -c '"$0" -runs=1 "$1" > "$2/$(basename "$1").log" 2>&1 || echo "$1"' \
    "$target" {} "$out" < "$out/sample" > "$out/failed"
  echo "$cc: $(wc -l < "$out/sample") inputs, $(wc -l < "$out/failed") do not compile"
  while read -r f; do
    echo "== $f"
    grep -m 3 -E 'error|warning' "$out/$(basename "$f").log"
  done < "$out/failed"
done
rm -rf "$out"
