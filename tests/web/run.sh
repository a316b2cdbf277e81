#!/bin/sh
# The browser build's tests: the whole game under node and in headless Chromium against the
# native run, then the page played with real input, then the page's realm, then its sound
# through the audio worklet, then a phone's layout and a play by touch alone. Needs build/ (native) and build-web/ (./scripts/web.sh --build)
# and the packages of package-lock.json (npm ci).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
node whole_game.mjs
node play.mjs
node realm.mjs
node saves.mjs
node sound.mjs
node touch.mjs
