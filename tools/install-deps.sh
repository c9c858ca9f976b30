#!/usr/bin/env bash
# Installs the Debian 12 packages the application needs to build and run.
#   tools/install-deps.sh          build and run
#   tools/install-deps.sh --test   also what the tests use (PostgreSQL server, pdftotext, three
#                                  independent readers of the exported .xls files, and clang with
#                                  libFuzzer and the sanitizer runtimes for tools/fuzz.sh), and
#                                  what --package needs
#   tools/install-deps.sh --package   also what building and checking the Debian package needs
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache mold
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev qt6-translations-l10n
    libsodium-dev libbenchmark-dev libfreexl-dev
    qt6-charts-dev libqt6opengl6-dev
    fonts-noto-cjk fonts-arphic-ukai fonts-wqy-microhei xvfb xauth
)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(postgresql postgresql-client poppler-utils python3 python3-xlrd gnumeric
               clang libclang-rt-14-dev)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--package" ]]; then
    packages+=(dpkg-dev file fakeroot lintian desktop-file-utils appstream xdotool)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
