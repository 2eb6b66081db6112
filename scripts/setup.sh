#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing, and
# generates the German locale the tests use. Does nothing when all is there.
# jQuery, jQuery UI, the file upload library and the captcha font come
# from their Debian packages; configuring the build places them where
# generation looks for them (cmake/BvnClientLibs.cmake). The captcha images and
# thumbnails of generated forms need PHP's GD extension (php-gd).
# Node, npm and Chromium drive the end-to-end browser test; terser minifies
# the client scripts generated pages load, when the project is built. The
# database tests start a MariaDB server of their own
# (runtime/tests/db_server.php): the package's system service is never started.
# pyftpdlib (with pyOpenSSL for its TLS) is the FTP server the FTP tests
# start, with a certificate openssl makes.
# lld links the sanitized libraries and programs faster than the default linker.
# desktop-file-utils and shared-mime-info install the desktop entry and the
# file types of the designer for the user; xdg-utils gives it the desktop's
# opener (xdg-open) for pages, files and folders. xvfb (xvfb-run, with xauth) and
# openbox give the desktop tests an X server and a window manager of their own.
# acl and attr (setfacl, setfattr) give the file-writing tests files with
# access lists and extended attributes, as users' files carry them.
set -euo pipefail

PACKAGES=(
  g++ lld cmake ninja-build ccache pkg-config
  qt6-base-dev libmuparser-dev libzip-dev php-cli php-gd
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
  libjs-jquery libjs-jquery-ui libjs-jquery-file-upload
  nodejs npm chromium terser
  libcurl4-openssl-dev libqt6svg6 fonts-dejavu-core adwaita-icon-theme
  mariadb-server mariadb-client php-mysql
  python3-pyftpdlib python3-openssl openssl
  qt6-webengine-dev
  desktop-file-utils shared-mime-info xdg-utils
  xvfb xauth openbox
  acl attr
)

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

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating de_DE.UTF-8"
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
