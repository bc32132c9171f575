# The two commands a newcomer types: `make run` and `make test`. `make run` plays the online road
# with two copies of the game and the development server (scripts/run-autopilot); `make play`
# starts one copy of the game alone.
# `make sanitize` runs the whole test suite built with AddressSanitizer and UBSan;
# `make fuzz` runs every fuzz target for FUZZ_SECONDS each, all at once.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
RUN_ARGS ?=
CMAKE_ARGS ?=
SANITIZE_BUILD_DIR ?= build-sanitize
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14

.PHONY: run play test deps configure build bench clean sanitize fuzz

run: build
	bash scripts/run-autopilot $(BUILD_DIR)

play: build
	$(BUILD_DIR)/bin/hobnook $(RUN_ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds and runs every benchmark executable; not part of `make test`.
bench: build
	@for b in $(BUILD_DIR)/src/*/*_bench $(BUILD_DIR)/src/*/*/*_bench; do \
		[ -x "$$b" ] && echo "== $$b" && "$$b"; \
	done; true

# The whole suite with AddressSanitizer and UBSan; the first finding fails its test.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DHOBNOOK_SANITIZE=ON -DHOBNOOK_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure --no-tests=error -j $(JOBS)

# Only the fuzz targets and what they link are built with clang; see fuzz/run-targets.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DHOBNOOK_FUZZ=ON -DHOBNOOK_BENCHMARKS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD_DIR) --target hn_fuzz_targets -j $(JOBS)
	bash fuzz/run-targets $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(FUZZ_BUILD_DIR)
