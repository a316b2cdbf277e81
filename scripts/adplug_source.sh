#!/bin/sh
# Fetches the source of the FM chip emulators we compile into the machine: Debian's adplug
# source package, the version of the installed libadplug-dev (the newest the archives hold
# when it is not installed), unpacked into DIR/src (its emulators in DIR/src/src). apt fetches
# it through a private list of the machine's own archives, as deb-src, and checks it against
# their signed indexes; the system's lists stay as they are. Nothing happens when DIR/src
# holds it already. The configure keeps it once for the source tree, in .cache/adplug of the
# checkout; the fetch works in a folder of its own and puts the source in place whole at the
# end, so that two configures at once, or one broken off, leave no half-unpacked source.
#
#   scripts/adplug_source.sh DIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
mkdir -p "$1"
target=$(cd "$1" && pwd)
[ -f "$target/src/src/woodyopl.cpp" ] && exit 0

dir=$(mktemp -d "$target/fetch.XXXXXX")
chmod 755 "$dir"  # apt downloads as its own user
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
{
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null || true
  cat /etc/apt/sources.list.d/*.list 2>/dev/null | sed -n 's/^deb \(.*\)/deb-src \1/p' || true
} >"$dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >>"$dir/parts/archives.sources"
  printf '\n' >>"$dir/parts/archives.sources"
done
apt_private="-o Dir::Etc::SourceList=$dir/sources.list -o Dir::Etc::SourceParts=$dir/parts \
-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache -o Debug::NoLocking=1"
# shellcheck disable=SC2086
apt-get $apt_private update -qq
package=adplug
if version=$(dpkg-query -W -f='${Version}' libadplug-dev 2>/dev/null) && [ -n "$version" ]; then
  package="adplug=$version"
fi
# shellcheck disable=SC2086
if ! (cd "$dir" && apt-get $apt_private source --download-only -qq "$package" 2>"$dir/apt.log"); then
  cat "$dir/apt.log" >&2
  exit 1
fi
(cd "$dir" && dpkg-source -x --no-check adplug_*.dsc src >/dev/null)
[ -f "$dir/src/src/woodyopl.cpp" ] || { echo "$0: no adplug source in the package" >&2; exit 1; }
# The source package's own files stay beside it (the .dsc and its tarballs: what a player
# who rebuilds the library would start from).
if [ ! -f "$target/src/src/woodyopl.cpp" ]; then
  rm -rf "$target/src"
  mv "$dir/src" "$target/src" 2>/dev/null || [ -f "$target/src/src/woodyopl.cpp" ]
fi
for f in "$dir"/adplug_*; do mv -f "$f" "$target/"; done
