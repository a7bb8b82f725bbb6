# Shared compile settings: every library, test and benchmark links quorvale_options.
add_library(quorvale_options INTERFACE)
target_compile_features(quorvale_options INTERFACE cxx_std_20)
target_compile_definitions(quorvale_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    QT_DISABLE_DEPRECATED_UP_TO=0x060000)
if(MSVC)
    target_compile_options(quorvale_options INTERFACE /W4 /permissive- /utf-8)
else()
    target_compile_options(quorvale_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
        -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wformat=2)
endif()
# CI builds with warnings as errors, so that a new warning stops the change
# that brings it instead of piling up unread.
option(QUORVALE_WERROR "Treat compiler warnings as errors" OFF)
if(QUORVALE_WERROR)
    if(MSVC)
        target_compile_options(quorvale_options INTERFACE /WX)
    else()
        target_compile_options(quorvale_options INTERFACE -Werror)
    endif()
endif()

# LLVM's linker, where the compiler can use it: the build links some sixty
# programs with debug information, and the default linker spends about three
# times as long on them. The choice changes no code.
if(NOT MSVC)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" QUORVALE_HAVE_LLD)
    if(QUORVALE_HAVE_LLD)
        target_link_options(quorvale_options INTERFACE -fuse-ld=lld)
    endif()
endif()

# The shared test fixture that catches desktop URL requests holds a QObject;
# tests that use it list it among their sources so that moc sees it.
set(QUORVALE_URL_CATCHER "${PROJECT_SOURCE_DIR}/tests/common/urlcatcher.h")

# quorvale_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>] [LABELS <labels...>])
# One Qt Test executable per test file, registered with CTest and run on the
# offscreen platform so that no display is needed. Each test has a
# configuration folder of its own (test-config/<name> in the build folder):
# no test touches the user's settings, and tests running side by side never
# read or replace each other's settings file.
# A hang costs two minutes by default; a test that needs longer says so with
# TIMEOUT, which also lifts Qt Test's own limit per test function (five
# minutes) to match. The label "slow" marks a long test that the sanitizer
# stage skips because instrumentation cannot find its kind of fault.
set(QUORVALE_TEST_TIMEOUT 120)
function(quorvale_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvale_options Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/common")
    add_test(NAME ${name} COMMAND ${name})
    set(environment "QT_QPA_PLATFORM=offscreen" "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config/${name}")
    if(ARG_TIMEOUT)
        math(EXPR function_ms "${ARG_TIMEOUT} * 1000")
        list(APPEND environment "QTEST_FUNCTION_TIMEOUT=${function_ms}")
    else()
        set(ARG_TIMEOUT ${QUORVALE_TEST_TIMEOUT})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# quorvale_test_paths(<test> <MACRO> <path> [<MACRO> <path>...])
# Hands a test the programs and folders it needs from the build and source
# trees, each as a string macro relative to the test program's folder, which
# TreePath() (tests/common/treepath.h) turns back into an absolute path. An
# absolute path compiled into a test would make every clone of the tree, as
# CI makes for each run, compile that test anew instead of taking it from
# the compiler cache. CMake before 3.24 has no relative-path expression; it
# hands over the absolute paths, which TreePath() takes as they are.
function(quorvale_test_paths name)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs macro path)
        if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.24)
            set(path "$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${name}>>")
        endif()
        target_compile_definitions(${name} PRIVATE "${macro}=\"${path}\"")
    endwhile()
endfunction()

# quorvale_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Benchmarks stay out of the default build, which the tests need none of;
# `cmake --build build --target benchmarks` builds them all (CI does).
function(quorvale_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvale_options benchmark::benchmark ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench/common")
    add_dependencies(benchmarks ${name})
endfunction()

# Sanitizer and fuzzing builds. Each goes into a build folder of its own
# (scripts/check-hardening.sh uses build-asan/ and build-fuzz/), since the
# instrumented objects cannot be mixed with ordinary ones.
option(QUORVALE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUORVALE_FUZZ "Build the libFuzzer targets in tests/fuzz (clang only; implies the sanitizers)" OFF)
if(QUORVALE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUORVALE_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++-14)")
endif()
if(QUORVALE_SANITIZE OR QUORVALE_FUZZ)
    # Every finding stops the program, so that a test or fuzz run fails on it.
    # The vptr check stays on: it finds member calls on objects that are
    # being destroyed, and Qt's own classes carry the type information it uses.
    set(QUORVALE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_compile_options(quorvale_options INTERFACE ${QUORVALE_SANITIZER_FLAGS})
    target_link_options(quorvale_options INTERFACE ${QUORVALE_SANITIZER_FLAGS})
endif()
if(QUORVALE_FUZZ)
    # Coverage for the fuzzer in every library; the fuzz targets link the driver.
    target_compile_options(quorvale_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Debian's build flags (dpkg-buildflags with every hardening feature: stack
# protector, _FORTIFY_SOURCE, full RELRO with BIND_NOW, PIE), for the binaries
# that go into the Debian packages. Off by default: the sanitizer builds and
# everyday builds keep their own flags.
option(QUORVALE_DEBIAN_FLAGS "Compile and link with Debian's hardening build flags (dpkg-buildflags)" OFF)
if(QUORVALE_DEBIAN_FLAGS)
    find_program(QUORVALE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    "${QUORVALE_DPKG_BUILDFLAGS}" --get ${kind}
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(QUORVALE_DEBIAN_${kind} ${flags})
    endforeach()
    message(STATUS "Debian build flags: ${QUORVALE_DEBIAN_CPPFLAGS} ${QUORVALE_DEBIAN_CXXFLAGS}; "
                   "linker: ${QUORVALE_DEBIAN_LDFLAGS}")
    target_compile_options(quorvale_options INTERFACE ${QUORVALE_DEBIAN_CPPFLAGS} ${QUORVALE_DEBIAN_CXXFLAGS})
    target_link_options(quorvale_options INTERFACE ${QUORVALE_DEBIAN_LDFLAGS})
endif()
