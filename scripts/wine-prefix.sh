#!/usr/bin/env bash
# Prepares the Wine prefix that the Windows programs and tests run in: WINEPREFIX, by default
# build-windows/wine. Does nothing when the prefix is ready. Needs a display only for nothing:
# the set-up runs without one.
#  - Tahoma and Marlett from fonts-wine in the prefix's Fonts folder, for Wine's own drawing;
#  - the installed IPA Gothic font registered and linked behind Tahoma and MS UI Gothic, so that
#    Japanese text renders in Wine-drawn captions and in Qt alike;
#  - windows not managed by a window manager (a bare Xvfb has none; managed, each window waits
#    two seconds for one).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$repo/build-windows/wine}"
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko install prompts: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/.kelmora-ready" ] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
# wineboot's exit status says little (it can fail on a service that we do not use): the
# prefix's registry is what counts.
DISPLAY= wineboot --init >/dev/null 2>&1 || true
wineserver --wait
[ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }

fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/marlett.ttf "$fonts/"
ipa="$(readlink -f "$(fc-match -f '%{file}' 'IPAGothic:lang=ja')")"
case "$ipa" in *ipag*.ttf) ;; *) echo "IPA Gothic (fonts-ipafont-gothic) is not installed" >&2; exit 1 ;; esac
cp "$ipa" "$fonts/ipag.ttf"

key() { wine reg add "$@" /f >/dev/null 2>&1; }
fontKey='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
key "$fontKey" /v 'IPAGothic (TrueType)' /t REG_SZ /d ipag.ttf
linkKey='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' 'Segoe UI'; do
  key "$linkKey" /v "$face" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic'
done
key 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'MS UI Gothic' /t REG_SZ /d IPAGothic
key 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
key 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
wineserver --wait
touch "$WINEPREFIX/.kelmora-ready"
