#!/usr/bin/env bash
# What an integrator does with r10ph: clone the repository, build it without the tests (so without
# GoogleTest and Qt Test), `cmake --install` it into a prefix, and build a host against that prefix
# alone. The clone and its build are deleted before anything installed runs, so nothing can come
# from them. Usage: check_install.sh REPOSITORY WORK_DIR [CMAKE_OPTION...] (WORK_DIR is emptied
# first; the options go to the clone's configuration). The clone compiles through the repository's
# compiler cache, build/.ccache.
set -euo pipefail
repository=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$work/source
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "install check: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
git clone --quiet --no-hardlinks "$repository" "$source_dir"
cmake -S "$source_dir" -B "$source_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON -DR10PH_CCACHE_DIR="$repository/build/.ccache" \
    "${@:3}" >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "the clone does not configure without the tests"; }
cmake --build "$source_dir/build"
cmake --install "$source_dir/build" --prefix "$prefix" >"$work/install.log"
rm -rf "$source_dir"

library_dir=$prefix/lib
soname=$(readelf -d "$library_dir/libr10ph.so" 2>/dev/null | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ $soname == libr10ph.so.[0-9]* ]] || fail "$library_dir/libr10ph.so has no versioned soname"
for file in "bin/r10ph" "bin/r10-host" "lib/$soname" "include/r10ph_exports.h"; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done

# The header alone, in C and in C++, with nothing but the prefix on the include path.
for language in "cc -std=c99 -x c" "c++ -std=c++17 -x c++"; do
    echo '#include <r10ph_exports.h>' |
        $language -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$prefix/include" - ||
        fail "the installed header does not compile on its own ($language)"
done
c++ -std=c++17 -Wall -Wextra -Werror -I "$prefix/include" "$here/load_exports.cpp" -ldl \
    -o "$work/load_exports"
c++ -std=c++17 -Wall -Wextra -Werror -I "$prefix/include" "$here/link_exports.cpp" \
    -L "$library_dir" -Wl,-rpath,"$library_dir" -lr10ph -o "$work/link_exports"

"$work/load_exports" "$library_dir/$soname" "$work/missing.conf"
"$work/link_exports"
# The installed programs, from the prefix: r10-host finds the library through its run path.
host_output=$("$prefix/bin/r10-host" --calls LibExit) &&
    [ "$host_output" = "r10-host: LibExit returned" ] ||
    fail "the installed r10-host does not load the installed library"
"$prefix/bin/r10ph" sql >/dev/null || fail "the installed r10ph does not run"
echo "install check: $prefix holds bin/r10ph, bin/r10-host, lib/$soname and include/r10ph_exports.h;" \
    "a host built against it loads the library"
