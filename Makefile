# Quillmere: `make run` and `make test` do all set-up on a fresh Debian 12
# machine. See README.md.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup interface native build run test test-native test-interface test-browser \
        test-desktop bench install clean

all: build

setup:
	@scripts/setup.sh

# The interface first: the native build compiles dist/ into the program.
interface: setup
	npm run build

native: setup interface
	cmake -S . -B $(BUILD) -DQUILL_AUTOMATION=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build: native

run: build
	./$(BUILD)/quillmere

test: build
	@scripts/test.sh $(BUILD)

bench: setup interface
	@scripts/bench.sh

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) dist
