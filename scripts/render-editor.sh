#!/usr/bin/env bash
# Renders the editor at 100 % (with the meters showing a moderate level) to docs/editor.png.
#   scripts/render-editor.sh [OUT.png]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/docs/editor.png}"
"$here/scripts/deps.sh" --tests
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_TESTS=ON >/dev/null
cmake --build "$build" --target kovra_render_editor kovra_resources
mkdir -p "$(dirname "$out")"
"$build/tests/editor/kovra_render_editor" "$build/Kovra.vst3/Contents/Resources" "$out" 1.0 \
  0.22 0.18 0.35 0.30
echo "Wrote $out"
