# The commands the README gives; each installs what is missing and builds first.
JOBS ?= $(shell nproc)
ARGS ?=
BALANCE_ARGS ?=

.PHONY: deps play test asan-test clang-test bench golden balance format

deps:
	scripts/install-deps

# Only the game and what it reads: tests and benchmarks are left for make test and make bench.
play: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target pathkeep
	build/release/app/pathkeep $(ARGS)

test: deps
	cmake --preset dev
	cmake --build --preset dev -j$(JOBS)
	ctest --preset dev -j$(JOBS)

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan -j$(JOBS)

clang-test: deps
	cmake --preset clang
	cmake --build --preset clang -j$(JOBS)
	ctest --preset clang -j$(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS)
	for program in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
		echo "== $$program"; "$$program" || exit 1; \
	done

# Rewrites the win script's golden trace hash, for when a change of the game's behaviour is meant.
golden: deps
	cmake --preset dev
	cmake --build --preset dev -j$(JOBS)
	PATHKEEP_UPDATE_GOLDEN=1 build/dev/tests/e2e_tests --gtest_filter='DeterminismTest.TheWinScriptsTraceKeepsItsGoldenHash'

# The level bot plays every level again: it rewrites the kept best plays the tests replay, and the table.
balance: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target levelbot
	build/release/tools/levelbot --all --jobs $(JOBS) --write tests/e2e/levels --table tests/e2e/levels/balance.md $(BALANCE_ARGS)

format:
	@command -v clang-format >/dev/null || { echo "make format needs clang-format: apt-get install clang-format"; exit 1; }
	find $(wildcard engine game app tests bench tools) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format -i
