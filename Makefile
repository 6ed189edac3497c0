# SPDX-License-Identifier: MIT
# The two commands a newcomer needs: `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test tsan bench build deps clean

deps:
	@./scripts/install-deps.sh

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_TESTS=OFF $(CMAKE_FLAGS)

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/src/app/solitaire $(ARGS)

build/test/build.ninja:
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOLITAIRE_SANITIZE=ON $(CMAKE_FLAGS)

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
		ctest --output-on-failure -j $(JOBS) --timeout 300

# The advertising layer's thread checks (network threads against the frame loop) under
# ThreadSanitizer; only their test programs and what they link are built.
TSAN_TESTS = tests/sdk/ads/qx_ads_tests tests/sdk/adapters/qx_adapters_tests
# The solver's worker thread and the table's watch over it (their tests only, from larger programs).
TSAN_FILTERED = tests/solver/solver_tests:BackgroundSolver* tests/control/control_tests:WinnableWatch*

build/tsan/build.ninja:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOLITAIRE_TSAN=ON $(CMAKE_FLAGS)

tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target $(notdir $(TSAN_TESTS)) $(notdir $(foreach t,$(TSAN_FILTERED),$(firstword $(subst :, ,$(t)))))
	# Each runs in its own build folder, as under ctest, where its pictures and files belong.
	for t in $(TSAN_TESTS); do \
		(cd build/tsan/$${t%/*} && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./$${t##*/}) || exit 1; \
	done
	set -f; for t in $(TSAN_FILTERED); do \
		p=$${t%%:*}; \
		(cd build/tsan/$${p%/*} && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./$${p##*/} --gtest_filter="$${t#*:}") || exit 1; \
	done

build/bench/build.ninja:
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=ON $(CMAKE_FLAGS)

bench: deps build/bench/build.ninja
	cmake --build build/bench -j $(JOBS)
	./scripts/run-benches.sh build/bench

clean:
	rm -rf build
