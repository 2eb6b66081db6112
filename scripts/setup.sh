#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing. Does
# nothing when all is there.
#   scripts/setup.sh run    what building and running the designer needs
#                           (scripts/run.sh)
#   scripts/setup.sh test   that and what the tests and benchmarks need, and
#                           the German locale the tests use (scripts/test.sh;
#                           the default)
#   scripts/setup.sh --list MODE   prints the packages of the mode, one a
#                           line, and installs nothing
#
# To build and run: the compilers and build tools; Qt with its HTML engine and
# SVG icons; muparser, libzip and curl. jQuery, jQuery UI, the file upload
# library and the captcha font come from their Debian packages; configuring
# the build places them where generation looks for them
# (cmake/BvnClientLibs.cmake), and node with terser minifies the client
# scripts generated pages load. The preview serves the generated form with
# PHP's own server (php-cli), whose captcha images need PHP's GD extension
# (php-gd). desktop-file-utils and shared-mime-info install the desktop entry
# and the file types of the designer for the user; xdg-utils gives it the
# desktop's opener (xdg-open) for pages, files and folders.
#
# To test: GoogleTest and Google Benchmark; npm and Chromium drive the
# end-to-end browser tests. The database tests start a MariaDB server of
# their own (runtime/tests/db_server.php): the package's system service is
# never started. php-fpm serves the forms of the tests of requests that meet
# in several workers at once (runtime/tests/fpm_workers.php starts a pool of
# its own and speaks FastCGI to it; the package's service is never started). pyftpdlib (with pyOpenSSL for its TLS) is the FTP server the
# FTP tests start, with a certificate openssl makes. xvfb (xvfb-run, with
# xauth) and openbox give the desktop tests an X server and a window manager
# of their own; xdotool presses keys there through the X server, as a
# keyboard does. acl and attr (setfacl, setfattr) give the file-writing tests
# files with access lists and extended attributes, as users' files carry
# them; locales generates de_DE.UTF-8. libarchive-tools gives bsdtar, the tar
# reader of macOS and Windows, over the archives of submitted files. strace
# kills a test's child process at a named system call (a save killed just
# before its last step).
set -euo pipefail

RUN_PACKAGES=(
  g++ lld cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-webengine-dev libqt6svg6 libmuparser-dev libzip-dev libcurl4-openssl-dev
  libjs-jquery libjs-jquery-ui libjs-jquery-file-upload fonts-dejavu-core adwaita-icon-theme
  nodejs terser
  php-cli php-gd
  desktop-file-utils shared-mime-info xdg-utils
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  npm chromium
  mariadb-server mariadb-client php-mysql
  php-fpm
  python3-pyftpdlib python3-openssl openssl
  xvfb xauth openbox xdotool
  acl attr
  libarchive-tools
  strace
)

list=""
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
mode="${1:-test}"
case "$mode" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [--list] [run|test]" >&2
    exit 2
    ;;
esac
if [ -n "$list" ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# A package counts as there when it is installed or an installed package
# provides it (a Node.js build from elsewhere brings npm along and conflicts
# with Debian's npm).
provided="$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null | grep '^install ok installed|' | cut -d'|' -f2 | tr ',' '\n' | sed 's/ *(.*//; s/^ *//')"
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" &&
     ! grep -qxF "$p" <<<"$provided"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  # Services that packages would start (the database server's) stay off.
  policy=/usr/sbin/policy-rc.d
  own_policy=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
    $SUDO chmod 755 "$policy"
    own_policy=1
  fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if [ -n "$own_policy" ]; then $SUDO rm -f "$policy"; fi
fi

if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating de_DE.UTF-8"
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
