#!/usr/bin/env bash
# Builds the Debian package in Release into build-package/ and checks it with lintian.
#   tools/package.sh        prints the package's path on its last line
# Install it with: sudo apt install ./build-package/vantrel-member_<version>_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh" --package
# Debian's hardening: fortified string functions, a stack protector, read-only relocations bound now
VTR_BUILD_DIR="$root/build-package" "$root/tools/build.sh" Release -DVTR_BUILD_TESTS=OFF -DVTR_BUILD_BENCH=OFF -DVTR_UNITY=ON \
    -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now"
cd "$root/build-package"
rm -f vantrel-member_*.deb
cpack -G DEB >/dev/null
deb=$(ls "$root"/build-package/vantrel-member_*.deb)
# errors fail the build; warnings and notes are shown
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >&2
echo "$deb"
