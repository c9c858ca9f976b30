#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application on its embedded SQLite database.
# The database (VTR_Member.dll) and the optional settings file (vantrel.ini) live in data/.
# Extra arguments go to the application (for example --database /path/to/file).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
VTR_BUILD_DIR="$root/build-release" "$root/tools/build.sh" Release -DVTR_BUILD_TESTS=OFF -DVTR_BUILD_BENCH=OFF -DVTR_UNITY=ON
mkdir -p -m 700 "$root/data" # members' personal data: the owner's alone
cd "$root/data"
app="$root/build-release/src/app/vantrel-member"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: starting on a virtual X display (Xvfb). Run it from a desktop session to see it."
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$app" "$@"
fi
exec "$app" "$@"
