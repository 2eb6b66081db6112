#!/usr/bin/env bash
# check-below-windows.sh FILE...: each FILE is a built library of a floor below
# the windows (foundation, model, generator). None may load Qt Widgets or a
# library of ours that does (every such library links windowkit), directly or
# through what it loads. Ends with "N passed, N failed".
set -u
passed=0 failed=0
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "not built: $file"
    failed=$((failed + 1))
    continue
  fi
  loaded="$(ldd "$file")" || { echo "ldd failed: $file"; failed=$((failed + 1)); continue; }
  windows="$(grep -oE 'lib(Qt6Widgets|windowkit|iconpack|boxpainter)\.so[^ ]*' <<<"$loaded" | sort -u)"
  if [ -n "$windows" ]; then
    echo "$(basename "$file") loads windows: $(tr '\n' ' ' <<<"$windows")"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
