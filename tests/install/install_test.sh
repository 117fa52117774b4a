#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop entry and the file types, starts
# the installed editor from another working folder (it must find its shipped icons), and asks it
# for its help in an installed language.
# Arguments: the build folder, the editor built there.
set -euo pipefail
BUILD="$1"
BUILT_EDITOR="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
APP=kiv-mv-layout-editor
APP_ID=com.kiv_vela.mv_layout_editor
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for f in bin/custom_mv_layout_tool bin/mvlayout \
         share/$APP/icon/btn_img/32x32_trash.gif share/$APP/icon/msg_img/MsgBoxError.gif \
         share/$APP/logo/KIV_MVEditor_96x96.ico share/$APP/source/custom_mv_layout/setup.ini \
         share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml share/mime/packages/$APP.xml \
         share/$APP/translations/kiv_mv_layout_editor_ja.qm share/doc/$APP/copyright \
         share/man/man1/custom_mv_layout_tool.1.gz share/man/man1/mvlayout.1.gz share/man/man1/mvlayout_sheet.1.gz; do
  [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$APP.png"
  [ -f "$icon" ] || fail "no ${size}px application icon"
  # The PNG header holds the picture's width: it must match the folder.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  [ "$width" = "$size" ] || fail "the ${size}px icon is $width px wide"
done

DESKTOP="$PREFIX/share/applications/$APP_ID.desktop"
grep -qx 'Exec=custom_mv_layout_tool %f' "$DESKTOP" || fail "Exec does not take a file (%f)"
grep -qx 'MimeType=application/x-kiv-mvdata;application/x-kiv-mvpak;' "$DESKTOP" \
  || fail "MimeType does not list the edit-data and the package type"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$DESKTOP" || fail "desktop-file-validate refuses the desktop entry"
else
  echo "skipped: desktop-file-validate is not installed"
fi

MIME="$PREFIX/share/mime/packages/$APP.xml"
if command -v xmllint >/dev/null; then
  xmllint --noout "$MIME" || fail "the MIME package is not well-formed XML"
else
  echo "skipped: xmllint is not installed"
fi
if command -v update-mime-database >/dev/null; then
  # The database built from our package alone must map both globs to our types.
  update-mime-database "$PREFIX/share/mime" >"$WORK/mime.log" 2>&1 \
    || { cat "$WORK/mime.log" >&2; fail "update-mime-database refuses the MIME package"; }
  grep -q ':application/x-kiv-mvdata:\*\.mvdata' "$PREFIX/share/mime/globs2" || fail "no *.mvdata glob"
  grep -q ':application/x-kiv-mvpak:\*\.mvpak' "$PREFIX/share/mime/globs2" || fail "no *.mvpak glob"
else
  echo "skipped: update-mime-database is not installed"
fi

# Started from a folder without any of the editor's data, as a desktop launcher does.
ELSEWHERE="$WORK/elsewhere"
mkdir -p "$ELSEWHERE" "$WORK/temp" "$WORK/config" "$WORK/home" "$WORK/state"
run_editor() {
  (cd "$ELSEWHERE" && env TEMP="$WORK/temp" HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" \
     XDG_STATE_HOME="$WORK/state" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache" \
     QT_QPA_PLATFORM=offscreen \
     timeout 60 "$1" --exit-when-shown >"$WORK/out" 2>"$WORK/err")
}
run_editor "$PREFIX/bin/custom_mv_layout_tool" || { cat "$WORK/err" >&2; fail "the installed editor did not start"; }
grep -q '^KIV-VELA Multiview Layout Editor' "$WORK/out" || fail "the installed editor showed no window"
if grep -q 'drawing a placeholder' "$WORK/err"; then
  cat "$WORK/err" >&2
  fail "the installed editor drew placeholders instead of its icons"
fi
# The same start of the editor that is not installed has no icons there: the check above sees that.
run_editor "$BUILT_EDITOR" || fail "the built editor did not start"
grep -q 'drawing a placeholder' "$WORK/err" || fail "placeholders went unnoticed; the icon check proves nothing"
# Languages: the installed Japanese translation answers --help; a translation file dropped into the
# installed folder is offered without a rebuild (the program has no "xx" of its own).
help_in() { env -u DISPLAY -u QT_QPA_PLATFORM LC_ALL=C XDG_CONFIG_HOME="$WORK/config" \
              "$PREFIX/bin/custom_mv_layout_tool" --help --language "$1"; }
help_in ja | grep -q '^使い方: ' || fail "the installed editor's help is not Japanese with --language ja"
help_in xx | grep -q "^Usage: " || fail "a language without a file did not fall back to English"
cp "$PREFIX/share/$APP/translations/kiv_mv_layout_editor_ja.qm" "$PREFIX/share/$APP/translations/kiv_mv_layout_editor_xx.qm"
help_in xx | grep -q '^使い方: ' || fail "a translation file dropped into the installed folder was not used"
echo "install test passed"
