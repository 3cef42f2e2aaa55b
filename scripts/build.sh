#!/usr/bin/env bash
# Builds the Kovra plug-in alone (no tests, no benchmarks) and installs Kovra.vst3 into
# ~/.vst3.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build/plugin"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Kovra.vst3"
cp -R "$build/Kovra.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Kovra.vst3"
