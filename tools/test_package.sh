#!/usr/bin/env bash
# Checks the Debian package as a player's machine meets it: lintian and the AppStream and desktop-entry
# validators find no errors; installed with apt-get, the game runs from an unrelated folder on the
# content it installed (the level prover, a console script through the menu into a level, the
# desktop entry's command in a window when there is a display); then it is removed again.
# Usage: test_package.sh build/package/stuntpark_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
work=$(mktemp -d)
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }
cleanup() {
  dpkg-query -W -f='${Status}' stuntpark 2>/dev/null | grep -q "install ok installed" && apt_get purge stuntpark >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

lintian --fail-on error "$deb"
dpkg-deb -x "$deb" "$work/unpacked"
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml
entry=$(cd "$work/unpacked" && echo usr/share/applications/*.desktop)
desktop-file-validate "$work/unpacked/$entry"

apt_get install "$deb" >/dev/null
mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" PATH="$PATH:/usr/games"
game=$(command -v stuntpark)
[ "$game" = /usr/games/stuntpark ] || { echo "FAIL: stuntpark on PATH is $game"; exit 1; }

"$game" --headless --prove-levels >"$work/prove.out" 2>"$work/prove.log" ||
  { echo "FAIL: the level prover"; cat "$work/prove.out" "$work/prove.log"; exit 1; }
grep -qxF "content: /usr/share/stuntpark" "$work/prove.log" ||
  { echo "FAIL: the installed game did not read the installed content"; cat "$work/prove.log"; exit 1; }

cat >"$work/journey.script" <<'SCRIPT'
load 1
frames 30
static scene
prefs set-int levelno 1
load 2
frames 30
static scene
bot
SCRIPT
"$game" --headless --script "$work/journey.script" >"$work/journey.out" 2>"$work/journey.log" ||
  { echo "FAIL: the console script"; cat "$work/journey.out" "$work/journey.log"; exit 1; }
printf 'scene = 1 Menu\nscene = 2 Gameplay\nbot: complete after %s\n' '*' >"$work/journey.want"
while IFS= read -r want; do
  # shellcheck disable=SC2053  # the wanted line is a pattern
  grep -q "^${want//\*/.*}$" "$work/journey.out" || { echo "FAIL: no '$want' in:"; cat "$work/journey.out"; exit 1; }
done <"$work/journey.want"
[ -f "$XDG_DATA_HOME/stuntpark/prefs.sqlite" ] || { echo "FAIL: no progress saved in $XDG_DATA_HOME"; exit 1; }

# What a desktop's menu runs: the entry's Exec line, here with a script that takes a picture and quits.
command=$(sed -n 's/^Exec=//p' "/$entry" | sed 's/ %[a-zA-Z]//g')
if [ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null; then
  printf 'frames 30\nscreenshot %s\nquit\n' "$work/window.png" >"$work/window.script"
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
  [ -n "${DISPLAY:-}" ] && run=()
  "${run[@]}" $command --script "$work/window.script" >/dev/null 2>"$work/window.log" ||
    { echo "FAIL: '$command' did not start a window"; cat "$work/window.log"; exit 1; }
  [ -s "$work/window.png" ] || { echo "FAIL: the window took no picture"; cat "$work/window.log"; exit 1; }
fi
echo "the package installs, plays from $work/elsewhere and is removed again"
