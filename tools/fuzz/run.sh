#!/usr/bin/env bash
# Builds the file-reader fuzz targets (save file, preferences, content loader) with clang's
# libFuzzer and runs each for a fixed number of inputs from its seed corpus:
# tools/fuzz/run.sh [RUNS]  (default 20000; the content loader gets a quarter).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20000}
out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -Isrc -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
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
build content_loader_fuzz src/content/load.cpp src/platform/core/json_text.cpp \
    -DTIRA_SOURCE_DIR="\"$PWD\""

# name, seed corpus, longest input, share of RUNS (a content load reads a whole folder: it
# costs some hundred times a save-file read)
for target in save_reader_fuzz:save:1024:1 prefs_reader_fuzz:prefs:1024:1 \
    content_loader_fuzz:content:16384:4; do
    IFS=: read -r name seeds maxlen share <<<"$target"
    n=$((runs / share))
    corpus="$out/corpus-$seeds"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp "tools/fuzz/corpus/$seeds"/* "$corpus"/
    echo "fuzz: $name, $n inputs"
    "$out/$name" -runs="$n" -seed=1 -max_len="$maxlen" -print_final_stats=1 "$corpus" \
        2>"$out/$name.log" ||
        { tail -40 "$out/$name.log"; exit 1; }
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|cov: ' "$out/$name.log" | tail -3
done
