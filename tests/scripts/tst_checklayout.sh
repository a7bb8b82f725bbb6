#!/usr/bin/env bash
# Runs the layout check (scripts/check_layout.py, which check-layout.sh runs
# after the dependency step) on copies of layout-fixture/: the fixture as it
# is and with a new row must pass; each planted fault must fail with its
# file, line and rule, and a table the script cannot read must stop it
# (status 2). Then on a copy of this tree: a part of the main window that
# includes the window's own header must fail.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=(python3 "$here/../../scripts/check_layout.py")
work=$(mktemp -d "${TMPDIR:-/tmp}/tst_checklayout.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    rm -rf "$work/tree"
    cp -R "$here/layout-fixture" "$work/tree"
}

# Appends a line to a file of the copy and prints "file:line" of it.
plant() {
    local file=$1 text=$2
    mkdir -p "$(dirname "$work/tree/$file")"
    printf '%s\n' "$text" >>"$work/tree/$file"
    printf '%s:%s' "$file" "$(wc -l <"$work/tree/$file")"
}

# expect NAME STATUS TEXT: the check of the copy ends with STATUS and its
# output holds TEXT.
expect() {
    local name=$1 status=$2 text=$3 output actual
    output=$("${check[@]}" --root "$work/tree" 2>&1)
    actual=$?
    if [[ $actual != "$status" || $output != *"$text"* ]]; then
        printf 'FAIL %s: status %s (expected %s), output:\n%s\nexpected to contain: %s\n' \
            "$name" "$actual" "$status" "$output" "$text"
        failures=$((failures + 1))
    else
        printf 'PASS %s\n' "$name"
    fi
}

fresh_copy
expect "fixture follows its table" 0 "14 files of 5 folders follow the Layout table"

# name | file | planted line | what the report must say after "file:line: "
faults=(
    "include of a folder not allowed|src/low/low.cpp|#include \"high.h\"|includes \"high.h\" of src/high, which src/low may not use (May use: core, platform; Qt Core only)"
    "include of a later folder by its own header|src/platform/platform.h|#include \"low.h\"|includes \"low.h\" of src/low, which src/platform may not use"
    "Qt Widgets below the widgets|src/low/low.h|#include <QWidget>|includes <QWidget> of Qt Widgets, which src/low may not use"
    "Qt Gui in a Qt Core only folder|src/low/low.cpp|#include <QtGui/QColor>|includes <QtGui/QColor> of Qt Gui, which src/low may not use"
    "link of a library not allowed|src/low/CMakeLists.txt|target_link_libraries(fixture_low PRIVATE fixture_high)|links fixture_high, which src/low may not use"
    "link of a Qt module not allowed|src/low/CMakeLists.txt|target_link_libraries(fixture_low PRIVATE Qt6::Gui)|links Qt6::Gui, which src/low may not use"
    "Q_OS_WIN outside the platform layer|src/high/high.cpp|#ifdef Q_OS_WIN|Q_OS_WIN outside src/platform"
    "__APPLE__ outside the platform layer|src/low/low.cpp|#if defined(__APPLE__)|__APPLE__ outside src/platform"
    "system header outside the platform layer|src/all/main.cpp|#include <unistd.h>|includes the system header <unistd.h> outside src/platform"
    "library without a row|src/high/CMakeLists.txt|add_library(fixture_unlisted STATIC high.cpp)|the library fixture_unlisted is not in the Layout table"
)
for fault in "${faults[@]}"; do
    IFS='|' read -r name file line report <<<"$fault"
    fresh_copy
    where=$(plant "$file" "$line")
    expect "$name" 1 "$where: $report"
done

# A folder without a row is named once, by its first file.
fresh_copy
plant src/extra/extra.cpp 'int extra();' >/dev/null
expect "folder without a row" 1 "src/extra/extra.cpp: the folder src/extra has no row in the Layout table"

# A new folder works once its row is in the table.
fresh_copy
plant src/extra/extra.cpp '#include "low.h"' >/dev/null
sed -i 's/^| `src\/all` /| `src\/extra` (`fixture_extra`) | a new library | core, low |\n&/' "$work/tree/README.md"
expect "new row" 0 "files of 6 folders follow the Layout table"

# A row that names no folder is a table the script cannot read.
fresh_copy
sed -i 's/| core, `low`; Qt Widgets |/| core, lower; Qt Widgets |/' "$work/tree/README.md"
expect "unknown name in May use" 2 "README.md:13: \"lower\" in \"May use\" of src/high names no folder of the table"

fresh_copy
sed -i 's/^## Layout$/## Structure/' "$work/tree/README.md"
expect "no Layout section" 2 'no "## Layout" section'

# This tree: the window's parts and dialogs sit below the window, so one of
# them that includes the window's own header fails.
source_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -R "$here/../../src" "$here/../../README.md" "$work/tree/"
}
source_tree
expect "this tree follows its table" 0 "follow the Layout table"
for file in src/app/windowparts/listcommands.cpp src/app/dialogs/formeditlist.cpp src/app/parts/formabout.cpp; do
    source_tree
    where=$(plant "$file" '#include "formmain.h"')
    folder=$(dirname "$file")
    expect "$folder includes the window" 1 "$where: includes \"formmain.h\" of src/app/window, which $folder may not use"
done

if ((failures > 0)); then
    printf '%d case(s) failed\n' "$failures"
    exit 1
fi
