# One call per fuzz target, in fuzz/CMakeLists.txt:
#
#   hobnook_fuzz_target(map_document MapDocumentFuzz.cpp DEPENDS gameplay_maps)
#
# The source defines LLVMFuzzerTestOneInput and nothing else that is global. Its seeds live in
# fuzz/corpus/<name>/ and the inputs that once broke it in fuzz/regressions/<name>/.
#
# - In a fuzz build (HOBNOOK_FUZZ, clang) it becomes the libFuzzer executable
#   fuzz/hn_fuzz_<name> of the build folder, part of the target hn_fuzz_targets.
# - In every other build it is linked with the replay main instead, and CTest runs it over the
#   seeds and the kept inputs (label "fuzz"), so an input that broke a reader once is tried
#   again by every `make test`, with the sanitizers in a sanitizer build.
#
# DEPENDS names areas by their hobnook_area names; LIBS names any other CMake target.

if(NOT TARGET hn_fuzz_targets)
    add_custom_target(hn_fuzz_targets)
endif()

function(hobnook_fuzz_target name source)
    cmake_parse_arguments(FUZZ "" "" "DEPENDS;LIBS" ${ARGN})

    set(dep_targets "")
    foreach(dep IN LISTS FUZZ_DEPENDS)
        list(APPEND dep_targets "hn_${dep}")
    endforeach()

    set(target "hn_fuzz_${name}")
    set(corpus_dir "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}")
    set(regressions_dir "${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name}")
    if(NOT IS_DIRECTORY "${corpus_dir}")
        message(FATAL_ERROR "fuzz target ${name} has no seed corpus in ${corpus_dir}")
    endif()

    if(HOBNOOK_FUZZ)
        add_executable(${target} "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        add_dependencies(hn_fuzz_targets ${target})
    else()
        add_executable(${target} "${CMAKE_CURRENT_SOURCE_DIR}/${source}"
            "${CMAKE_CURRENT_SOURCE_DIR}/FuzzReplayMain.cpp")
        # The regressions folder may not exist yet; the replay main reads a missing folder as
        # empty, so the first kept input is replayed without a new configure.
        add_test(NAME fuzz.${name}.replay COMMAND ${target} "${corpus_dir}" "${regressions_dir}")
        set_tests_properties(fuzz.${name}.replay PROPERTIES LABELS "fuzz")
    endif()
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${dep_targets} ${FUZZ_LIBS})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
endfunction()
