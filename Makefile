# Quorvent: the two commands that do all the set-up on a fresh machine.
#   make run   installs what is missing, builds and starts the program on SQLite
#   make test  installs what is missing, builds and runs every test (SQLite and a
#              throwaway PostgreSQL cluster)
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench clean format

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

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

bench: build
	QT_QPA_PLATFORM=offscreen bash scripts/with-postgres.sh bash scripts/run-benchmarks.sh $(BUILD)

format:
	find app platform core shell payroll employees payslips listings costs declarations tables models custom mail documents dbupdate bench \
	  -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
