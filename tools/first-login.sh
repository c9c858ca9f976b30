#!/usr/bin/env bash
# Starts a program on a virtual display (Xvfb) with a fresh home folder, logs in as the default
# operator (admin/admin) by typing into the login window like a cashier, and checks that the main
# window replaced it. Used by tools/check-package.sh on the installed program.
#   tools/first-login.sh PROGRAM HOME [SCREENSHOT.png]
set -euo pipefail
if [[ "${1:-}" != "--inside" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside "$@"
fi
program="$2"
home="$3"
screenshot="${4:-}"
fail() { echo "first-login: $*" >&2; [[ -n "${screenshot:-}" ]] && xwd -root -silent | convert xwd:- "$screenshot"; cat "$home/first-login.log" >&2 || true; kill "$pid" 2>/dev/null || true; exit 1; }

# the widths of the program's visible windows, one per line
widths() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p'
    done
}
wait_for() { # wait_for DESCRIPTION TEST...
    local what="$1"
    shift
    for _ in $(seq 1 60); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $what"
        if "$@"; then return 0; fi
        sleep 0.5
    done
    fail "no $what after 30 s (window widths: $(widths | tr "\n" " "))"
}
only_small_window() { local w; w=$(widths); [[ -n "$w" ]] && ! grep -qE '^([89][0-9]{2}|[0-9]{4,})$' <<<"$w"; }
only_large_window() { local w; w=$(widths); [[ -n "$w" ]] && ! grep -qvE '^([89][0-9]{2}|[0-9]{4,})$' <<<"$w"; }

(cd "$home" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "$program" >"$home/first-login.log" 2>&1) &
pid=$!
sleep 1
pid=$(pgrep -n -f "^$program" || echo "$pid")
wait_for "login window" only_small_window
# the window is mapped before it has the keyboard focus: keys typed too early are lost, and the
# refusal's message box says so; it is closed and the login typed again
for attempt in 1 2 3; do
    sleep $((attempt + 1))
    xdotool type --delay 40 admin
    xdotool key Tab
    xdotool type --delay 40 admin
    xdotool key Return
    sleep 1
    if only_large_window; then break; fi
    if [[ $(widths | wc -l) -gt 1 ]]; then
        xdotool key Return # "操作员或密码输入不正确，请重试！"
    fi
done
wait_for "main window after logging in as admin" only_large_window
if [[ -n "$screenshot" ]]; then
    xwd -root -silent | convert xwd:- "$screenshot"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "first-login: logged in as admin; the main window is open"
