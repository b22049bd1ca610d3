# The two entry points of the project; both install what a fresh Debian 12 machine lacks.
PACKAGES := cmake ninja-build g++ git qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libdeflate-dev \
            pkg-config libgtest-dev poppler-utils fonts-liberation clang libclang-rt-14-dev \
            clang-format ccache fonts-dejavu-core fonts-symbola icc-profiles-free qpdf ghostscript \
            python3 libglib2.0-dev qt6-translations-l10n
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
DEMO_DB := build/demo/host.db
DEMO_PDF := build/demo/R10.pdf

SQL_CHECK := tools/oracle-sql-check
FUZZERS := connection_text list_field settings_file sql_dialect num_edit_keys
FUZZ_SECONDS ?= 60
# Tests run side by side, one a processor: each is a process of its own with its own host file.
TEST_JOBS ?= $(shell nproc)

.PHONY: demo screenshots test test-asan sql-check fuzz install-check format-check build deps

demo: build
	@mkdir -p build/demo
	@rm -f $(DEMO_DB)
	build/apps/r10ph/r10ph hostdb demo $(DEMO_DB) --seed 1
	build/apps/r10ph/r10ph demo --db $(DEMO_DB) --pdf $(DEMO_PDF)
	tools/check_pdf_archival.py $(DEMO_PDF) --r10-identity

# Paints the module's windows off screen into docs/screenshots/, on the demo host database.
screenshots: build
	@mkdir -p build/demo
	@[ -f $(DEMO_DB) ] || build/apps/r10ph/r10ph hostdb demo $(DEMO_DB) --seed 1
	build/apps/r10ph/r10ph screenshot --db $(DEMO_DB) --out docs/screenshots
	R10PH_HOSTED_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen \
	    build/tests/hosted/hosted_tests --gtest_filter='*Search*'

test: build
	ctest --preset default -j $(TEST_JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(TEST_JOBS)

# Every statement of the module, as rendered for Oracle, through an ANTLR PL/SQL parser pinned in
# $(SQL_CHECK)/package-lock.json.
sql-check: build
	@command -v npm >/dev/null || { $(SUDO) apt-get update && $(SUDO) apt-get install -y nodejs npm; }
	cd $(SQL_CHECK) && npm ci --no-audit --no-fund
	build/apps/r10ph/r10ph sql --json > build/statements.json
	cd $(SQL_CHECK) && node --import ./register.mjs check.mjs ../../build/statements.json

# Each fuzz target for FUZZ_SECONDS, from the seeds in fuzz/corpus, as many at a time as there are
# processors; a finding fails the run.
fuzz: deps
	CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz
	fuzz/run_targets.sh build-fuzz $(FUZZ_SECONDS) $(FUZZERS)

# A fresh clone of the committed tree, built without the tests, installed with cmake --install into
# a prefix, and small hosts built against the installed header alone (tests/install/).
install-check: deps
	tests/install/check_install.sh "$(CURDIR)" "$(CURDIR)/build/install-check" $(CONFIGURE_OPTIONS)

# Every tracked C++ file as .clang-format lays it out.
format-check: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# CONFIGURE_OPTIONS: more cmake options for the default build and the install check's clone, e.g.
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
build: deps
	cmake --preset default $(CONFIGURE_OPTIONS)
	cmake --build --preset default

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update && $(SUDO) DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
