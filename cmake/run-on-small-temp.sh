#!/usr/bin/env bash
# run-on-small-temp.sh KB COMMAND...: runs COMMAND in a mount namespace of its
# own whose /tmp is an empty file system of KB kilobytes, so that a test can
# fill the temporary folder as a full disk leaves it without filling the
# machine's. The folder holds the file .bvn-small-temp, by which the test
# knows it is its own. Mounting needs root: without it the run is skipped
# (ends with 77).
set -u
kb=$1
shift
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "skipped: a temporary folder of its own needs root and mount namespaces"
  exit 77
fi
# The new /tmp hides what lies below the old one: a checkout, build or
# program there could not be reached.
for place in "$(dirname "$0")" "$PWD" "$1"; do
  case "$(realpath -m "$place")/" in
  /tmp/*)
    echo "skipped: $place lies in /tmp, which this run covers with a file system of its own"
    exit 77
    ;;
  esac
done
exec unshare -m --propagation private bash -c '
  kb=$1
  shift
  mount -t tmpfs -o "size=${kb}k,mode=1777" bvn-small-temp /tmp || exit 77
  : >/tmp/.bvn-small-temp || exit 77
  exec "$@"' run-on-small-temp "$kb" "$@"
