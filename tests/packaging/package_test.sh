#!/usr/bin/env bash
# Makes the Debian package of the build into a temporary folder and checks it with
# packaging/check-package (lintian, AppStream, desktop entry, manual pages). Exits 77 (skipped)
# where cpack, dpkg-deb or a checker is missing.
# Arguments: the build folder, the source folder.
set -euo pipefail
BUILD="$1"
SOURCE="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log" >&2; echo "FAIL: cpack could not make the package" >&2; exit 1; }
shopt -s nullglob
debs=("$WORK"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: cpack made ${#debs[@]} packages" >&2; exit 1; }

# The programs in the package are stripped: no symbol table, no debug information.
dpkg-deb -x "${debs[0]}" "$WORK/root"
for program in "$WORK"/root/usr/bin/*; do
  if readelf -S "$program" 2>/dev/null | grep -Eq '\.(symtab|debug_info)\b'; then
    echo "FAIL: $(basename "$program") is not stripped" >&2
    exit 1
  fi
done
# Every line of the description within 80 characters.
if dpkg-deb -f "${debs[0]}" Description | awk 'length > 80 { bad = 1 } END { exit !bad }'; then
  echo "FAIL: a description line is longer than 80 characters" >&2
  exit 1
fi

exec "$SOURCE/packaging/check-package" "${debs[0]}"
