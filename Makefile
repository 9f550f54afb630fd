# SPDX-License-Identifier: GPL-3.0-or-later
# Everything a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
JOBS ?= 2
SAMPLE ?= samples/pass-sample.kss

.PHONY: all deps configure build run decode test test-sanitize fuzz bench install package clean format

all: build

deps:
	@./scripts/install-deps

# The benchmarks are built by `make bench` (optimised) and `make test-sanitize`
# (so CI compiles them), not here: `make test` stays quick on a fresh clone.
# Debugging information is line tables only (-g1): backtraces keep their
# files and lines, and the build takes a quarter less time; `make
# test-sanitize` builds with full debugging information.
$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_BUILD_BENCH=OFF \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The window on the bundled sample log; without a display, the log in the terminal.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then \
	    $(BUILD_DIR)/src/ui/orvanta $(SAMPLE); \
	else \
	    echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): printing $(SAMPLE) with orvanta-decode."; \
	    $(BUILD_DIR)/src/cli/orvanta-decode $(SAMPLE); \
	fi

# The same log decoded in the terminal.
decode: build
	$(BUILD_DIR)/src/cli/orvanta-decode $(SAMPLE)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

$(BENCH_DIR)/build.ninja:
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_TESTS=OFF

bench: deps $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(BENCH_DIR)/bench/orvanta-bench
	$(BENCH_DIR)/bench/orvanta-definition-bench
	$(BENCH_DIR)/bench/orvanta-spool-bench
	$(BENCH_DIR)/bench/orvanta-list-memory-bench
	$(BENCH_DIR)/bench/orvanta-influx-bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/orvanta-window-bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/orvanta-live-window-bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/orvanta-chart-bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/orvanta-cancel-bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/orvanta-satellite-window-bench

# Installs the programs, desktop entry, MIME type, icon and manual pages.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the same, with dependencies from the shared libraries.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_DIR ?= build-sanitize
$(SANITIZE_DIR)/build.ninja:
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON

test-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each, after replaying the kept regressions.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
$(FUZZ_DIR)/build.ninja:
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANTA_FUZZ=ON \
	    -DORVANTA_BUILD_WINDOW=OFF -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=OFF

fuzz: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	./scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
