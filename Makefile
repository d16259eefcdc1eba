# The commands the README gives; each installs what is missing and builds first.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
BALANCE_ARGS ?=
# Under the sanitizers the kept plays of the campaign replay one level per world (000, 010, 020, 030);
# make test replays them all.
SANITIZED_PLAYS_LEFT_OUT = KeptPlayTest.StillWinsWithItsStars/Level0[0-3][1-9]( |$$)
WEB_PORT ?= 8000

.PHONY: deps play test asan-test clang-test tsan-test fuzz bench install deb golden balance boosters format lint \
	web-deps web serve web-test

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
	ctest --preset clang -j$(JOBS) -E '$(SANITIZED_PLAYS_LEFT_OUT)'

tsan-test: deps
	cmake --preset tsan
	cmake --build --preset tsan -j$(JOBS)
	ctest --preset tsan -j$(JOBS)

# Every fuzz target for FUZZ_SECONDS (20 unless set) on its seed corpus; the targets come with make clang-test.
fuzz: deps
	cmake --preset clang
	cmake --build --preset clang -j$(JOBS)
	scripts/fuzz

bench: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS)
	for program in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
		echo "== $$program"; "$$program" || exit 1; \
	done

# The release build of the game and every file an install puts beside it; DESTDIR is honoured.
install: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target pathkeep package_files
	cmake --install build/release --prefix $(PREFIX) --strip

# build/release/pathkeep_VERSION_ARCH.deb, checked by lintian.
deb:
	scripts/install-deps dpkg-dev file lintian
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target pathkeep package_files
	cd build/release && cpack -G DEB
	lintian --fail-on error build/release/pathkeep_*.deb

# Rewrites the win script's golden trace hash, for when a change of the game's behaviour is meant.
golden: deps
	cmake --preset dev
	cmake --build --preset dev -j$(JOBS)
	PATHKEEP_UPDATE_GOLDEN=1 build/dev/tests/e2e_tests --gtest_filter='DeterminismTest.TheWinScriptsTraceKeepsItsGoldenHash'

# The level bot plays every level again: it rewrites the kept best plays the tests replay, and the table,
# with the share of 200 random builds that get 3 stars and the health margin of the best play.
balance: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target levelbot
	build/release/tools/levelbot --all --jobs $(JOBS) --random 200 --max-health --write tests/e2e/levels \
		--table tests/e2e/levels/balance.md $(BALANCE_ARGS)
	scripts/balance-targets || true

# What one bought booster is worth on each level, in tests/e2e/levels/boosters.md.
boosters: deps
	cmake --preset release
	cmake --build --preset release -j$(JOBS) --target levelbot
	scripts/booster-check --jobs $(JOBS)

web-deps:
	scripts/install-deps web

# The browser build in build/web; the libraries it links are built once into ~/.cache/pathkeep/wasm.
web: export NODE_PATH = /usr/share/nodejs
web: web-deps
	prefix=$$(scripts/build-wasm-libs) && \
		cmake --preset web -DCMAKE_FIND_ROOT_PATH="$$prefix" -DCMAKE_PREFIX_PATH="$$prefix"
	cmake --build --preset web -j$(JOBS)

# Serves the browser build to this machine only.
serve: web
	@echo "Pathkeep is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory build/web $(WEB_PORT)

web-test: web
	python3 tests/web/web_test.py build/web build/web-test

# The formatting check and clang-tidy on what the last change touched (scripts/lint --all: everything).
lint: deps
	JOBS=$(JOBS) scripts/lint

format:
	@command -v clang-format >/dev/null || { echo "make format needs clang-format: apt-get install clang-format"; exit 1; }
	find $(wildcard engine game app tests bench tools) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r clang-format -i
