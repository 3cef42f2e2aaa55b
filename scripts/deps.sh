#!/usr/bin/env bash
# Installs the Debian packages that are missing: those the plug-in's build needs or, with
# --tests, also those the tests and the benchmark program need.
#   scripts/deps.sh [--tests]
set -euo pipefail

# The plug-in: compiler and build tools, Debian's copy of the VST 3 SDK sources, the
# libraries of the editor (XML, drawing, text layout, X11) and the font its texts are set in.
packages=(
  build-essential cmake ninja-build pkg-config
  juce-modules-source-data
  libexpat1-dev libcairo2-dev libpango1.0-dev libxcb1-dev fonts-dejavu-core
)
case "${1:-}" in
  "") ;;
  --tests)
    # clang and its runtimes for the fuzz tree, GoogleTest, Google Benchmark, MPFR for the
    # exhaustive tanh check, and XTest and Xvfb for the editor tests' real input.
    packages+=(
      clang libclang-rt-14-dev
      libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
      libxcb-xtest0-dev xvfb
    )
    ;;
  *)
    echo "usage: $0 [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
