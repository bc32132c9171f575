# One call per area folder builds everything the folder holds:
#
#   hobnook_area(gameplay_kitchen DEPENDS platform_engine LIBS nlohmann_json::nlohmann_json)
#
# - every *.cpp that is not a test, benchmark, fuzz target or entry point goes into the static
#   library hn_<name> (an interface library when the folder has headers only);
# - every *Test.cpp goes into the GoogleTest executable hn_<name>_tests, registered with CTest
#   and labelled with the folder's path below src/ (or tools/), so `ctest -L gameplay/kitchen`
#   runs one area; CTest runs each test through cmake/HobnookTestRun.sh, which gives it private
#   home, data (HOBNOOK_DATA_DIR) and temporary folders and fails it when it wrote into that home;
# - every *Bench.cpp goes into the Google Benchmark executable hn_<name>_bench, which the test
#   command does not run.
#
# DEPENDS names other areas (their hobnook_area names); LIBS names any other CMake target.
# TEST_DEPENDS names areas that only the test and benchmark binaries link (test fixtures, or
# the client code that end-to-end tests drive against a tool), so the library itself never
# carries them. The layer check (tools/layercheck) reads both lists: a library file may include
# only its DEPENDS, a test file its DEPENDS and TEST_DEPENDS.
# DEV_TOOLS names files of the folder (sources and their tests) that are developer tools: they
# are built only when HOBNOOK_DEV_TOOLS is on, and a release build leaves them out.
# SUBFOLDERS names folders below this one that belong to the same area (the composition root's
# services/): their sources join the library, their tests the test executable, and the layer
# check counts their files as the area's own, since such a folder declares no area itself.
# Entry points (main.cpp, *Main.cpp) are left for hobnook_executable.

function(hobnook_area name)
    cmake_parse_arguments(AREA "" "" "DEPENDS;LIBS;TEST_DEPENDS;DEV_TOOLS;SUBFOLDERS" ${ARGN})

    file(GLOB all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(subfolder IN LISTS AREA_SUBFOLDERS)
        if(NOT IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}")
            message(FATAL_ERROR "hobnook_area(${name}): SUBFOLDERS names ${subfolder}, which is not a folder here")
        endif()
        file(GLOB subfolder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp")
        list(APPEND all_sources ${subfolder_sources})
    endforeach()
    foreach(dev_file IN LISTS AREA_DEV_TOOLS)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dev_file}")
            message(FATAL_ERROR "hobnook_area(${name}): DEV_TOOLS names ${dev_file}, which is not in the folder")
        endif()
        if(NOT HOBNOOK_DEV_TOOLS)
            list(REMOVE_ITEM all_sources "${CMAKE_CURRENT_SOURCE_DIR}/${dev_file}")
        endif()
    endforeach()
    set(lib_sources "")
    set(test_sources "")
    set(bench_sources "")
    foreach(source IN LISTS all_sources)
        get_filename_component(file_name "${source}" NAME)
        if(file_name MATCHES "Test\\.cpp$")
            list(APPEND test_sources "${source}")
        elseif(file_name MATCHES "Bench\\.cpp$")
            list(APPEND bench_sources "${source}")
        elseif(file_name MATCHES "Fuzz\\.cpp$" OR file_name MATCHES "(^main|Main)\\.cpp$")
            # fuzz targets and entry points are built by their own calls
        else()
            list(APPEND lib_sources "${source}")
        endif()
    endforeach()

    set(dep_targets "")
    foreach(dep IN LISTS AREA_DEPENDS)
        list(APPEND dep_targets "hn_${dep}")
    endforeach()

    set(test_dep_targets "")
    foreach(dep IN LISTS AREA_TEST_DEPENDS)
        list(APPEND test_dep_targets "hn_${dep}")
    endforeach()

    file(RELATIVE_PATH area_label "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "^(src|tools)/" "" area_label "${area_label}")

    set(target "hn_${name}")
    if(lib_sources)
        add_library(${target} STATIC ${lib_sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${HOBNOOK_GENERATED_DIR}")
        target_link_libraries(${target} PUBLIC ${dep_targets} ${AREA_LIBS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src" "${HOBNOOK_GENERATED_DIR}")
        target_link_libraries(${target} INTERFACE ${dep_targets} ${AREA_LIBS})
    endif()

    if(test_sources)
        add_executable(${target}_tests ${test_sources})
        target_link_libraries(${target}_tests PRIVATE ${target} ${test_dep_targets} GTest::gmock GTest::gmock_main)
        # Each test process gets its own home, data and temporary folders (HOBNOOK_DATA_DIR among
        # them) and fails when it wrote into that home, so no test run touches a player's save.
        set_target_properties(${target}_tests PROPERTIES
            CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/cmake/HobnookTestRun.sh")
        gtest_discover_tests(${target}_tests
            DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
            PROPERTIES LABELS "${area_label}")
    endif()

    if(bench_sources AND HOBNOOK_BENCHMARKS AND TARGET benchmark::benchmark)
        add_executable(${target}_bench ${bench_sources})
        target_link_libraries(${target}_bench PRIVATE ${target} ${test_dep_targets} benchmark::benchmark_main)
    endif()
endfunction()

# An executable from one entry-point file of the current folder:
#
#   hobnook_executable(hobnook main.cpp DEPENDS app)
function(hobnook_executable name entry)
    cmake_parse_arguments(EXE "" "" "DEPENDS;LIBS" ${ARGN})
    set(dep_targets "")
    foreach(dep IN LISTS EXE_DEPENDS)
        list(APPEND dep_targets "hn_${dep}")
    endforeach()
    add_executable(${name} "${CMAKE_CURRENT_SOURCE_DIR}/${entry}")
    target_link_libraries(${name} PRIVATE ${dep_targets} ${EXE_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()
