#!/usr/bin/env bash
# Developer aid: starts the built application on a virtual 1280x800 display with a window manager,
# logs in as the default operator and saves login.png and main.png into the given folder.
# Further screens: keep the display (VTR_KEEP=1), then drive it with xdotool and capture with
#   DISPLAY=:57 import -window root shot.png
# (xwd shows Qt's dialogs black on Xvfb; ImageMagick's import does not).
#   tools/screenshots.sh OUTDIR [build dir]
set -euo pipefail
out=${1:?output folder}
build=${2:-build}
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb openbox xdotool imagemagick)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
export DISPLAY=:57
Xvfb "$DISPLAY" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
openbox >/dev/null 2>&1 &
(cd "$work" && "$root/$build/src/app/vantrel-member" >/dev/null 2>&1 &)
sleep 3
import -window root "$out/login.png"
xdotool type admin; xdotool key Tab; xdotool type admin; xdotool key Return
sleep 1.5
import -window root "$out/main.png"
if [[ -z "${VTR_KEEP:-}" ]]; then
    pkill -f "$root/$build/src/app/vantrel-member" || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
fi
