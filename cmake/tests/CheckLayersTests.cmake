# cmake -DWORK_DIR=<scratch directory> -P CheckLayersTests.cmake
# Runs the layer check on two small trees: one that keeps to its table, and
# one that breaks it in every way the check knows, each of which must be named.
cmake_minimum_required(VERSION 3.25)

set(check ${CMAKE_CURRENT_LIST_DIR}/../CheckLayers.cmake)
set(table "low:\nhigh: low\n\nexception low/odd.h -> high/top.h  # the odd one out\n")

function(write_tree dir)
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/cmake/layers.txt "${table}")
    file(WRITE ${dir}/low/base.h "#pragma once\n")
    file(WRITE ${dir}/low/odd.h "#pragma once\n#include \"high/top.h\"\n")
    file(WRITE ${dir}/high/top.h "#pragma once\n#include \"low/base.h\"\n#include <vector>\n#include \"local.moc\"\n")
    file(WRITE ${dir}/testsupport/fake.h "#pragma once\n")
    file(WRITE ${dir}/high/tests/top_tests.cpp "#include \"high/top.h\"\n#include \"testsupport/fake.h\"\n")
    file(WRITE ${dir}/build/stale.cpp "#include \"high/top.h\"\n")
endfunction()

function(run_check dir out_result out_text)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${check}
        RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
    string(REGEX REPLACE "[ \t]*\n[ \t]*" " " text "${text}")
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Includes down, a test's include of testsupport/, an excepted include, one
# without a folder, and build directories pass.
write_tree(${WORK_DIR}/kept)
file(APPEND ${WORK_DIR}/kept/cmake/layers.txt "testsupport:\n")
run_check(${WORK_DIR}/kept result text)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "A tree that keeps to its table failed:\n${text}")
endif()

# An upward include (on its own line), testsupport/ outside tests/, a folder
# the table does not name, and an exception nothing uses fail, each named.
write_tree(${WORK_DIR}/broken)
file(APPEND ${WORK_DIR}/broken/cmake/layers.txt
    "testsupport:\nexception high/top.h -> low/gone.h  # left behind\n")
file(WRITE ${WORK_DIR}/broken/low/base.h "#pragma once\n\n#include <string>\n#include \"high/top.h\"\n")
file(WRITE ${WORK_DIR}/broken/high/uses_fake.cpp "#include \"testsupport/fake.h\"\n")
file(WRITE ${WORK_DIR}/broken/stray/loose.h "#pragma once\n")
run_check(${WORK_DIR}/broken result text)
if(result EQUAL 0)
    message(FATAL_ERROR "A tree that breaks its table passed:\n${text}")
endif()
foreach(expected
        "low/base.h:4: low/ may not include high/top.h"
        "high/uses_fake.cpp:1: high/ may not include testsupport/fake.h"
        "stray/loose.h: its folder is not in the layer table"
        "the exception high/top.h -> low/gone.h is no longer used")
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The check did not report \"${expected}\":\n${text}")
    endif()
endforeach()
