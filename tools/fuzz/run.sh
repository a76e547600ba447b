#!/usr/bin/env bash
# Builds the file-reader fuzz targets with clang's libFuzzer and runs each for a fixed number
# of inputs from its seed corpus: tools/fuzz/run.sh [RUNS]  (default 20000).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20000}
out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -Isrc/platform -Isrc -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
sdl=$(pkg-config --cflags --libs sdl2)

build() {  # name, sources...
    local name=$1
    shift
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "tools/fuzz/$name.cpp" "$@" $sdl -o "$out/$name"
}
build save_reader_fuzz src/platform/storage/nrbf.cpp src/profile/datos_a_guardar.cpp \
    src/platform/storage/files.cpp src/platform/storage/datadir.cpp src/platform/core/log.cpp
build prefs_reader_fuzz src/platform/storage/prefs_text.cpp

for name in save_reader_fuzz prefs_reader_fuzz; do
    corpus="$out/corpus-${name%_fuzz}"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "tools/fuzz/corpus/${name%_reader_fuzz}"/* "$corpus"/
    echo "fuzz: $name, $runs inputs"
    "$out/$name" -runs="$runs" -seed=1 -max_len=1024 -print_final_stats=1 "$corpus" 2>"$out/$name.log" ||
        { tail -40 "$out/$name.log"; exit 1; }
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|cov: ' "$out/$name.log" | tail -3
done
