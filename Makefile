# The two commands of the quick start are `make run` and `make test`; the
# rest are for development. Everything goes through the CMake presets.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build deps screenshots bench asan-test clean

deps:
	@tools/deps.sh

build: deps
	@cmake --preset release > /dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/release/vorrik $(ARGS)

test: build
	@ctest --preset release

asan-test: deps
	@cmake --preset asan > /dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

screenshots: build
	@tools/screenshots.sh build/release build/screens

bench: build
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
