#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site: a page that any static web
# server can serve (index.html, tirachinas.js, tirachinas.wasm, tirachinas.data).
#
# The toolchain is Debian's emscripten. The libraries (SDL2, SDL2_image, SDL2_ttf with
# freetype, SDL2_mixer, Box2D) are built for wasm from Debian's own source packages and
# cached in build/web/deps, so only the first run pays for them. emscripten's ports are
# not used: they download from outside.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
web=$root/build/web
deps=$web/deps
prefix=$deps/prefix
jobs=$(($(nproc) < 8 ? $(nproc) : 8))  # a shared machine: at most 8
# Debian's emcc finds its JS tools (acorn and friends) here; Node does not look by itself.
export NODE_PATH=/usr/share/nodejs

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
say() { echo "web-build: $*"; }

# --- the toolchain ------------------------------------------------------------------------
pkgs=(emscripten dpkg-dev cmake ninja-build gzip nlohmann-json3-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}"
fi

# --- sources ------------------------------------------------------------------------------
have_deb_src() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'; }
ensure_deb_src() {
  have_deb_src && return
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    say "adding a deb-src entry"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        as_root tee /etc/apt/sources.list.d/tirachinas-src.sources >/dev/null
    else
      grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        as_root tee /etc/apt/sources.list.d/tirachinas-src.list >/dev/null
    fi
  fi
  as_root apt-get update -qq
  have_deb_src || { say "no Debian source packages available"; exit 1; }
}

# Unpacks Debian's source package $2 into $deps/src/$1 (once).
fetch() {
  local name=$1 pkg=$2 dir=$deps/src/$1
  [ -f "$dir/.unpacked" ] && return
  ensure_deb_src
  rm -rf "$dir" "$deps/dl/$name"
  mkdir -p "$deps/dl/$name"
  (cd "$deps/dl/$name" && apt-get source -qq --download-only "$pkg" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  (cd "$deps/dl/$name" && dpkg-source -q --no-check -x ./*.dsc unpacked >/dev/null)
  mkdir -p "$deps/src"
  mv "$deps/dl/$name/unpacked" "$dir"
  rm -rf "$deps/dl/$name"
  touch "$dir/.unpacked"
}

# Builds and installs one library into $prefix unless the same recipe did already.
# Usage: dep NAME SOURCE-PACKAGE [cmake options...]
dep() {
  local name=$1 pkg=$2
  shift 2
  local common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF)
  local recipe="$pkg ${common[*]} $*" stamp=$prefix/stamps/$name log=$deps/log/$name.log
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then return; fi
  mkdir -p "$deps/log" "$prefix/stamps"
  : >"$log"
  {
    fetch "$name" "$pkg"
    rm -rf "$deps/build/$name"
    emcmake cmake -S "$deps/src/$name" -B "$deps/build/$name" -G Ninja \
      "${common[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ \
      "$@"
    cmake --build "$deps/build/$name" -j"$jobs"
    cmake --install "$deps/build/$name"
  } >>"$log" 2>&1 || {
    say "$name failed; the end of $log:"
    tail -n 40 "$log"
    return 1
  }
  echo "$recipe" >"$stamp"
  say "built $name"
}

# Runs the given deps side by side and fails if any failed.
together() {
  local pids=() ok=0
  for d in "$@"; do
    eval "$d" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || ok=1; done
  return $ok
}

start=$(date +%s)
mkdir -p "$deps"
# apt-get source and apt-get update must not run twice at once.
for n in freetype:freetype sdl2:libsdl2 sdl2_image:libsdl2-image sdl2_ttf:libsdl2-ttf \
  sdl2_mixer:libsdl2-mixer box2d:box2d; do
  fetch "${n%%:*}" "${n#*:}"
done

together \
  "dep freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
     -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" \
  "dep sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF" \
  "dep box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"

together \
  "dep sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
     -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF \
     -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
     -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
     -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF" \
  "dep sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF" \
  "dep sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
     -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
     -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
     -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
# SDL2_image 2.6.3's package config asks for libjpeg and libpng even when stb_image reads
# those formats, as here; the library itself needs neither.
sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
# nlohmann-json is header-only: Debian's copy serves the wasm build as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
libs_done=$(date +%s)
say "libraries ready in $((libs_done - start)) s"

# --- the game -----------------------------------------------------------------------------
emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ >"$web/game-configure.log" 2>&1 || {
  cat "$web/game-configure.log"
  exit 1
}
cmake --build "$web/game" -j"$jobs"

site=$web/site
rm -rf "$site"
mkdir -p "$site"
cp "$web/game/tirachinas.html" "$site/index.html"
cp "$web/game/tirachinas.js" "$web/game/tirachinas.wasm" "$site/"
[ -f "$web/game/tirachinas.data" ] && cp "$web/game/tirachinas.data" "$site/"
say "game built in $(($(date +%s) - libs_done)) s; the page is in ${site#"$root"/}:"
for f in "$site"/*; do
  printf '  %-18s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
done
