# Quorvent: the two commands that do all the set-up on a fresh machine.
#   make run   installs what is missing, builds and starts the program on SQLite
#   make test  installs what is missing, builds and runs every test (SQLite and a
#              throwaway PostgreSQL cluster)
#   make sanitize  the same tests built with AddressSanitizer and
#              UndefinedBehaviorSanitizer (any finding, leaks included, fails
#              the test); slow, run it before an issue ends
BUILD ?= build
JOBS  ?= $(shell nproc)
# Line tables only (-g1): enough for a debugger's backtrace, and each target's
# precompiled header stays a fraction of its full-debug size (a full-debug
# build takes some 17 GB, most of it precompiled headers).
DEBUG_FLAGS := -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench sanitize clean format format-check

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(DEBUG_FLAGS) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: the test executables are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quorvent
	$(BUILD)/app/quorvent

test: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF $(DEBUG_FLAGS) \
	  $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
	  bash scripts/with-postgres.sh ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh bash scripts/run-benchmarks.sh $(BUILD)

# Every source file the project tracks, formatted with the root .clang-format;
# CI runs format-check, so a file left unformatted does not land.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')

format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "format-check: ok"

clean:
	rm -rf $(BUILD)
