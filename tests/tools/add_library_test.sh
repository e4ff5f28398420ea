#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# add_library_test.sh SOURCE_DIR
# zellwerk_add_library: a small project with one library per folder configures, and a library that
# links another one reaches that folder's headers; a second library in a folder stops the configure
# with a message naming both.
set -u
readonly source_dir=${1:?usage: add_library_test.sh SOURCE_DIR}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree=$(mktemp -d "${TMPDIR:-/tmp}/add-library.XXXXXX")
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/low" "$tree/high"
cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(AddLibraryTest LANGUAGES CXX)
include($source_dir/cmake/Warnings.cmake)
include($source_dir/cmake/Libraries.cmake)
add_subdirectory(low)
add_subdirectory(high)
CMAKE
printf '#pragma once\ninline int low() { return 1; }\n' >"$tree/low/low.h"
printf '#include "low.h"\nint lowAgain() { return low(); }\n' >"$tree/low/low.cpp"
printf '#include "low.h"\nint high() { return low() + 1; }\n' >"$tree/high/high.cpp"
printf 'zellwerk_add_library(test_low ALIAS Test::Low NO_QT SOURCES low.cpp low.h)\n' >"$tree/low/CMakeLists.txt"
printf 'zellwerk_add_library(test_high ALIAS Test::High NO_QT SOURCES high.cpp PUBLIC Test::Low)\n' \
    >"$tree/high/CMakeLists.txt"

configure() { cmake -S "$tree" -B "$tree/build" -G Ninja >"$tree/out" 2>&1; }

if configure && cmake --build "$tree/build" >>"$tree/out" 2>&1; then
    :
else
    fail "one library per folder did not build: $(cat "$tree/out")"
fi

rm -rf "$tree/build"
printf 'zellwerk_add_library(test_other ALIAS Test::Other NO_QT SOURCES low.cpp)\n' >>"$tree/low/CMakeLists.txt"
if configure; then
    fail "a second library in a folder was accepted"
else
    { grep -q 'test_other:' "$tree/out" && grep -q 'already holds test_low' "$tree/out"; } ||
        fail "the message does not name both libraries: $(cat "$tree/out")"
fi

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
