# The two commands of the quick start are `make run` and `make test`; the
# rest are for development. Everything goes through the CMake presets.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build deps screenshots bench bench-process asan-test libcxx-check format format-check clean web web-run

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

# The web build's standard library (libc++) and compiler (clang): the game
# must build with both and run headless.
libcxx-check:
	@tools/deps.sh clang-14 libc++-14-dev libc++abi-14-dev
	@cmake --preset libcxx > /dev/null
	@cmake --build --preset libcxx -j $(JOBS)
	@rm -rf build/libcxx/smoke && ./build/libcxx/vorrik --headless --frames 60 --save-dir build/libcxx/smoke
	@# Logs played under libstdc++ must replay to the same score here.
	@for log in tests/data/daily/*.json; do ./build/libcxx/vorrik --replay $$log > /dev/null || { ./build/libcxx/vorrik --replay $$log; exit 1; }; done
	@echo "libc++ build: OK"

# The browser build into build/web (tools/web/deps.sh builds SDL for it
# once), with the art set of the native build; web-run serves it locally.
web: deps
	@cmake --preset release > /dev/null
	@cmake --build --preset release -j $(JOBS) --target assets
	@JOBS=$(JOBS) tools/web/deps.sh
	@cmake --preset web > /dev/null
	@cmake --build --preset web -j $(JOBS)

web-run: web
	@tools/web/serve.py build/web $(if $(PORT),--port $(PORT))

# The house style (.clang-format): format-check is what CI runs.
format-check:
	@tools/deps.sh clang-format
	@tools/check_format.sh

format:
	@tools/deps.sh clang-format
	@tools/check_format.sh --fix

screenshots: build
	@tools/screenshots.sh build/release build/screens

bench: build
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

# Whole-process timings (start-up with exec and linking, bot runs), with
# hyperfine: mean, spread and range over repeated runs.
bench-process: build
	@tools/deps.sh hyperfine
	@tools/bench_process.sh build/release

# The web build in headless Chromium at a phone's viewport: first frame, clean
# console, credits, a setting kept over a reload, a hidden tab, a battle by
# touch, offline and an update (tools/web/smoke/smoke.py), and one cold load
# on a slow link (tools/web/load_times.py; fails only past twice the goals).
# Screenshots go to build/web-smoke. Builds the web target first where the
# tree has one.
.PHONY: web-smoke web-smoke-unit
web-smoke: $(if $(wildcard tools/web/serve.py),web) web-smoke-unit
	@tools/deps.sh chromium
	@python3 tools/web/smoke/smoke.py build/web --screenshot-dir build/web-smoke --cold-load

# The smoke driver's own tests (WebSocket framing, screenshot reading); quick.
web-smoke-unit:
	@python3 -m unittest discover -s tools/web/smoke -p 'test_*.py'

# libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# for every reader of outside data, seeded from the real files and saves of
# a headless run. fuzz-smoke replays the kept crashes, then fuzzes each
# target for FUZZ_SECONDS, all at once.
FUZZ_SECONDS ?= 20
.PHONY: fuzz fuzz-smoke
fuzz: build
	@tools/deps.sh clang-14 libclang-rt-14-dev
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	@tools/fuzz.sh seeds

fuzz-smoke: fuzz
	@tools/fuzz.sh smoke $(FUZZ_SECONDS)

clean:
	rm -rf build
