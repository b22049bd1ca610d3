#!/bin/sh
# Fails, naming them, when any object file of the given static libraries has a C++ initialiser
# that runs at load (a namespace-scope object that needs construction).
symbols=$(nm -A "$@") || exit 2
found=$(printf '%s\n' "$symbols" | grep '_GLOBAL__sub_I_')
if [ -n "$found" ]; then
    echo "objects initialised at load:"
    printf '%s\n' "$found"
    exit 1
fi
