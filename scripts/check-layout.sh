#!/usr/bin/env bash
# Checks that every include and every link of src/ follows the README's
# Layout table (what each folder may use), and that system-specific code stays
# in src/platform. Needs no build: CI runs it before the tests. Prints each
# problem as file:line and the rule; --root DIR checks another tree.
set -euo pipefail
exec python3 "$(dirname "${BASH_SOURCE[0]}")/check_layout.py" "$@"
