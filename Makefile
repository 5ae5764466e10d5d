# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
CTEST_FLAGS ?=

.PHONY: all setup build build-asan run test test-main test-asan bench fuzz clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR=ON $(CMAKE_FLAGS)

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_WERROR=ON \
	  -DQUILLORY_SANITIZE=ON -DQUILLORY_BENCHMARKS=OFF $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD)

build-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)

run: build
	$(BUILD)/bin/quillory

test: test-main test-asan

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $$(nproc) $(CTEST_FLAGS)

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $$(nproc) -LE no-sanitizer $(CTEST_FLAGS)

bench: build
	$(BUILD)/bin/booklet_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
