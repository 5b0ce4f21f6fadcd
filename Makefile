# Quillmere: `make run` and `make test` do all set-up on a fresh Debian 12
# machine. See README.md.
BUILD ?= build
DEV_BUILD ?= build-dev
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup interface native build run dev test test-native test-interface test-browser \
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

# The development run: the program loads the interface from the Vite
# development server, so interface changes show without a rebuild. Both
# start together and stop together.
dev: setup
	cmake --preset dev
	cmake --build $(DEV_BUILD) -j $(JOBS)
	scripts/dev.sh $(DEV_BUILD)

test: build
	@scripts/test.sh $(BUILD)

# The real program's benchmarks run the test build in build/.
bench: build
	@scripts/bench.sh

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(DEV_BUILD) dist
