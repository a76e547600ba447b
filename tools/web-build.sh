#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site: a page that any static web
# server can serve (index.html, tirachinas.js, tirachinas.wasm, tirachinas.data, the app's
# manifest, icons and offline worker), with .gz and .br copies for servers that send them.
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
# fonttools: pyftsubset cuts the font down to the game's letters; brotli: the .br copies.
pkgs=(emscripten dpkg-dev cmake ninja-build gzip nlohmann-json3-dev fonttools brotli fonts-dejavu-core)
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
  # Small code first: the page is downloaded on a phone. Where the time goes (Box2D's steps,
  # the SVG rasteriser in SDL2_image, FreeType's glyphs) keeps -O2.
  local opt=-Oz
  case "$name" in box2d | sdl2_image | freetype) opt=-O2 ;; esac
  local common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$opt -DNDEBUG")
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
     -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
     -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
     -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
     -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF" \
  "dep sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF" \
  "dep sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
     -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
     -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
     -DSDL2MIXER_WAVE=ON"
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

# --- the font ------------------------------------------------------------------------------
# Only the letters the game can show: printable ASCII, Latin-1 (Spanish) and whatever else its
# texts use. Made again when a text or the recipe changes.
font_src=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
font=$web/font/DejaVuSans.ttf
mkdir -p "$web/font"
letters=$(cat app/*.cpp scenes/*.cpp src/*/*.cpp src/*/*.h assets/*.json assets/levels/*.json |
  LC_ALL=C.UTF-8 grep -o '[^ -~]' | LC_ALL=C.UTF-8 sort -u | tr -d '\n' || true)
recipe="$(sha256sum "$font_src" | cut -c1-16) $letters"
if [ ! -f "$font" ] || [ "$(cat "$font.recipe" 2>/dev/null)" != "$recipe" ]; then
  printf '%s' "$letters" >"$web/font/letters.txt"
  pyftsubset "$font_src" --output-file="$font" --unicodes=U+0020-007E,U+00A0-00FF \
    --text-file="$web/font/letters.txt" --layout-features='kern' --no-hinting \
    --desubroutinize --name-IDs='*'
  echo "$recipe" >"$font.recipe"
  say "font cut to $(stat -c %s "$font") bytes"
fi

# --- the game -----------------------------------------------------------------------------
# -Os: nearly -O2's speed at a smaller download.
emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Os -DTIRA_WEB_FONT_FILE="$font" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ >"$web/game-configure.log" 2>&1 || {
  cat "$web/game-configure.log"
  exit 1
}
cmake --build "$web/game" -j"$jobs"

# --- the site -----------------------------------------------------------------------------
site=$web/site
rm -rf "$site"
mkdir -p "$site"
cp "$web/game/tirachinas.js" "$web/game/tirachinas.wasm" "$web/game/tirachinas.data" "$site/"
cp src/platform/web/manifest.webmanifest "$site/"
for size in 192 512; do
  icon=$web/icons/icon-$size.png
  if [ ! -f "$icon" ] || [ tools/web-icon.py -nt "$icon" ]; then
    mkdir -p "$web/icons"
    /usr/bin/python3 tools/web-icon.py "$size" "$icon"
  fi
  cp "$icon" "$site/"
done
# The build's name: the files it is made of. Its files are asked for as NAME?v=BUILD.
build=$(cat "$site"/tirachinas.* "$web/game/tirachinas.html" src/platform/web/sw.js | sha256sum | cut -c1-12)
sizes=$(printf '{"tirachinas.wasm": %d, "tirachinas.data": %d}' \
  "$(stat -c %s "$site/tirachinas.wasm")" "$(stat -c %s "$site/tirachinas.data")")
sed -e "s/__TIRA_BUILD__/$build/g" -e "s/__TIRA_SIZES__/$sizes/" \
  -e "s/src=\"tirachinas.js\"/src=\"tirachinas.js?v=$build\"/" \
  "$web/game/tirachinas.html" >"$site/index.html"
files="[\"./\", \"index.html\", \"manifest.webmanifest\", \"icon-192.png\", \"icon-512.png\""
for f in tirachinas.js tirachinas.wasm tirachinas.data; do files="$files, \"$f?v=$build\""; done
sed -e "s/__TIRA_BUILD__/$build/" -e "s|__TIRA_FILES__|$files]|" src/platform/web/sw.js >"$site/sw.js"
# Copies for servers that send pre-compressed files (nginx's gzip_static, brotli_static).
for f in "$site"/*; do
  case "$f" in *.png) continue ;; esac
  gzip -9 -n -k "$f"
  brotli -q 11 -k "$f"
done
say "game built in $(($(date +%s) - libs_done)) s; the page is in ${site#"$root"/} (build $build):"
total=0 total_gz=0 total_br=0
for f in "$site"/*; do
  case "$f" in *.gz | *.br) continue ;; esac
  raw=$(stat -c %s "$f")
  gz=$raw br=$raw
  [ -f "$f.gz" ] && gz=$(stat -c %s "$f.gz")
  [ -f "$f.br" ] && br=$(stat -c %s "$f.br")
  total=$((total + raw)) total_gz=$((total_gz + gz)) total_br=$((total_br + br))
  printf '  %-22s %8d bytes, %8d gzipped, %8d brotli\n' "$(basename "$f")" "$raw" "$gz" "$br"
done
printf '  %-22s %8d bytes, %8d gzipped, %8d brotli\n' "all" "$total" "$total_gz" "$total_br"
