include(GoogleTest)

# quillon_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Builds a GoogleTest program on the shared test main, which points the
# XDG directories at a private temporary directory and uses Qt's offscreen
# platform, so no test touches the user's files or needs a display.
# Every test stops after QUILLON_TEST_TIMEOUT seconds.
function(quillon_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE quillon_testmain ${T_LIBS})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${QUILLON_TEST_TIMEOUT})
endfunction()

# quillon_add_scaled_tests(PROGRAM FILTER SCALE...)
# Runs the tests of PROGRAM that the GoogleTest FILTER picks once more on an
# offscreen screen scaled by each SCALE, as desktops with fractional scaling
# show them.
function(quillon_add_scaled_tests program filter)
    foreach(scale IN LISTS ARGN)
        add_test(NAME ${program}_at_${scale} COMMAND ${program} --gtest_filter=${filter})
        set_tests_properties(${program}_at_${scale} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}" TIMEOUT ${QUILLON_TEST_TIMEOUT})
    endforeach()
endfunction()
