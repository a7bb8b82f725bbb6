#!/usr/bin/env bash
# Checks that every include and every link of src/ follows the README's
# Layout table (what each folder may use), and that system-specific code stays
# in src/platform. Needs no build, only the Qt headers (to tell <QWidget> from
# <QString>): CI runs it before the tests. Prints each problem as file:line
# and the rule; --root DIR checks another tree. The rules are in
# check_layout.py.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-deps.sh"
exec python3 "$root/scripts/check_layout.py" "$@"
