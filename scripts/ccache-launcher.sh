# Sourced by the build scripts, with $root set to the source tree: when ccache
# is installed, sets `launcher` to the CMake options that compile through it.
launcher=()
if command -v ccache >/dev/null; then
    # Worktrees and clean clones share one compiler cache when paths are
    # relative; with debug info ccache would also hash the working folder.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    # Qt Test gives every test its build and source folder as macros; no test
    # reads them, so they stay out of the hash (test data paths are our own).
    export CCACHE_IGNOREOPTIONS=${CCACHE_IGNOREOPTIONS:-"-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
