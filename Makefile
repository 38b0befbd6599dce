# The two commands of the README: `make play` and `make test`. Both install what is missing
# from Debian's packages first, so they work on a fresh machine.

BUILD_DIR ?= build
SANITIZE_DIR ?= build-asan
NO_GTEST_DIR ?= build-no-gtest
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24"
# The draw benchmark times libtcod's frames in turns with its own, each in a window of its own, one
# above the other: X draws nothing of a covered window, so neither may cover the other.
BENCH_XVFB := xvfb-run -a -s "-screen 0 1920x2160x24"

PLAY_PACKAGES := cmake g++ make pkg-config libsfml-dev libopenal-dev libx11-dev libxext-dev libgl-dev
TEST_PACKAGES := $(PLAY_PACKAGES) libgtest-dev xvfb xauth xdotool
# The sprite reader's fuzzer: clang's libFuzzer; `make test` installs it too, so CI fuzzes.
FUZZ_PACKAGES := $(PLAY_PACKAGES) clang libclang-rt-dev
TEST_PACKAGES += clang libclang-rt-dev
# The draw benchmark's peer: libtcod drawing the same full screen (with SDL2, which it brings).
BENCH_PACKAGES := $(TEST_PACKAGES) libtcod-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs the listed packages that dpkg does not report as installed.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: fuzz deps-fuzz fuzz-build fuzz-run fuzz-briefly
.PHONY: play test build build-game game-without-gtest unit-tests window-tests e2e-tests consumer-tests bench screenshots sounds deps-play deps-test deps-bench clean

play: deps-play build-game
	./$(BUILD_DIR)/game/sharktank

# Only what playing needs: the engine, the game and its program; no test package is required.
build-game:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_EXAMPLES=OFF -DMORVANE_BUILD_BENCHMARKS=OFF $(GAME_CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sharktank

test: deps-test game-without-gtest unit-tests fuzz-briefly window-tests e2e-tests consumer-tests

# What `make play` builds on a machine without GoogleTest, from nothing: CMake is told the package
# is not there. The default configuration (tests on) must configure too, with a warning.
game-without-gtest:
	rm -rf $(NO_GTEST_DIR)
	cmake -S . -B $(NO_GTEST_DIR)/default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE >/dev/null
	$(MAKE) --no-print-directory build-game BUILD_DIR=$(NO_GTEST_DIR)/play \
	    GAME_CMAKE_FLAGS="--no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE"
	rm -rf $(NO_GTEST_DIR)

deps-play:
	$(call install_missing,$(PLAY_PACKAGES))

deps-test:
	$(call install_missing,$(TEST_PACKAGES))

deps-bench:
	$(call install_missing,$(BENCH_PACKAGES))

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DMORVANE_BUILD_TESTS=ON -DMORVANE_BUILD_EXAMPLES=ON -DMORVANE_BUILD_BENCHMARKS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Unit tests run with AddressSanitizer, UndefinedBehaviorSanitizer and leak checking.
unit-tests:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_TESTS=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest -L unit -j $(JOBS) --output-on-failure

# Real-window tests share one virtual screen, so they run one at a time.
window-tests: build
	cd $(BUILD_DIR) && $(XVFB) ctest -L window --output-on-failure

# Each end-to-end test starts its own virtual screen; they run one at a time so that the game
# keeps its frame rate on a small machine.
e2e-tests: build
	cd $(BUILD_DIR) && ctest -L e2e --output-on-failure

# The engine installed into a prefix inside the build tree, then used from outside it three ways
# (find_package, pkg-config, add_subdirectory); only the last compiles the engine again.
consumer-tests: build
	cd $(BUILD_DIR) && JOBS=$(JOBS) ctest -L consumer -j 3 --output-on-failure

bench: deps-bench build
	$(BENCH_XVFB) ./$(BUILD_DIR)/bench/morvane_draw_bench
	./$(BUILD_DIR)/bench/morvane_world_bench
	$(XVFB) ./$(BUILD_DIR)/bench/morvane_allocation_bench
	$(XVFB) ./$(BUILD_DIR)/bench/morvane_start_up_bench

screenshots: deps-test build
	cd $(BUILD_DIR) && MORVANE_SCREENSHOT_DIR=$(CURDIR)/docs ctest -R Screenshots --output-on-failure

sounds:
	$(call install_missing,sox)
	bash sounds/make-sounds.sh

# Fuzzing the sprite reader (libFuzzer with AddressSanitizer and UBSan) for FUZZ_SECONDS, from
# the game's sprites, the inputs kept in fuzz/regressions and the corpus grown by earlier runs in
# $(FUZZ_DIR)/corpus. An input that fails a check is written to $(FUZZ_DIR)/crashes/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
TEST_FUZZ_SECONDS ?= 60
FUZZER := $(FUZZ_DIR)/fuzz/morvane_sprite_fuzzer

fuzz: deps-fuzz fuzz-run

deps-fuzz:
	$(call install_missing,$(FUZZ_PACKAGES))

fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_SANITIZE=ON \
	    -DMORVANE_BUILD_FUZZERS=ON -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_GAME=OFF \
	    -DMORVANE_BUILD_EXAMPLES=OFF -DMORVANE_BUILD_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target morvane_sprite_fuzzer

# The fuzzer rewrites its log file for every input: it runs in a memory-backed directory where
# there is one.
fuzz-run: fuzz-build
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/crashes
	run=$$(mktemp -d /dev/shm/morvane-fuzz-XXXXXX 2>/dev/null || mktemp -d); \
	cd $$run && $(CURDIR)/$(FUZZER) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -max_len=8192 -timeout=25 -dict=$(CURDIR)/fuzz/sprite.dict \
	    -artifact_prefix=$(CURDIR)/$(FUZZ_DIR)/crashes/ \
	    $(CURDIR)/$(FUZZ_DIR)/corpus $(CURDIR)/sprites-simple $(addprefix $(CURDIR)/,$(wildcard fuzz/regressions)); \
	status=$$?; cd / && rm -rf $$run; exit $$status

# `make test` fuzzes for a minute wherever clang is installed.
fuzz-briefly:
	@if command -v clang++ >/dev/null; then \
	    $(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=$(TEST_FUZZ_SECONDS); \
	else echo "clang++ not found: the sprite reader is not fuzzed"; fi

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(NO_GTEST_DIR) $(FUZZ_DIR)
