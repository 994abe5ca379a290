# Build helpers shared by every folder.

include(${CMAKE_CURRENT_LIST_DIR}/ZVLibraryGraph.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ZVResources.cmake)

# The program folder: executables and the shared libraries they load at run
# time by bare name (the settings library) are written here.
set(ZV_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)

function(zv_configure_sanitizers)
  if(ZV_SANITIZE STREQUAL "address")
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  elseif(ZV_SANITIZE STREQUAL "thread")
    set(flags -fsanitize=thread -fno-omit-frame-pointer)
  elseif(ZV_SANITIZE)
    message(FATAL_ERROR "ZV_SANITIZE must be address, thread or empty")
  endif()
  if(flags)
    # Line tables only (-g1, after the build type's -g, so it wins): the sanitizers' reports still give
    # every frame, inlined ones too, its file and line, and full debug information cost about a quarter
    # of these builds' compile time.
    add_compile_options(${flags} -g1)
    add_link_options(${flags})
    # GCC at -O1 (after the build type's -O2, so it wins) compiles a third faster; the sanitizers'
    # guides suggest it, and their checks are the same. Clang gains nothing from it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-O1)
    endif()
  endif()
  # The fuzz build instruments every library for libFuzzer's coverage; only the
  # fuzz targets link libFuzzer's driver (zv_add_fuzzer).
  if(ZV_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT ZV_SANITIZE STREQUAL "address")
      message(FATAL_ERROR "ZV_BUILD_FUZZERS needs Clang and ZV_SANITIZE=address")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Relative relocations packed (DT_RELR, glibc 2.36): at every start the loader reads a few kilobytes of
# them instead of some 800 KB of relocation entries that stay resident in the program's memory.
function(zv_configure_linker)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ZV_LINKER_PACKS_RELOCATIONS)
  if(ZV_LINKER_PACKS_RELOCATIONS)
    add_link_options("-Wl,-z,pack-relative-relocs")
  endif()
endfunction()

# Warnings for the project's own targets.
function(zv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(ZV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zv_add_library(<name> [DEPS <targets>...] [SYSTEM <targets>...] [SOURCES <files>...])
# One static library per subsystem folder, from every .cpp in that folder, or from the sources
# given where a test shares the folder. Headers are included by their path from the repository root.
function(zv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM})
    zv_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM})
  endif()
endfunction()

# The fontconfig configuration every test runs with: only the project's own
# fonts (package fonts-liberation2), so text measures the same on every machine.
set(ZV_TEST_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH "The fonts the tests see")
set(ZV_TEST_FONTCONFIG_FILE ${CMAKE_BINARY_DIR}/fontconfig/fonts.conf)
function(zv_configure_test_fonts)
  if(NOT EXISTS ${ZV_TEST_FONT_DIR})
    message(FATAL_ERROR "${ZV_TEST_FONT_DIR} is missing: scripts/install-deps.sh installs it")
  endif()
  set(ZV_TEST_FONT_CACHE ${CMAKE_BINARY_DIR}/fontconfig/cache)
  configure_file(${PROJECT_SOURCE_DIR}/Tests/Support/Fonts/fonts.conf.in ${ZV_TEST_FONTCONFIG_FILE} @ONLY)
endfunction()

# Source files per unity unit of a test program (docs/build-times.md).
set(ZV_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one unit")

# zv_add_test(<name> DEPS <targets>... [LABELS <labels>...] [SOURCES <files>...] [SERIAL])
# One GoogleTest executable from every .cpp in the calling folder (or SOURCES),
# part of the aggregate target zv_tests (each test pass builds only that).
# Suites labelled "threads" also run under the thread sanitizer; the thread
# sanitizer build skips every other suite. Suites labelled "display" hold the
# test display for their whole run (Tests/Support/Display). SERIAL cases run
# while no other test runs (they share the display's pointer, keyboard,
# clipboard and window manager).
function(zv_add_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "DEPS;LABELS;SOURCES" ${ARGN})
  if(ZV_SANITIZE STREQUAL "thread" AND NOT "threads" IN_LIST ARG_LABELS)
    return()
  endif()
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  # Test sources compile in units of several files: their shared headers (GoogleTest, the framework)
  # cost most of each file's compile, and units of this size still give a two-core build work to share.
  # A test source's own helpers therefore need names no other source of its program uses. A program of
  # one source gains nothing, and GCC would treat that source as a header (-Wsubobject-linkage).
  list(LENGTH sources source_count)
  if(source_count GREATER 1)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZV_TEST_UNITY_BATCH})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if("display" IN_LIST ARG_LABELS)
    # Connects before anything else runs, through a reset of the server, and holds the display to the end.
    target_link_libraries(${name} PRIVATE zv_test_display_run)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Tests)
  zv_warnings(${name})
  set(environment ENVIRONMENT FONTCONFIG_FILE=${ZV_TEST_FONTCONFIG_FILE})
  if(ARG_SERIAL)
    # The display's cases each start afresh, as a person's session would.
    set(properties TIMEOUT 300 RUN_SERIAL TRUE ${environment})
    if(ARG_LABELS)
      list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    # Listing the cases runs the program, which first waits for the display (up to 10 s through a reset).
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  else()
    # One process for the whole program: starting one (the sanitizers' set-up, the program's own) costs
    # about what a program's whole run does, so a process per case spent most of the suite starting.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 1200 ${environment} LABELS "${ARG_LABELS}")
  endif()
  add_dependencies(zv_tests ${name})
endfunction()

# zv_add_fuzzer(<name> DEPS <targets>...): the libFuzzer target fuzz_<name> from
# <name>.cpp in the calling folder, seeded from Seeds/<name> there; part of the
# aggregate target zv_fuzzers.
function(zv_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target fuzz_${name})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  zv_warnings(${target})
  add_dependencies(zv_fuzzers ${target})
endfunction()

# Adds every folder below the given roots that holds a CMakeLists.txt.
# Target references resolve at generation time, so the order does not matter.
function(zv_add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    list(SORT lists)
    foreach(list_file IN LISTS lists)
      get_filename_component(dir ${list_file} DIRECTORY)
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

# zv_add_benchmark(<name> DEPS <targets>...): a Google Benchmark program from the folder's .cpp files.
function(zv_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  zv_warnings(${name})
endfunction()
