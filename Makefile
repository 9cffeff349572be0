# Short entry points over CMake. `make run` starts the program, `make check`
# runs every test, `make package` makes the Debian package; all install
# missing Debian packages and build first.
BUILD ?= build
PROGRAM ?= unitcircle-gtk
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 300

.PHONY: all deps build run check bench fuzz valgrind package dist-win dist-web screenshots format clean

all: build

deps:
	@cmake/install-deps.sh

# Everything, tests included: configured each time, so that a tree first
# made by `make run` (without the test packages) gains its tests.
build: deps
	cmake -S . -B $(BUILD) -DORBELUNE_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

# Only the program started and what it needs: its packages, its target.
run:
	@cmake/build-program.sh $(BUILD) $(PROGRAM) $(JOBS) $(CMAKE_FLAGS)
	@cmake/run.sh $(BUILD) $(PROGRAM)

check: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) $(CTEST_FLAGS)

bench: build
	@bench/run.sh $(BUILD)

# Every fuzzing harness for FUZZ_SECONDS (default 300) each, in parallel.
fuzz: build
	@fuzz/fuzz-all.sh $(BUILD) $(FUZZ_SECONDS) $(JOBS)

# A 20 s storm of each Linux program's plain build under valgrind.
valgrind: build
	@tests/storm/valgrind.sh $(BUILD)

# The Debian package, built in $(BUILD)/deb with Debian's build flags, in
# $(BUILD).
package: build
	cmake --build $(BUILD) --target deb
	@ls -1 $(BUILD)/orbelune_*.deb

# The Windows zip and installer, in $(BUILD)/win/dist.
dist-win: build
	cmake --build $(BUILD)/win --target dist-win
	@ls -1 $(BUILD)/win/dist/*.zip $(BUILD)/win/dist/*.msi

# The browser program as a folder and zip for any static web server, in
# $(BUILD)/web/dist; only what the zip holds is built.
dist-web:
	@cmake/build-program.sh $(BUILD) dist-web $(JOBS) $(CMAKE_FLAGS)
	@ls -1 $(BUILD)/web/dist/*.zip

# The README's pictures in docs/, from the headless demonstration.
screenshots: build
	@docs/make-screenshots.sh $(BUILD)

format:
	@cmake/install-deps.sh format
	clang-format -i $$(git ls-files '*.c' '*.cpp' '*.h' '*.hpp')

clean:
	rm -rf $(BUILD)
