#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree.
#   test_install.sh <cmake> <build dir> <organisation domain> <project version> <text key> <text XML>
set -euo pipefail
cmake=$1 build=$2 host=$3 version=$4 text=$5 xml=$6

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/prefix"
bash "$(dirname "$0")/check_tree.sh" "$tmp/prefix" "$host" "$version" "$text" "$xml"
