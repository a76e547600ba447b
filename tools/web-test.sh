#!/usr/bin/env bash
# Builds the web page and runs the browser test: headless chromium as a phone with touch and
# as a desktop with a mouse. Screenshots go to build/web/ (phone.png, desktop.png).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
tools/web-build.sh
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# playwright-core only: it drives the chromium above and downloads no browser.
if [ ! -f tools/web-test/node_modules/.package-lock.json ] ||
  ! cmp -s tools/web-test/package-lock.json tools/web-test/node_modules/.lock-installed; then
  (cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.lock-installed)
fi
node tools/web-test/web-test.mjs build/web/site build/web
echo "web: build and browser test took $(($(date +%s) - start)) s"
