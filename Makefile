# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Each installs what is missing,
# configures and builds in build/, then starts the program or runs every test.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# What building and running the program need; the tests, benchmarks, fuzzing and packaging need
# more.
BUILD_PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev qt6-translations-l10n \
                 libgl-dev libx11-dev fonts-noto-cjk libhwy-dev libacl1-dev libattr1-dev zlib1g-dev
TEST_PACKAGES  = libgtest-dev libgmock-dev libbenchmark-dev \
                 xvfb xauth xdotool xclip imagemagick x11-utils desktop-file-utils appstream \
                 shared-mime-info libglib2.0-bin \
                 clang libclang-rt-14-dev acl attr
PACKAGE_PACKAGES = dpkg-dev file libglib2.0-bin lintian

.PHONY: all deps test-deps configure configure-tests build build-tests run test bench fuzz package \
        package-check clean

all: build

deps:
	@tools/install-deps $(BUILD_PACKAGES)

test-deps:
	@tools/install-deps $(BUILD_PACKAGES) $(TEST_PACKAGES)

# CMake's own progress stays quiet; its warnings and errors show. A build folder made here for the
# first time holds the program alone; one that `make test` configured keeps its tests.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) --log-level=WARNING
PROGRAM_ONLY = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DZELLWERK_BUILD_TESTS=OFF -DZELLWERK_BUILD_BENCH=OFF)

configure: deps
	@$(CONFIGURE) $(PROGRAM_ONLY) $(CMAKE_ARGS)

configure-tests: test-deps
	@$(CONFIGURE) -DZELLWERK_BUILD_TESTS=ON -DZELLWERK_BUILD_BENCH=ON $(CMAKE_ARGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-tests: configure-tests
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zellwerk
	@$(BUILD)/src/app/zellwerk

test: build-tests
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build-tests
	@$(BUILD)/bench/engine_bench
	@$(BUILD)/bench/redraw_bench
	@$(BUILD)/bench/history_bench
	@$(BUILD)/bench/jump_bench
	@bench/window_bench.sh $(BUILD)/src/app/zellwerk $(BUILD)/bench/window_bench $(BUILD)/src/run/zellwerk-run
	@bench/jump_window_bench.sh $(BUILD)/src/app/zellwerk tests/run/fixtures/soup-200.rle

# Each fuzz target for FUZZ_SECONDS, in a clang build of its own (build-fuzz-clang/).
FUZZ_SECONDS ?= 60
fuzz: test-deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) tools/fuzz

# The Debian package, built for the prefix /usr in a folder of its own.
PACKAGE_BUILD ?= build-deb
package: deps
	@tools/install-deps $(PACKAGE_PACKAGES)
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	       -DZELLWERK_BUILD_TESTS=OFF -DZELLWERK_BUILD_BENCH=OFF --log-level=WARNING
	@cmake --build $(PACKAGE_BUILD) --target package -j $(JOBS)
	@cp $(PACKAGE_BUILD)/zellwerk_*.deb .

# Checks the package with lintian (any error fails), then installs it on this machine, starts it
# from its menu entry and removes it again (root).
package-check: package build-tests
	@lintian --fail-on error --info $(PACKAGE_BUILD)/zellwerk_*.deb
	@tests/packaging/installed_package_check.sh $(PACKAGE_BUILD)/zellwerk_*.deb $(BUILD)/tests/e2e/send_close_request

clean:
	rm -rf $(BUILD)
