# The two entry points of the project; both install what a fresh Debian 12 machine lacks.
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql \
            libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev poppler-utils fonts-liberation
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
DEMO_DB := build/demo/host.db
DEMO_PDF := build/demo/R10.pdf

.PHONY: demo screenshots test test-asan build deps

demo: build
	@mkdir -p build/demo
	@rm -f $(DEMO_DB)
	build/apps/r10ph/r10ph hostdb demo $(DEMO_DB) --seed 1
	build/apps/r10ph/r10ph demo --db $(DEMO_DB) --pdf $(DEMO_PDF)

# Paints the module's windows off screen into docs/screenshots/, on the demo host database.
screenshots: build
	@mkdir -p build/demo
	@[ -f $(DEMO_DB) ] || build/apps/r10ph/r10ph hostdb demo $(DEMO_DB) --seed 1
	build/apps/r10ph/r10ph screenshot --db $(DEMO_DB) --out docs/screenshots

test: build
	ctest --preset default

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

build: deps
	cmake --preset default
	cmake --build --preset default

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && $(SUDO) DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
