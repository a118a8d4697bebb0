# Thin wrapper over CMake: `make run` starts the editor, `make test` runs every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 10
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
WINDOWS_BUILD ?= build-windows
CLANG_BUILD ?= build-clang

.PHONY: all deps configure build run test bench fuzz-build clang-build fuzz fuzz-smoke sanitize tsan windows-build windows-test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/vexmora

test: build fuzz-build clang-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)
	@$(MAKE) --no-print-directory windows-test

# The portable half (no Qt) cross-built for Windows with MinGW-w64, its tests run under wine in
# a wine prefix of the build folder's own, made before the build (which lists the tests).
windows-build: deps
	@test -f $(WINDOWS_BUILD)/build.ninja || cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/MinGW.cmake
	@scripts/wine-run.sh --boot $(WINDOWS_BUILD)
	@cmake --build $(WINDOWS_BUILD)

windows-test: windows-build
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

BENCH_JACK ?= vexmora-bench-$(shell id -u)

bench: build
	$(BUILD)/bench/vexmora_bench
	$(BUILD)/bench/vexmora_editor_bench
	scripts/with-jack.sh $(BENCH_JACK) $(BUILD)/bench/jack $(BUILD)/bench/vexmora_jack_bench \
	  --benchmark_filter=-CheckAddressesOverJack/64
	VEXMORA_JACK_PERIOD=64 scripts/with-jack.sh $(BENCH_JACK)-64 $(BUILD)/bench/jack-64 \
	  $(BUILD)/bench/vexmora_jack_bench --benchmark_filter=CheckAddressesOverJack/64
	# The start-up once more where no JACK server answers: the program then runs on RtMidi's link.
	JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=$(BENCH_JACK)-none $(BUILD)/bench/vexmora_jack_bench \
	  --benchmark_filter=StartUpToTheWindow/peers:0

# The fuzz targets, built with clang, libFuzzer and the sanitizers.
fuzz-build: deps
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMORA_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) --target vexmora_fuzzers

# The whole tree, tests included, once more with clang and its warnings as errors; the libraries'
# headers are system includes and do not count. No optimisation and no debug information: it is
# only compiled and linked, not run, and so costs the least.
clang-build: deps
	@test -f $(CLANG_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE= -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	@cmake --build $(CLANG_BUILD)

fuzz-smoke: fuzz-build
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

fuzz: fuzz-build
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every test with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@test -f $(SANITIZE_BUILD)/build.ninja || cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMORA_SANITIZE=ON
	@cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# The threads of the link, the stand-in, the inquiry, the address check and the device watch
# with ThreadSanitizer: the unit tests, then the end-to-end tests over JACK. A report stops the
# test with exit code 66; tests/tsan.supp holds only reports inside the libraries.
TSAN_TESTS ?= ^(vexmora_jack_backend_test|vexmora_jack_link_test|vexmora_jack_devices_test|vexmora_jack_find_test|vexmora_input_flood_test|vexmora_jack_fault_test|vexmora_standin_[a-z_]*test|vexmora_findinstrument_test|vexmora_addresses_jack_test|vexmora_reconnect_test)$$
TSAN_ENV = QTEST_ENVIRONMENT=tsan TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp"

tsan: deps
	@test -f $(TSAN_BUILD)/build.ninja || cmake -S . -B $(TSAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMORA_TSAN=ON
	@cmake --build $(TSAN_BUILD)
	cd $(TSAN_BUILD) && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) -L unit
	cd $(TSAN_BUILD) && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(WINDOWS_BUILD) $(CLANG_BUILD)
