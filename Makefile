# Thin wrapper over CMake. `make` builds the release programs into build/bin/,
# `make test` runs every test in the release build and in a sanitizer build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The build tree's own makes, started by `cmake --build`, inherit this and so print
# no Entering/Leaving lines.
MAKEFLAGS += --no-print-directory
# WERROR=ON turns warnings into errors (.ci/run does); passed each time so that a
# build tree configured once with it does not keep it.
WERROR ?= OFF

.PHONY: all build programs asan test demo fuzz fuzz-coverage bench bench-check install uninstall package test-package clean \
        windows test-windows package-windows test-package-windows

all: build

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKROKIT_WERROR=$(WERROR)
	cmake --build build -j $(JOBS)

# The programs alone, without the tests (CMakeLists.txt lists them).
programs:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKROKIT_WERROR=$(WERROR)
	cmake --build build -j $(JOBS) --target programs

asan:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKROKIT_SANITIZE=ON -DKROKIT_WERROR=$(WERROR)
	cmake --build build-asan -j $(JOBS)

test: build asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

demo: programs
	examples/demo.sh build/bin

fuzz:
	fuzz/run.sh

# The lines of the kit that each fuzz target's corpus reaches (llvm-cov).
fuzz-coverage:
	fuzz/coverage.sh

# Times each program on one core at about 0.3, 1, 10 and 100 MB of generated input
# beside floors over the same bytes, then the shapes; BENCH_SIZES="0.3 1" for the
# small sizes only. bench-check also holds the figures against the targets.
bench: build
	bench/run.sh

bench-check: build
	bench/run.sh | tee build/bench.txt
	bench/targets.sh build/bench.txt

# The programs and `krokit` into $(PREFIX)/bin, the man pages into
# $(PREFIX)/share/man/man1, staged under $(DESTDIR) when it is set. Each install adds
# the files it wrote to build/installed.txt; `make uninstall` removes those files,
# where they were written, for every install made from this tree.
PREFIX ?= /usr/local

install: programs
	packaging/install.sh cmake build "$(PREFIX)" "$(DESTDIR)" build/installed.txt

uninstall:
	packaging/uninstall.sh build/installed.txt

# build-deb/krokit_<version>_<arch>.deb, built apart with the package's layout and
# hardening flags; `make test-package` also holds it against lintian and, as root,
# installs it, runs it and removes it.
package:
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DKROKIT_TESTS=OFF \
	  -DKROKIT_DEB_LAYOUT=ON -DKROKIT_HARDEN=ON -DKROKIT_WERROR=$(WERROR)
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB

test-package: package
	tests/install/package.sh build-deb/krokit_*.deb

# The Windows build (MinGW-w64) in build-windows/, its tests under Wine (the prefix
# in build-windows/wine/), and build-windows/krokit-<version>-win64.zip.
windows:
	cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKROKIT_WERROR=$(WERROR)
	cmake --build build-windows -j $(JOBS)

test-windows: windows
	cd build-windows && ctest --output-on-failure -j $(JOBS)

package-windows: windows
	cmake --build build-windows --target package-windows

# The zip unpacked and its programs run under Wine as README.txt shows them.
test-package-windows: package-windows
	tests/windows/zip_check.sh build-windows/krokit-*-win64.zip build-windows/wine.sh \
	  $$(cat build-windows/programs.txt)

clean:
	rm -rf build build-asan build-fuzz build-fuzz-cov build-windows build-deb
