#!/bin/sh
# Run by mmdebstrap in its customize step (the new root has /proc and /dev then), for
# tests/package_test.cpp: installs the package with apt, plays a script as a player, removes
# and purges the package, and writes what it saw into LOGS.
#   fresh_debian.sh ROOT DEB SCRIPT LOGS
set -eu
root=$1 deb=$2 script=$3 logs=$4

# Every file and directory of the system (not the scratch ones).
list() {
  (cd "$root" && find . -xdev \( -path ./tmp -o -path ./proc -o -path ./dev -o -path ./sys \) \
    -prune -o -print | sort)
}
in_root() { chroot "$root" env DEBIAN_FRONTEND=noninteractive "$@"; }

cp "$deb" "$root/tmp/"
cp "$script" "$root/tmp/script.txt"
list > "$logs/before.txt"
in_root sh -c 'cd /tmp && apt-get install -y -q ./orvane_*.deb' > "$logs/install.txt" 2>&1
in_root dpkg -L orvane > "$logs/files.txt"

# A player: not root, a new home, the PATH of a login on Debian.
mkdir "$root/tmp/home" "$root/tmp/cwd"
chown 1000:1000 "$root/tmp/home" "$root/tmp/cwd"
chroot --userspec=1000:1000 "$root" env -i HOME=/tmp/home \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
  sh -c 'cd /tmp/cwd && exec orvane --headless --date 1995-06-15 --script /tmp/script.txt' \
  > "$logs/play.txt" 2>&1
(cd "$root/tmp" && find home cwd | sort) > "$logs/home.txt"

in_root apt-get remove -y -q orvane > "$logs/remove.txt" 2>&1
list > "$logs/removed.txt"
# A package without configuration files and without a postrm leaves dpkg no record after
# `remove` (else it stays as "config-files" until purged), so apt no longer knows the name
# to purge; dpkg does it.
in_root dpkg --purge orvane > "$logs/purge.txt" 2>&1
in_root dpkg-query -W -f='${Status}' orvane > "$logs/status.txt" 2>&1 || true
list > "$logs/purged.txt"
