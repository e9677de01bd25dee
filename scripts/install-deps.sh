#!/bin/sh
# Installs what the build and the tests need on Debian 12, only what is
# missing.  Needs root (or sudo).
#
# Packages go in without their recommendations, so the fonts an ordinary
# Wine installation has are named here: Wine's own (its "MS Sans Serif",
# Tahoma, and Marlett for the caption buttons) and Liberation, which
# Debian's Wine recommends.  The programs' look and the figures in the
# README come from these.
set -eu

PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
 wine wine64 wine64-tools xvfb xauth x11-utils xdotool imagemagick googletest
 clang libclang-rt-14-dev clang-format
 fonts-wine fonts-liberation locales"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if [ -n "$missing" ]; then
    echo "installing:$missing"
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# The letters tests also run TABFORM under code page 1251, which Wine takes
# from a Russian locale: generated here when the system lacks it.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\{0,1\}8'; then
    echo "generating the locale ru_RU.UTF-8"
    $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
