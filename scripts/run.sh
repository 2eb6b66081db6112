#!/usr/bin/env bash
# Sets up, builds the designer, installs it for the user and starts it:
#   scripts/run.sh [PROJECT-FILE]
# The desktop entry, the program icon and the file types (.zqt, .ftpl,
# .zqsl) go under $XDG_DATA_HOME (by default ~/.local/share), so the desktop
# opens projects and templates with this build; both desktop databases are
# refreshed. BREVANTO_BUILD names a build folder that is configured already
# (only the program is built there); otherwise build/ is configured for a
# release build with debug information.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
say() { echo "run.sh: $*" >&2; }
say "checking the Debian packages building and running the designer needs"
"$root/scripts/setup.sh" run
if [ -n "${BREVANTO_BUILD:-}" ]; then
  build="$(cd "$BREVANTO_BUILD" && pwd)"
else
  build="$root/build"
  if [ ! -f "$build/build.ninja" ]; then
    say "configuring a release build in $build (the first time takes a minute or two)"
  fi
  # Neither the tests nor the benchmarks: their packages are the test
  # command's (scripts/setup.sh test).
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBVN_BUILD_TESTS=OFF \
    -DBVN_BUILD_BENCH=OFF >/dev/null
fi
# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's jobs.
say "building the designer in $build (the first build takes many minutes, later ones seconds)"
cmake --build "$build" --target BrevantoForms

data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
install -m 644 "$build/share/applications/brevanto-forms.desktop" "$data/applications/"
install -m 644 "$build/share/mime/packages/brevanto-forms.xml" "$data/mime/packages/"
install -m 644 "$build/share/icons/hicolor/scalable/apps/brevanto-forms.svg" "$data/icons/hicolor/scalable/apps/"
update-mime-database "$data/mime"
update-desktop-database "$data/applications"

say "starting $build/bin/BrevantoForms"
exec "$build/bin/BrevantoForms" "$@"
