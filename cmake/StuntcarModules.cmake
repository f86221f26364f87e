# Small helpers so every module and test folder declares itself in a few lines.

# Adds each listed folder that has a CMakeLists.txt.
# STUNTCAR_EXCLUDE (a list of folders such as "engine/render;game/tricks") leaves
# folders out, for working on one layer while another is half-built.
set(STUNTCAR_EXCLUDE "" CACHE STRING "Folders to leave out of the build")

function(stuntcar_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    string(REGEX REPLACE "^tests/" "" rel_source "${rel}")
    if(rel IN_LIST STUNTCAR_EXCLUDE OR rel_source IN_LIST STUNTCAR_EXCLUDE)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# stuntcar_module(<target> [DEPS <targets>...])
# A static library from every .cpp in the current folder (not recursing).
function(stuntcar_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE stuntcar_warnings ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# stuntcar_test(<target> LABEL <label> LIBS <targets>... [SOURCES files...])
# One GoogleTest program; without SOURCES it takes every .cpp in the folder.
function(stuntcar_test target)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main stuntcar_warnings)
  # LC_ALL: the game's first start follows the system language; tests read the same
  # (English) texts whatever the language of the machine running them.
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT LC_ALL=C.UTF-8
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
