# Quiet Rooms: the project's commands. `make help` lists them.

BUILD_DIR := build
RELEASE_DIR := build-release
SANITIZE_DIR := build-sanitize
NPROC := $(shell nproc 2>/dev/null || echo 2)
GAME := $(RELEASE_DIR)/app/quietrooms
FORMAT_DIRS := $(wildcard engine game app tests bench tools)

# UNITY=ON compiles the sources in batches (QR_UNITY_BUILD): a build from nothing takes about a third of the time,
# a rebuild after an edit recompiles the whole batch. CI builds the tests this way (.ci/run).
UNITY ?= OFF
BUILD_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQR_BUILD_TESTS=ON -DQR_BUILD_BENCH=ON -DQR_UNITY_BUILD=$(UNITY)
# The player's build must not fail on a warning the optimiser invents (GCC 12 reports false
# overlaps in std::string copies at -O3); the test build keeps warnings as errors.
RELEASE_OPTIONS := -DCMAKE_BUILD_TYPE=Release -DQR_BUILD_TESTS=OFF -DQR_BUILD_BENCH=OFF -DQR_WARNINGS_AS_ERRORS=OFF \
	-DQR_UNITY_BUILD=$(UNITY)
# The instrumented code makes GCC warn of uninitialised values it invents; the test build keeps those warnings as errors.
SANITIZE_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQR_SANITIZE=ON -DQR_BUILD_TESTS=ON -DQR_BUILD_BENCH=OFF \
	-DQR_WARNINGS_AS_ERRORS=OFF -DQR_UNITY_BUILD=$(UNITY)
# Run-time options of the sanitized build, exported to the build too (test discovery runs the programs).
# Leaks are reported except the software GL driver's own, listed in tools/lsan.supp.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# $(call cmake_build,DIR,OPTIONS): configure and build in DIR. Ninja is chosen only for a new build folder,
# since CMake refuses to switch the generator of an existing one.
cmake_build = gen=; \
	if [ ! -f $(1)/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then gen="-G Ninja"; fi; \
	cmake -S . -B $(1) $$gen $(2) && cmake --build $(1) --parallel $(NPROC)

.DEFAULT_GOAL := build
.PHONY: help deps build test sanitize release play bench format clean screenshots

help:
	@echo "make play     install missing packages, build the release game, play (ARGS=\"--seed 3\")"
	@echo "make test     install missing packages, build with tests, run every test"
	@echo "make deps     install the Debian packages that are missing (tools/deps.sh)"
	@echo "make sanitize build the tests with AddressSanitizer and UBSan in $(SANITIZE_DIR)/, run unit and scenario tests"
	@echo "make build    build with tests and benchmarks in $(BUILD_DIR)/"
	@echo "make release  build the game alone, optimised, in $(RELEASE_DIR)/"
	@echo "make bench    build and run the benchmarks (ARGS go to each program)"
	@echo "make screenshots  build the release game, take the README's pictures in the levels (Xvfb) into docs/"
	@echo "make format   clang-format every source file"
	@echo "make clean    remove $(BUILD_DIR)/, $(RELEASE_DIR)/ and $(SANITIZE_DIR)/"
	@echo "UNITY=ON      (with build, test, sanitize, release) compile the sources in batches: faster from nothing"

deps:
	@tools/deps.sh

build:
	@$(call cmake_build,$(BUILD_DIR),$(BUILD_OPTIONS))

test: deps
	@$(call cmake_build,$(BUILD_DIR),$(BUILD_OPTIONS))
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(NPROC)

# Only the programs the unit and scenario tests run are built: the render tests and benchmarks are not run here.
sanitize: deps
	@gen=; if [ ! -f $(SANITIZE_DIR)/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1; then gen="-G Ninja"; fi; \
	cmake -S . -B $(SANITIZE_DIR) $$gen $(SANITIZE_OPTIONS) && \
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) --parallel $(NPROC) --target unit_tests scenario_tests
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure --no-tests=error -j $(NPROC) -L 'unit|scenario'

release:
	@$(call cmake_build,$(RELEASE_DIR),$(RELEASE_OPTIONS))

play: deps
	@$(call cmake_build,$(RELEASE_DIR),$(RELEASE_OPTIONS))
	$(GAME) $(ARGS)

bench:
	@$(call cmake_build,$(BUILD_DIR),$(BUILD_OPTIONS))
	@found=; for program in $(BUILD_DIR)/bench/*; do \
		if [ -f "$$program" ] && [ -x "$$program" ]; then \
			found=1; echo "== $$program"; "$$program" $(ARGS) || exit 1; \
		fi; \
	done; [ -n "$$found" ] || echo "No benchmark programs yet."

# Scripted runs in a virtual X server; the pictures land in docs/screenshots/ (tools/make_screenshots.sh).
screenshots: deps
	@$(call cmake_build,$(RELEASE_DIR),$(RELEASE_OPTIONS))
	tools/make_screenshots.sh $(GAME)

format:
	@command -v clang-format >/dev/null 2>&1 || \
		{ echo "clang-format not found; install it: apt-get install clang-format" >&2; exit 1; }
	find $(FORMAT_DIRS) -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(SANITIZE_DIR)
