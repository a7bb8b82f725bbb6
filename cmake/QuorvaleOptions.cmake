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

# The shared test fixture that catches desktop URL requests holds a QObject;
# tests that use it list it among their sources so that moc sees it.
set(QUORVALE_URL_CATCHER "${PROJECT_SOURCE_DIR}/tests/common/urlcatcher.h")

# quorvale_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per test file, registered with CTest and run on the
# offscreen platform so that no display is needed, with a configuration
# folder of the build's own so that no test touches the user's settings.
function(quorvale_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvale_options Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/common")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config"
        TIMEOUT 600)
endfunction()

# quorvale_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(quorvale_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvale_options benchmark::benchmark ${ARG_LIBS})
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
    set(QUORVALE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Qt is not built with -fsanitize=vptr's type information.
        list(APPEND QUORVALE_SANITIZER_FLAGS -fno-sanitize=vptr)
    endif()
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
