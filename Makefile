# Quorvent: the two commands that do all the set-up on a fresh machine.
#   make run   installs what is missing, builds and starts the program on SQLite
#   make test  installs what is missing, builds and runs every test (SQLite and a
#              throwaway PostgreSQL cluster)
#   make sanitize  the same tests built with AddressSanitizer and
#              UndefinedBehaviorSanitizer (any finding, leaks included, fails
#              the test); CI runs it whole, see .ci/run
# JOBS sets the compile jobs, TEST_JOBS the test programs' shards run at once.
BUILD ?= build
JOBS  ?= $(shell nproc)
TEST_JOBS ?= $(JOBS)
# ccache when it is installed. Every file is compiled with a precompiled
# header, which ccache caches only with this sloppiness.
CCACHE := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
# Line tables only (-g1): enough for a debugger's backtrace, and the
# precompiled headers and object files stay a fraction of their full-debug size.
DEBUG_FLAGS := -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench sanitize sanitize-build clean format format-check structure

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(DEBUG_FLAGS) $(CCACHE) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: the test executables are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvent
	$(BUILD)/app/quorvent

test: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) --repeat after-timeout:2

# The include circles, the includes that climb the libraries' ladder, and the
# functions and files past their length: exits non-zero while any remains
# (`make test` runs it as the test qv_estrutura; the build checks the ladder).
structure:
	python3 scripts/check-structure.py

SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
# -O0: the tests mostly wait on windows and the database, and an instrumented
# file compiles at -O0 in about half its time at -O1 (the test files, with
# their expanded assertion templates, in some 40 %); at -O2 it takes some 3.3
# times the checked build's compile time. The checks are the same at every
# level (at -O0 no check is optimised away).
SANITIZE_DEBUG_FLAGS := -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG"

# Test shards of half the checked ones' length: the instrumented tests run the
# slower, and the longest shard ends CI.
$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF $(SANITIZE_DEBUG_FLAGS) \
	  -DQV_TEST_SHARD_SECONDS=6 \
	  $(CCACHE) -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"

# SANITIZE_TARGETS limits the sanitizers' tree to those targets and
# SANITIZE_TESTS (a CTest regular expression) its tests to theirs; both empty:
# everything (as CI runs it).
SANITIZE_TARGETS ?=
SANITIZE_TESTS ?=

# The sanitizers' tree alone (CI builds it while the checked tests run).
sanitize-build: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) $(if $(SANITIZE_TARGETS),--target $(SANITIZE_TARGETS))

sanitize: sanitize-build
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
	  bash scripts/with-postgres.sh ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(TEST_JOBS) \
	  $(if $(SANITIZE_TESTS),-R '$(SANITIZE_TESTS)')

bench: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh bash scripts/run-benchmarks.sh $(BUILD)

# Every source file the project tracks, formatted with the root .clang-format;
# CI runs format-check, so a file left unformatted does not land.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')

format:
	@clang-format -i $(FORMAT_FILES)

# Checked on every core, 64 files to a process.
format-check:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 -n 64 -P $(shell nproc) clang-format --dry-run -Werror && echo "format-check: ok"

clean:
	rm -rf $(BUILD)
