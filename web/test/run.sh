#!/usr/bin/env bash
# Plays the built page in headless Chromium: installs the test's npm packages as package-lock.json
# has them (puppeteer-core drives the system's chromium; no browser is downloaded) into a folder
# beside the site, then runs browser.test.mjs with node's test runner. Screenshots and figures.json
# are left in that folder.
#   web/test/run.sh SITE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
work="$(dirname "$site")/browser-test"
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$here"/*.mjs "$work/"
echo "web test: screenshots and figures in $work"
ZD_WEB_SITE="$site" ZD_WEB_TEST_OUT="$work" node --test --test-concurrency=1 "$work/browser.test.mjs"
