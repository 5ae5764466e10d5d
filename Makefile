# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
DIST_DIR   ?= .
FUZZ_TIME  ?= 60
FUZZ_FLAGS ?=
CMAKE_FLAGS ?=
CTEST_FLAGS ?=

.PHONY: all setup build build-asan build-fuzz build-bench run test test-main test-asan test-fuzz bench bench-huge fuzz \
  package dist clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR=ON $(CMAKE_FLAGS)

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_WERROR=ON \
	  -DQUILLORY_SANITIZE=ON $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD)

build-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)

# The core alone, built by clang for libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer.
$(FUZZ_BUILD)/build.ninja: | setup
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUILLORY_WERROR=ON -DQUILLORY_FUZZ=ON $(CMAKE_FLAGS)

build-fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target booklet_fuzz

# The benchmarks, built as the test build is, without the tests.
$(BENCH_BUILD)/build.ninja: | setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR=ON \
	  -DQUILLORY_BENCHMARKS=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS)

build-bench: setup $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD)

# New inputs go to the build folder's corpus, findings to its findings folder; the seeds in
# tests/fuzz/corpus are only read. An input that takes 10 s is a hang, and a finding.
FUZZ_RUN = mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings && \
  $(FUZZ_BUILD)/bin/booklet_fuzz -artifact_prefix=$(FUZZ_BUILD)/findings/ -print_final_stats=1 \
  -timeout=10 $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus tests/fuzz/corpus

run: build
	$(BUILD)/bin/quillory

test: test-main test-asan test-fuzz

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $$(nproc) $(CTEST_FLAGS)

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $$(nproc) $(CTEST_FLAGS)

bench: build-bench
	@scripts/setup --bench
	$(BENCH_BUILD)/bin/booklet_bench
	$(BENCH_BUILD)/bin/booklet_print_bench
	if [ -x $(BENCH_BUILD)/bin/cairo_peer_bench ]; then $(BENCH_BUILD)/bin/cairo_peer_bench; fi

# The fuzz target for a bounded time; any finding fails the run. The log is kept in the build
# folder and shown when something was found.
test-fuzz: build-fuzz
	@echo "fuzzing the core for $(FUZZ_TIME) s"
	@$(FUZZ_RUN) -max_total_time=$(FUZZ_TIME) >$(FUZZ_BUILD)/fuzz.log 2>&1; rc=$$?; \
	  grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec))' $(FUZZ_BUILD)/fuzz.log; \
	  if [ $$rc -ne 0 ]; then tail -n 100 $(FUZZ_BUILD)/fuzz.log; echo "fuzzing found a fault; the input is in $(FUZZ_BUILD)/findings" >&2; exit $$rc; fi

# The fuzz target until interrupted (FUZZ_FLAGS=-jobs=N runs several at once).
fuzz: build-fuzz
	$(FUZZ_RUN)

# A 1 GB book and a 100 MB single-line one, made in a temporary folder; not part of `make test`.
# The core first, then the main window.
bench-huge: build-bench
	$(BENCH_BUILD)/bin/huge_bench
	$(BENCH_BUILD)/bin/huge_window_bench

# The Debian package from debian/, built by dpkg-buildpackage with Debian's build flags from a copy
# of the source tree in $(PACKAGE_BUILD): quillory_<version>_<arch>.deb beside its .changes, which
# lintian checks. The package build runs the test suite, unless DEB_BUILD_OPTIONS holds nocheck.
PACKAGE_JOBS ?= 4
package: setup
	scripts/package $(PACKAGE_BUILD) -j$(PACKAGE_JOBS)
	lintian --display-info --pedantic --fail-on error,warning $(PACKAGE_BUILD)/quillory_*.changes

# The release tarball, quillory-VERSION.tar.xz in $(DIST_DIR), packed by git archive from the
# commit checked out (what is not committed is not in it) and without what .gitattributes marks
# export-ignore (the Debian packaging). The same commit gives the same tarball, byte for byte.
VERSION = $(shell sed -n 's/^project.Quillory VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist:
	@test -n "$(VERSION)" || { echo "dist: no version in CMakeLists.txt" >&2; exit 1; }
	@mkdir -p $(DIST_DIR)
	git archive --format=tar --prefix=quillory-$(VERSION)/ -o $(DIST_DIR)/quillory-$(VERSION).tar HEAD
	xz -6 -T1 -f $(DIST_DIR)/quillory-$(VERSION).tar
	@echo "$(DIST_DIR)/quillory-$(VERSION).tar.xz"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
