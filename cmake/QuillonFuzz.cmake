# quillon_add_fuzzer(NAME SOURCES a.cpp LIBS lib1 lib2)
# Builds a libFuzzer program from a file that defines LLVMFuzzerTestOneInput
# whose seed corpus is fuzz/corpus/<name without the "fuzz_" prefix>/.
# Outside a fuzz build it does nothing, so the call can sit beside the code
# it exercises. scripts/fuzz runs every registered target.
function(quillon_add_fuzzer name)
    if(NOT QUILLON_FUZZ)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY QUILLON_FUZZERS ${name})
endfunction()

# Writes build/fuzzers.txt, one target name a line, and makes the target
# "fuzzers" that builds them all; called once every directory has
# registered its targets.
function(quillon_write_fuzzer_list)
    if(NOT QUILLON_FUZZ)
        return()
    endif()
    get_property(names GLOBAL PROPERTY QUILLON_FUZZERS)
    list(JOIN names "\n" text)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${text}\n")
    add_custom_target(fuzzers DEPENDS ${names})
endfunction()
