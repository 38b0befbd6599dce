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

PLAY_PACKAGES := cmake g++ make pkg-config libsfml-dev libopenal-dev libx11-dev libxext-dev libgl-dev libncurses-dev
# tmux: the terminal back end's end-to-end tests play in a tmux pane; kitty: held keys in a
# terminal that reports releases. twm: a small window manager, for the screen-size tests that run
# under one. libtcod: the maps' field of view and paths are checked against it.
TEST_PACKAGES := $(PLAY_PACKAGES) libgtest-dev xvfb xauth xdotool tmux kitty twm libtcod-dev
# The sprite reader's fuzzer: clang's libFuzzer; `make test` installs it too, so CI fuzzes.
FUZZ_PACKAGES := $(PLAY_PACKAGES) clang libclang-rt-dev
TEST_PACKAGES += clang libclang-rt-dev
# The draw benchmark's peer: libtcod drawing the same full screen (with SDL2, which it brings).
BENCH_PACKAGES := $(TEST_PACKAGES) libtcod-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The web build: Debian's Emscripten, whose optimizer needs Debian's acorn (found through
# NODE_PATH), and Chromium for the browser test. Node.js and npm come from Debian only where the
# machine has no npm of its own, since Debian's npm conflicts with other Node.js packages.
WEB_DIR ?= build-web
WEB_TREE ?= build-web-cmake
WEB_PORT ?= 8080
WEB_PACKAGES := cmake make emscripten node-acorn $(if $(shell command -v npm 2>/dev/null),,nodejs npm)
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

# Installs the listed packages that dpkg does not report as installed, waiting for another
# install on the machine to finish rather than failing on its lock.
APT_WAIT := -o DPkg::Lock::Timeout=600
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get $(APT_WAIT) update && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get $(APT_WAIT) install -y --no-install-recommends $$missing; \
	fi
endef

.PHONY: fuzz deps-fuzz fuzz-build fuzz-run fuzz-briefly
.PHONY: web serve-web web-test deps-web deps-web-test
.PHONY: play test build build-game game-without-gtest unit-tests window-tests e2e-tests consumer-tests bench bench-maps bench-terminal screenshots sounds deps-play deps-test deps-bench clean
.PHONY: sfml3 sfml3-tests deps-sfml3
.PHONY: windows windows-test windows-test-where-wine deps-windows windows-sources

play: deps-play build-game
	./$(BUILD_DIR)/game/sharktank

# Only what playing needs: the engine, the game and its program; no test package is required.
build-game:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_EXAMPLES=OFF -DMORVANE_BUILD_BENCHMARKS=OFF $(GAME_CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target sharktank

test: deps-test game-without-gtest unit-tests fuzz-briefly window-tests e2e-tests consumer-tests sfml3-tests web-test \
    windows-test-where-wine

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

# The same window and end-to-end tests against SFML 3, built from its release source when the
# tarball is there (Debian 12 packages only SFML 2.5). SFML is built once, with only the modules
# the engine uses, and reused until the tarball changes; the project gets a build tree of its own
# with SFML 3 first on CMAKE_PREFIX_PATH, so that it is found before the system's SFML 2.5. The
# SFML libraries find each other in their own folder, whichever of them a program links directly.
SFML3_TARBALL ?= ../shared/vendor/SFML-3.0.2.tar.gz
SFML3_DIR ?= build-sfml3
SFML3_PREFIX := $(abspath $(SFML3_DIR)/sfml/prefix)
SFML3_BUILT := $(SFML3_DIR)/sfml/built
SFML3_PROJECT_DIR := $(SFML3_DIR)/morvane
SFML3_PACKAGES := cmake g++ make pkg-config libfreetype-dev libflac-dev libvorbis-dev libx11-dev \
    libxrandr-dev libxcursor-dev libxi-dev libudev-dev libgl-dev

ifneq ($(wildcard $(SFML3_TARBALL)),)
sfml3: deps-sfml3 $(SFML3_BUILT)

deps-sfml3:
	$(call install_missing,$(SFML3_PACKAGES))

$(SFML3_BUILT): $(SFML3_TARBALL) | deps-sfml3
	rm -rf $(SFML3_DIR)/sfml
	mkdir -p $(SFML3_DIR)/sfml/source
	tar xzf $(SFML3_TARBALL) -C $(SFML3_DIR)/sfml/source --strip-components=1
	cmake -S $(SFML3_DIR)/sfml/source -B $(SFML3_DIR)/sfml/build -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_INSTALL_PREFIX=$(SFML3_PREFIX) -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_RPATH='$$ORIGIN' \
	    -DBUILD_SHARED_LIBS=ON -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_CONFIGURE_EXTRAS=OFF >/dev/null
	cmake --build $(SFML3_DIR)/sfml/build -j $(JOBS)
	cmake --install $(SFML3_DIR)/sfml/build >/dev/null
	touch $@

# The program must have been linked against SFML 3, not the system's 2.5, before its tests count.
sfml3-tests: deps-test sfml3
	cmake -S . -B $(SFML3_PROJECT_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH=$(SFML3_PREFIX) \
	    -DMORVANE_BUILD_TESTS=ON -DMORVANE_BUILD_EXAMPLES=ON -DMORVANE_BUILD_BENCHMARKS=OFF
	cmake --build $(SFML3_PROJECT_DIR) -j $(JOBS)
	@ldd $(SFML3_PROJECT_DIR)/game/sharktank | grep -q 'libsfml-graphics\.so\.3[.0-9]* => $(SFML3_PREFIX)/' || \
	    { echo "sharktank is not linked against $(SFML3_PREFIX)/lib/libsfml-graphics.so.3"; exit 1; }
	cd $(SFML3_PROJECT_DIR) && $(XVFB) ctest -L window --output-on-failure
	cd $(SFML3_PROJECT_DIR) && ctest -L e2e --output-on-failure
else
sfml3 sfml3-tests:
	@echo "No SFML 3 source at '$(SFML3_TARBALL)': the SFML 3 leg is skipped"
endif

# Shark Tank for Windows, cross-built here with mingw-w64: SFML 3 built once for Windows, static,
# with its dependencies from Debian's source packages (a deb-src entry is added beside the deb one
# where there is none), reused until the tarball changes; then the engine, the game and the
# examples, and $(WINDOWS_ZIP) holding sharktank.exe (no DLL beyond Windows' own) and its data.
# `make windows-test` runs the unit tests built for Windows and the zip's game under Wine, in a
# Wine folder of its own inside $(WINDOWS_DIR).
WINDOWS_DIR ?= build-windows
WINDOWS_TREE := $(WINDOWS_DIR)/morvane
WINDOWS_SFML_PREFIX := $(abspath $(WINDOWS_DIR)/sfml/prefix)
WINDOWS_SFML_BUILT := $(WINDOWS_DIR)/sfml/built
WINDOWS_SOURCES := $(WINDOWS_DIR)/deps
WINDOWS_SOURCES_FETCHED := $(WINDOWS_SOURCES)/fetched
WINDOWS_ZIP := $(WINDOWS_DIR)/dist/sharktank-windows.zip
WINDOWS_SOURCE_PACKAGES := freetype libogg libvorbis flac
# googletest: its source, built for Windows with the unit tests.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-x86-64-posix wine wine64 zip unzip googletest
WINDOWS_TEST_PACKAGES := $(WINDOWS_PACKAGES) $(TEST_PACKAGES)
WINE_ENV := WINEPREFIX=$(abspath $(WINDOWS_DIR)/wine) WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
APT_SOURCES := /etc/apt/sources.list.d

deps-windows:
	$(call install_missing,$(WINDOWS_PACKAGES))

# Debian's sources of SFML's dependencies. Where apt has no deb-src entry, one is made from each
# deb entry (a .sources file or sources.list lines) before the download.
$(WINDOWS_SOURCES_FETCHED):
	@if ! grep -qs '^[[:space:]]*\(Types:.*\)\?deb-src' /etc/apt/sources.list $(APT_SOURCES)/*.list $(APT_SOURCES)/*.sources; then \
	    for f in $(APT_SOURCES)/*.sources; do [ -f "$$f" ] && \
	        sed 's/^Types:.*/Types: deb-src/' "$$f" | $(SUDO) tee "$${f%.sources}-src.sources.tmp" >/dev/null && \
	        $(SUDO) mv "$${f%.sources}-src.sources.tmp" "$(APT_SOURCES)/$$(basename "$${f%.sources}")-src.sources"; done; \
	    if [ -f /etc/apt/sources.list ]; then \
	        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $(SUDO) tee $(APT_SOURCES)/debian-src.list >/dev/null; fi; \
	    $(SUDO) apt-get $(APT_WAIT) update >/dev/null; \
	fi
	rm -rf $(WINDOWS_SOURCES) && mkdir -p $(WINDOWS_SOURCES)
	cd $(WINDOWS_SOURCES) && apt-get source --download-only $(WINDOWS_SOURCE_PACKAGES) >/dev/null 2>&1 || \
	    { $(SUDO) apt-get $(APT_WAIT) update >/dev/null && apt-get source --download-only $(WINDOWS_SOURCE_PACKAGES) >/dev/null; }
	touch $@

windows-sources: deps-windows $(WINDOWS_SOURCES_FETCHED)

$(WINDOWS_SFML_BUILT): $(SFML3_TARBALL) windows/build-sfml.sh windows/MinGW.cmake | windows-sources
	windows/build-sfml.sh $(SFML3_TARBALL) $(WINDOWS_SOURCES) $(WINDOWS_DIR)/sfml/work $(WINDOWS_SFML_PREFIX) $(JOBS)
	touch $@

# One tree for the program and the tests: the tests link the same engine.
windows: deps-windows $(WINDOWS_SFML_BUILT)
	cmake -S . -B $(WINDOWS_TREE) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/windows/MinGW.cmake \
	    -DCMAKE_PREFIX_PATH=$(WINDOWS_SFML_PREFIX) -DCMAKE_BUILD_TYPE=Release -DMORVANE_SFML_MAJOR=3 \
	    -DMORVANE_BUILD_TESTS=ON -DMORVANE_GTEST_SOURCE_DIR=/usr/src/googletest -DMORVANE_BUILD_BENCHMARKS=OFF \
	    -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
	cmake --build $(WINDOWS_TREE) -j $(JOBS) --target sharktank
	cmake --build $(WINDOWS_TREE)/examples -j $(JOBS)
	windows/make-zip.sh $(CURDIR) $(WINDOWS_TREE)/game/sharktank.exe $(WINDOWS_DIR)/dist

# The unit tests under Wine through CMake's emulator, with one Wine server kept running for them
# all; then the zip's game played from outside, from the Linux build's test programs.
windows-test: windows
	$(call install_missing,$(WINDOWS_TEST_PACKAGES))
	cmake --build $(WINDOWS_TREE) -j $(JOBS) --target morvane_unit_tests
	cmake -S . -B $(BUILD_DIR) -DMORVANE_WINDOWS_ZIP=$(abspath $(WINDOWS_ZIP)) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target morvane_wine_tests
	@[ -f $(WINDOWS_DIR)/wine/system.reg ] || { echo "Making the Wine folder $(WINDOWS_DIR)/wine"; \
	    $(WINE_ENV) wineboot -i >/dev/null 2>&1; $(WINE_ENV) wineserver -w; }
	@# Wine's own services start with the first program and keep its output open, which would
	@# hold up whatever reads it: for the unit tests they start here, on /dev/null, and stay with
	@# the server. The game's runs start Wine afresh on each virtual screen, whose window the
	@# desktop of that run's own services shows.
	$(WINE_ENV) wineserver -p >/dev/null 2>&1; $(WINE_ENV) wineboot >/dev/null 2>&1; \
	(cd $(WINDOWS_TREE) && $(WINE_ENV) ctest -L unit -j $(JOBS) --output-on-failure); \
	status=$$?; $(WINE_ENV) wineserver -k >/dev/null 2>&1; $(WINE_ENV) wineserver -w >/dev/null 2>&1; \
	[ $$status -eq 0 ] && (cd $(BUILD_DIR) && $(WINE_ENV) ctest -L wine --output-on-failure); \
	status=$$?; $(WINE_ENV) wineserver -k >/dev/null 2>&1; exit $$status

# `make test` plays the Windows build wherever Wine can be installed.
windows-test-where-wine:
	@if command -v wine >/dev/null || apt-cache show wine >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory windows-test; \
	else echo "Wine cannot be installed here: the Windows leg is skipped"; fi

bench: deps-bench build
	$(BENCH_XVFB) ./$(BUILD_DIR)/bench/morvane_draw_bench
	./$(BUILD_DIR)/bench/morvane_world_bench
	$(XVFB) ./$(BUILD_DIR)/bench/morvane_allocation_bench
	$(XVFB) ./$(BUILD_DIR)/bench/morvane_start_up_bench
	$(MAKE) --no-print-directory bench-maps
	$(MAKE) --no-print-directory bench-terminal

# Field of view, A* and Dijkstra maps against libtcod's on the same caves, and drawing a map far
# larger than the screen beside one the screen's size; no window needed.
bench-maps: deps-bench build
	./$(BUILD_DIR)/bench/morvane_map_bench

# What `sharktank --terminal` sends through the terminal each second of play, the pointer sweeping.
bench-terminal: deps-test build
	START_KEYS=p SETTLE=4 END_LOG=GameOver SECONDS_MEASURED=30 \
	    bench/terminal-bytes.sh ./$(BUILD_DIR)/game/sharktank --terminal --data-dir $(CURDIR)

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

# Shark Tank as a web page in $(WEB_DIR), ready for any static file server: sharktank.html, .js,
# .wasm and .data (the sprites, the sounds and the font), built with Emscripten's toolchain; the
# examples beside it (morvane_bouncer.html, morvane_snake.html, morvane_rogue.html), and Breakout (breakout.html) built
# as a game's own project builds its page: against the engine's web package, installed into
# $(WEB_TREE)/prefix, with find_package.
web: deps-web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_TREE) -DCMAKE_BUILD_TYPE=Release \
	    -DMORVANE_BUILD_TESTS=OFF -DMORVANE_BUILD_BENCHMARKS=OFF -DMORVANE_WEB_OUTPUT_DIR=$(CURDIR)/$(WEB_DIR)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_TREE) -j $(JOBS) --target sharktank morvane_bouncer morvane_snake morvane_rogue
	$(EMSCRIPTEN_ENV) cmake --install $(WEB_TREE) --prefix $(CURDIR)/$(WEB_TREE)/prefix --component Unspecified >/dev/null
	$(EMSCRIPTEN_ENV) emcmake cmake -S tests/consumer/web -B $(WEB_TREE)/consumer -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_PREFIX_PATH=$(CURDIR)/$(WEB_TREE)/prefix -DCMAKE_FIND_ROOT_PATH=$(CURDIR)/$(WEB_TREE)/prefix \
	    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(CURDIR)/$(WEB_DIR) >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_TREE)/consumer -j $(JOBS)

serve-web: web
	node tests/web/serve.mjs $(WEB_DIR) $(WEB_PORT)

# The page in headless Chromium, driven by puppeteer-core (installed from the lock file).
web-test: web deps-web-test
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	MORVANE_WEB_DIR=$(CURDIR)/$(WEB_DIR) node --test --test-reporter=tap tests/web/web.test.mjs

deps-web:
	$(call install_missing,$(WEB_PACKAGES))

deps-web-test:
	$(call install_missing,$(WEB_TEST_PACKAGES))

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(NO_GTEST_DIR) $(FUZZ_DIR) $(SFML3_DIR) $(WEB_DIR) $(WEB_TREE) $(WINDOWS_DIR)
