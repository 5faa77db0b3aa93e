#!/bin/sh
# Writes what the tools make of every description they are tested on, under many option sets,
# into one folder: the generated files, standard output, standard error and the status of each
# run. Two snapshots, taken before and after a change, compared with `diff -r`, show every byte
# the change moved.
#
#   tests/tools/snapshot.sh BUILD_DIR OUT_DIR [CORPUS_DIR]
#
# BUILD_DIR holds the built argwright and argwright-doc; CORPUS_DIR defaults to ../shared/corpus
# beside the source tree.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
corpus=${3:-$here/../shared/corpus}
# The tools are run by name, so the messages that name them read the same from any build.
PATH=$build:$PATH
export PATH
rm -rf "$out"
mkdir -p "$out"

descriptions="$here/examples/*/*.awd $here/src/tools/cmdline.awd $here/src/tools/argwright-doc/argwright-doc.awd
  $here/tests/data/differential/*.awd"
[ -d "$corpus" ] && descriptions="$descriptions $corpus/*.awd"

# One option set a line: a name, then the tool's options.
sets='plain
long -l
conf -C
string -S
both -C -S -G
getopt -G
noerror -e
unamed -u
unamedx --unamed-opts=ITEMS
required --show-required
hidden --strict-hidden
optional --default-optional
nohelp -n -N
noauto --no-help --no-version
names -f my_parser -a my_args -F my_cmd -c cc -H hh
package --set-package=pkg --set-version=9.9
nogen -g
showhelp --show-help
showfull --show-full-help
showdetailed --show-detailed-help
showversion --show-version'

run() { # name dir command...
  name=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  status=0
  (cd "$dir" && "$@" >"$dir/$name.stdout" 2>"$dir/$name.stderr") || status=$?
  echo "$status" >"$dir/$name.status"
}

for awd in $descriptions; do
  [ -f "$awd" ] || continue
  base=$(basename "$awd" .awd)
  case $awd in */differential/*) base=differential-$base ;; */examples/*) base=example-$base ;; esac
  # Runs read the description through a copy, so messages name the same file in every snapshot.
  work=$out/$base
  mkdir -p "$work"
  cp "$awd" "$work/input.awd"
  echo "$sets" | while read -r set options; do
    # shellcheck disable=SC2086
    run "$set" "$work/$set" argwright -i ../input.awd $options
  done
  for format in man markdown bash zsh fish; do
    run "doc-$format" "$work/doc" argwright-doc -i ../input.awd --date=2000-01-01 -f "$format"
    run "doc-$format-named" "$work/doc" argwright-doc -i ../input.awd --date=2000-01-01 \
      --program-name=prog -f "$format"
  done
  rm "$work/input.awd"
done
echo "snapshot of $(ls "$out" | wc -l) descriptions in $out"
