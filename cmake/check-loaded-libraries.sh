#!/usr/bin/env bash
# check-loaded-libraries.sh LIST: each line of LIST names a built program or
# library and the libraries it links that fill tables when they load. Each of
# those must be recorded as needed (DT_NEEDED), or the loader never loads it
# and its strings, icons and menus are missing. Ends with "N passed, N failed".
set -u
passed=0 failed=0
while read -r file libs; do
  [ -n "$file" ] || continue
  if [ ! -f "$file" ]; then
    echo "not built: $file"
    failed=$((failed + 1))
    continue
  fi
  needed="$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
  ok=1
  for lib in $libs; do
    if ! grep -qxF "$lib" <<<"$needed"; then
      echo "$(basename "$file") links $lib but would not load it"
      ok=0
    fi
  done
  if [ $ok -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done <"$1"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
