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
