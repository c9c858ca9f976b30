#!/usr/bin/env bash
# Checks a built Debian package (default: the one tools/package.sh left in build-package/) without
# touching the system: its control fields, that its dependencies resolve here, its files unpacked
# into a scratch root, the desktop entry and the AppStream metadata, then starts the unpacked
# program offscreen with a fresh home folder until its login window has made the database, checks
# where the files landed and their modes, and logs in as the default operator on a virtual display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="${1:-$(ls "$root"/build-package/vantrel-member_*.deb)}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

echo "== control"
dpkg-deb -f "$deb" Package Version Architecture Depends
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6sql6 libsodium23 libc6 libqt6sql6-sqlite qt6-qpa-plugins; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
if [[ $(id -u) -eq 0 ]]; then
    apt-get install --simulate -q "$deb" >/dev/null || fail "its dependencies do not resolve here"
fi

echo "== files"
dpkg-deb -x "$deb" "$scratch/root"
files=(usr/bin/vantrel-member usr/libexec/vantrel-member/vtr-read-workbook usr/share/applications/vantrel-member.desktop
       usr/share/metainfo/example.vantrel.member.metainfo.xml usr/share/icons/hicolor/scalable/apps/vantrel-member.svg
       usr/share/man/man1/vantrel-member.1.gz usr/share/doc/vantrel-member/copyright
       usr/share/doc/vantrel-member/changelog.gz)
for size in 16 24 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/vantrel-member.png")
done
for f in "${files[@]}"; do
    [[ -f "$scratch/root/$f" ]] || fail "missing /$f"
done
[[ -x "$scratch/root/usr/bin/vantrel-member" ]] || fail "/usr/bin/vantrel-member is not executable"
# the workbook reader runs (its libraries resolve) and answers a file that is no workbook in its framing
reader="$scratch/root/usr/libexec/vantrel-member/vtr-read-workbook"
printf 'not a workbook' >"$scratch/plain.xls"
"$reader" "$scratch/plain.xls" >"$scratch/plain.out" || fail "the workbook reader failed"
[[ "$(head -c 9 "$scratch/plain.out")" == "VTR-XLS1E" ]] || fail "the workbook reader does not answer in its framing"
desktop-file-validate "$scratch/root/usr/share/applications/vantrel-member.desktop"
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/example.vantrel.member.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/example.vantrel.member.metainfo.xml"

echo "== first start"
program="$scratch/root/usr/bin/vantrel-member"
version=$("$program" --version)
[[ "$version" == *"$(dpkg-deb -f "$deb" Version)"* ]] || fail "--version says: $version"
"$program" --help | grep -q -- "--database" || fail "--help does not list --database"
home="$scratch/home"
mkdir -p "$home"
data="$home/.local/share/vantrel-member"
(cd / && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen "$program" \
     >"$scratch/run.log" 2>&1) &
pid=$!
for _ in $(seq 1 60); do
    if [[ -s "$data/VTR_Member.dll" ]] && python3 - "$data/VTR_Member.dll" <<'PY' 2>/dev/null; then
import sqlite3, sys
con = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
sys.exit(0 if con.execute("SELECT COUNT(*) FROM admin").fetchone()[0] > 0 else 1)
PY
        break
    fi
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/run.log"; fail "the program ended before its login window"; }
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null || { cat "$scratch/run.log"; fail "the program ended before its login window"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
[[ -s "$data/VTR_Member.dll" ]] || { cat "$scratch/run.log"; fail "no database in $data"; }
expect_mode() {
    local mode
    mode=$(stat -c %a "$1")
    [[ "$mode" == "$2" ]] || fail "$1 has mode $mode, not $2"
    echo "$2 ${1#"$home"/}"
}
expect_mode "$home/.config/vantrel-member" 700
expect_mode "$home/.config/vantrel-member/vantrel.ini" 600
expect_mode "$data" 700
expect_mode "$data/VTR_Member.dll" 600
echo "== log in"
"$root/tools/first-login.sh" "$program" "$home"
echo "check-package: $(basename "$deb") is whole, and its program starts and logs in with a fresh home"
