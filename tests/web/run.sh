#!/bin/sh
# The browser build's tests: the whole game under node and in headless Chromium against the
# native run, then the page played with real input, then the page's realm, its saves, its
# sound through the audio worklet and a phone's layout and a play by touch alone (all on the
# test build, build-web-test/), then the release (build-web/): links, the test build's keys,
# the loading and error screens, offline play. Needs build/ (native), both sites
# (./scripts/web.sh --test-build) and the packages of package-lock.json (npm ci).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
for dir in "${ORVANE_WEB_TEST_SITE:-$source/build-web-test}" "${ORVANE_WEB_SITE:-$source/build-web}"; do
  if [ ! -f "$dir/index.html" ]; then
    echo "$0: no site in $dir: run ./scripts/web.sh --test-build first" >&2
    exit 1
  fi
done
cd "$here"
node whole_game.mjs
node play.mjs
node realm.mjs
node saves.mjs
node sound.mjs
node touch.mjs
node release.mjs
