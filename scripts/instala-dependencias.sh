#!/usr/bin/env bash
# Installs, on Debian 12 as root, what the build, the program and the tests need.
set -euo pipefail
# The fonts are those the program draws with: Liberation (Arial, Times New Roman
# and Courier New on the boletos and reports; Liberation Sans Narrow) and DejaVu,
# the desktop's own face for the windows. desktop-file-utils checks the menu entry.
pacotes=(cmake ninja-build g++ binutils pkg-config ccache
         qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6-dev qt6-translations-l10n
         libzip-dev libsqlite3-dev fonts-liberation fonts-dejavu-core poppler-utils zbar-tools sqlite3
         cups-client mdbtools desktop-file-utils clang-format)
faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
if [ ${#faltando[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi
