# abc_add_test_target: one GoogleTest program of a tests/ folder, and its tests in ctest.
#
#   abc_add_test_target(<name>
#     [SOURCES <file>...]       the program's sources; without it, every *.cpp of the folder
#     [LIBS <target>...]        linked before GoogleTest (the game's libraries, packages)
#     [INCLUDES <dir>...]       include folders beside the source root and tests/
#     [SYSTEM_INCLUDES <dir>...]
#     [DEFINES <definition>...] beside ABC_ASSET_DIR, which every test program has
#     [DEPENDS <target>...]     built first (the programs a test runs)
#     [OWN_MAIN]                the program has its own main(): link GTest::gtest
#     [PROPERTIES <name> <value>...])  ctest properties of every test, as gtest_discover_tests
#
# The program is compiled with the house warnings (ABC_WARNINGS), finds headers from the
# source root ("engine/...", "tests/engine/...") and from tests/ ("support/HeadlessTest.h",
# "tracing/TracingFixture.h"), and its tests are listed for ctest by gtest_discover_tests, one
# ctest test a GoogleTest test, named Suite.Test.
include_guard(GLOBAL)
include(GoogleTest)

function(abc_add_test_target name)
  cmake_parse_arguments(ARG "OWN_MAIN" ""
    "SOURCES;LIBS;INCLUDES;SYSTEM_INCLUDES;DEFINES;DEPENDS;PROPERTIES" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "abc_add_test_target(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ABC_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests
                             ${ARG_INCLUDES})
  if(ARG_SYSTEM_INCLUDES)
    target_include_directories(${name} SYSTEM PRIVATE ${ARG_SYSTEM_INCLUDES})
  endif()
  target_compile_definitions(${name} PRIVATE ABC_ASSET_DIR="${ABC_ASSET_DIR}" ${ARG_DEFINES})
  if(ARG_OWN_MAIN)
    set(gtest GTest::gtest)
  else()
    set(gtest GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${gtest})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  # PROPERTIES arrives split into its list items, as gtest_discover_tests splits it itself.
  if(ARG_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
