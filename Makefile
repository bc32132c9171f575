# The two commands a newcomer types: `make run` and `make test`.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
RUN_ARGS ?=
CMAKE_ARGS ?=

.PHONY: run test deps configure build bench clean

run: build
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

clean:
	rm -rf $(BUILD_DIR)
