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
