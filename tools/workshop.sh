#!/usr/bin/env bash
# Installs the packages that are missing, then runs one of the project's commands (see tools/workshop/__main__.py).
set -euo pipefail
tools=$(dirname "$(readlink -f "$0")")

installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
mapfile -t missing < <(grep -E '^[a-z]' "$tools/packages.txt" | grep -vxFf <(echo "$installed"))
if ((${#missing[@]})); then
    echo "Installing ${missing[*]}"
    as_root=(env DEBIAN_FRONTEND=noninteractive)
    ((EUID == 0)) || as_root=(sudo "${as_root[@]}")
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

PYTHONPATH=$tools exec /usr/bin/python3 -m workshop "$@"
