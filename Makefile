# The two commands of the README: `make run` and `make test`. Each installs what is missing,
# configures and builds in build/, then starts the program or runs every test.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

PACKAGES = cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libgl-dev \
           fonts-noto-cjk libgtest-dev libgmock-dev libbenchmark-dev \
           xvfb xauth xdotool imagemagick x11-utils desktop-file-utils appstream

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/install-deps $(PACKAGES)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/zellwerk

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/engine_bench

clean:
	rm -rf $(BUILD)
