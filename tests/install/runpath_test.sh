#!/usr/bin/env bash
# The built programs must not look for libraries anywhere but the system's folders: an empty or
# relative RUNPATH/RPATH entry makes the loader search the current folder (or one relative to it),
# where a library on a pupil's USB stick would be loaded. Arguments: the programs to check.
set -euo pipefail
status=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "runpath: $program is missing" >&2
    status=1
    continue
  fi
  paths=$(readelf -d "$program" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  [ -z "$paths" ] && continue
  while IFS= read -r list; do
    # Split on ':' keeping empty entries: "a::b" and ":a" and "a:" each hold an empty one.
    IFS=: read -r -a entries <<< "$list:"
    if [ "${list: -1}" = ":" ] || [ "${list:0:1}" = ":" ] || [[ "$list" == *::* ]]; then
      echo "runpath: $program has an empty entry in '$list'" >&2
      status=1
    fi
    for entry in "${entries[@]}"; do
      case "$entry" in
        "") ;;
        /*|'$ORIGIN'|'$ORIGIN/'*) ;;
        *) echo "runpath: $program has the relative entry '$entry'" >&2; status=1 ;;
      esac
    done
  done <<< "$paths"
done
exit $status
