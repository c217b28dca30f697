#!/bin/sh
# Checks that the folders of src/ include each other one way only: the build
# lets a target name only the headers of the libraries it links, but a link
# added the wrong way round would let two layers include each other again.
# Prints the loop and fails if the folders' includes form one.
#
#   tools/check-layers.sh
set -eu
cd "$(dirname "$0")/../src"

# One "includer included" pair per include of a header of another folder;
# each of our headers names its folder (header names are unique in the tree).
edges=$(find . -name '*.h' -o -name '*.cpp' | sed 's@^\./@@' | xargs awk '
    FNR == 1 { folder = FILENAME; sub("/.*", "", folder) }
    /^#include "[^"\/]*"/ { name = $2; gsub("\"", "", name); wanted[folder " " name] = 1 }
    END {
        while (("find . -name \"*.h\"" | getline header) > 0) {
            sub("^\\./", "", header)
            depth = split(header, part, "/")
            home[part[depth]] = part[1]
        }
        for (key in wanted) {
            split(key, pair, " ")
            if (pair[2] in home && home[pair[2]] != pair[1])
                print pair[1], home[pair[2]]
        }
    }' | sort -u)

if ! order=$(printf '%s\n' "$edges" | tsort 2>&1); then
    echo "The folders of src/ include each other in a loop:"
    printf '%s\n' "$order" | grep -v '^[a-z]*$' || printf '%s\n' "$order"
    exit 1
fi
echo "One way, highest first: $(printf '%s\n' "$order" | paste -sd ' ')"
