# Writes HobnookBuildPaths.h: where this build's source tree, resources and executables are.
# Code that needs one of these paths includes the header; nothing else sees them, so a compile
# line is the same in every clone and the compiler cache serves clones in other folders.

set(HOBNOOK_BUILD_PATH_LINES "")
macro(hobnook_build_path name value)
    string(APPEND HOBNOOK_BUILD_PATH_LINES "#define ${name} \"${value}\"\n")
endmacro()

hobnook_build_path(HOBNOOK_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
hobnook_build_path(HOBNOOK_RESOURCE_DIR "${HOBNOOK_RESOURCE_DIR}")
hobnook_build_path(HOBNOOK_DEVSERVER_CONFIG_PATH "${CMAKE_SOURCE_DIR}/tools/devserver/config/backend-config.json")
hobnook_build_path(HOBNOOK_LAYERCHECK_FIXTURES "${CMAKE_SOURCE_DIR}/tools/layercheck/testdata")
foreach(pair IN ITEMS "HOBNOOK_GAME_PATH=hobnook" "HOBNOOK_DEVSERVER_PATH=hobnook-devserver"
                      "HOBNOOK_DEVPEER_PATH=hobnook-devpeer")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 executable)
    if(TARGET ${executable})
        hobnook_build_path(${name} "$<TARGET_FILE:${executable}>")
    endif()
endforeach()

file(GENERATE OUTPUT "${HOBNOOK_GENERATED_DIR}/HobnookBuildPaths.h" CONTENT
"// Written by CMake for this build folder; do not edit.
#pragma once

${HOBNOOK_BUILD_PATH_LINES}")
