#!/usr/bin/env bash
# Builds Kovra (plug-in bundle, tests, benchmarks) and installs Kovra.vst3 into ~/.vst3.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

bundle="$build/Kovra.vst3"
if [ -d "$bundle" ]; then
  mkdir -p "$HOME/.vst3"
  rm -rf "$HOME/.vst3/Kovra.vst3"
  cp -R "$bundle" "$HOME/.vst3/"
  echo "Installed $HOME/.vst3/Kovra.vst3"
fi
