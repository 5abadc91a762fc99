#!/usr/bin/env bash
# Plays the web build (build/web, from tools/web.sh) in a real browser: Debian's chromium driven by
# puppeteer-core from npm, against a web server on 127.0.0.1 that the suite starts and stops.
# Screenshots are kept in build/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
# A node that came with its own npm (another packaging of node) is used as it is.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# One version of the browser driver, kept under build/ so a second run needs no network.
driver=build/web-node
puppeteer=24.8.2
if [ "$(node -p "try { require('./$driver/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")" != "$puppeteer" ]; then
  npm install --prefix "$driver" --no-audit --no-fund --silent "puppeteer-core@$puppeteer"
fi

[ -f build/web/index.html ] || { echo "no web build in build/web: run tools/web.sh first" >&2; exit 1; }
rm -rf build/web-shots
NODE_PATH="$PWD/$driver/node_modules" SITE="$PWD/build/web" SHOTS="$PWD/build/web-shots" \
  node --test --test-concurrency=1 tests/web/browser.test.js
