#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree.
#   test_install.sh <cmake> <build dir> <source dir> <organisation domain> <project version> <text id>...
set -euo pipefail
cmake=$1 build=$2 source=$3 host=$4 version=$5
shift 5

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/prefix"
bash "$(dirname "$0")/check_tree.sh" "$tmp/prefix" "$source" "$host" "$version" "$@"
