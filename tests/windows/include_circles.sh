#!/usr/bin/env bash
# Whether the units of a folder (a header and its .cpp) include one another in a
# circle: tsort names the circle and fails if they do.
#   tests/windows/include_circles.sh <folder>
set -euo pipefail
cd "${1:?usage: include_circles.sh <folder>}"
for file in *.h *.cpp; do
    unit=${file%.*}
    sed -n 's/^#include "\(.*\)\.h"$/\1/p' "$file" | while read -r included; do
        if [[ -e $included.h && $included != "$unit" ]]; then
            echo "$unit $included"
        fi
    done
done | tsort >/dev/null
