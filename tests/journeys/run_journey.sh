#!/usr/bin/env bash
# Plays one journey with one steering method: the journey's @STEERING@ becomes the method's stored value
# (1 wheel, 2 buttons, 3 tilt). The bot's seconds differ between methods, so they are blanked; how each
# drive ended is still compared.
# Usage: run_journey.sh GAME_BINARY JOURNEY EXPECTED STEERING
set -euo pipefail
game=$1 journey=$2 expected=$3 steering=$4
here=$(cd "$(dirname "$0")" && pwd)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
sed "s/@STEERING@/$steering/g" "$journey" >"$script"
"$here/../scripts/run_script_test.sh" "$game" "$script" "$expected" 's/^(bot: [a-z]+ after) [0-9.]+ s$/\1 S s/'
