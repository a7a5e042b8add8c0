# Shared helpers: every library and test executable is declared through these,
# so warnings, defines, precompiled headers, unity batches and the test world
# are set in one place. cmake/README.md says why each measure is here and what
# it saves.

# Precompiled standard and QtCore headers shared by non-UI libraries.
set(VEYL_CORE_PCH <QString> <QStringList> <QByteArray> <QDateTime> <QHash> <QList>
    <QRegularExpression> <QVariant> <optional> <vector> <map> <memory> <functional> <variant>)
# UI libraries add the widget headers.
set(VEYL_UI_PCH ${VEYL_CORE_PCH} <QWidget> <QLabel> <QPushButton> <QLayout> <QLineEdit>)
# Test executables add GoogleTest (a larger one, with GoogleMock, Qt Test and
# the widgets, costs more to load in every test source than it saves).
set(VEYL_TEST_PCH ${VEYL_CORE_PCH} <gtest/gtest.h>)

set(VEYL_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# Unity batches: sources of one target compiled together, a few at a time.
option(VEYL_UNITY "Compile the sources of each target in unity batches" ON)
set(VEYL_UNITY_BATCH 8 CACHE STRING "Average number of sources in one unity batch")
# Debug information: "full" (-g) for debugging, "lines" (-g1: functions and
# line tables, enough for backtraces) for test runs, where it halves the cost
# of a compile.
set(VEYL_DEBUG_INFO full CACHE STRING "Debug information in Debug builds: full or lines")
set_property(CACHE VEYL_DEBUG_INFO PROPERTY STRINGS full lines)
if(VEYL_DEBUG_INFO STREQUAL "lines")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
elseif(NOT VEYL_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "VEYL_DEBUG_INFO must be full or lines, not ${VEYL_DEBUG_INFO}")
endif()

# Sources that cannot join a unity batch, by file name (a clash of names in
# anonymous namespaces, or a define of their own).
# Sources with defines of their own and sources of the build tree (generated)
# stay out as well.
set(VEYL_UNITY_EXCLUDE
  uvv_inspection.cpp          # kValidMonths, as in license_check.cpp
  # Tests: tables of cases and row-name helpers of the same names.
  calendar_zone_test.cpp hotel_rate_test.cpp wagon_number_test.cpp
  fuel_receipt_parser_test.cpp layout_grid_test.cpp uic_number_scanner_test.cpp
  wagon_table_mapper_test.cpp veyl_scope_rules_test.cpp retention_period_test.cpp
  veyl_query_test.cpp veyl_store_field_rules_test.cpp tokens_test.cpp
  menu_controller_test.cpp settings_controller_test.cpp field_spec_test.cpp
  side_navigation_test.cpp
  # Helpers of the same names in the shell.
  veyl_folder_editor.cpp veyl_home_layout_page.cpp veyl_menu_controller.cpp
  veyl_side_navigation.cpp
  # Store harnesses of the same names.
  store_contract_test.cpp store_value_limits_test.cpp
)

# The compiler cache: precompiled headers are cached only with these
# sloppiness settings; no hashing of the build folder, so a second clone of
# the checkout in another folder reuses the first one's objects (paths under
# the checkout are made relative by CCACHE_BASEDIR).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_NOHASHDIR=1 CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${CCACHE_PROGRAM})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()

# A faster linker where there is one (Debian package lld).
if(NOT VEYL_LINKER_CHECKED)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VEYL_HAVE_LLD)
  set(VEYL_LINKER_CHECKED ON CACHE INTERNAL "")
endif()
if(VEYL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Most targets have no class for moc; the generated file that compiles their
# moc output is then empty and should not pay for loading a precompiled header.
function(_veyl_light_moc target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(_veyl_check_args prefix)
  if(${prefix}_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Unknown arguments: ${${prefix}_UNPARSED_ARGUMENTS}")
  endif()
endfunction()

# The three precompiled headers of the whole tree, each built once by a holder
# target and reused by every library or test of its kind. Reuse needs the same
# flags and defines, so the holders link what their users link.
function(veyl_add_precompiled_headers)
  set(dummy ${CMAKE_BINARY_DIR}/veyl_pch_holder.cpp)
  if(NOT EXISTS ${dummy})
    file(WRITE ${dummy} "// The precompiled headers' holder targets compile this file.\n")
  endif()
  foreach(kind core ui test)
    if(kind STREQUAL "test" AND NOT VEYL_BUILD_TESTS)
      continue()
    endif()
    add_library(veyl_pch_${kind} OBJECT ${dummy})
    target_compile_options(veyl_pch_${kind} PRIVATE ${VEYL_WARNINGS})
    set_target_properties(veyl_pch_${kind} PROPERTIES AUTOMOC OFF)
  endforeach()
  target_link_libraries(veyl_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(veyl_pch_core PRIVATE ${VEYL_CORE_PCH})
  target_link_libraries(veyl_pch_ui PRIVATE Qt6::Widgets)
  target_precompile_headers(veyl_pch_ui PRIVATE ${VEYL_UI_PCH})
  if(VEYL_BUILD_TESTS)
    target_link_libraries(veyl_pch_test PRIVATE Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
    target_precompile_headers(veyl_pch_test PRIVATE ${VEYL_TEST_PCH})
  endif()
endfunction()

# The C++ sources of <target> as normalised absolute paths, into <out>.
function(_veyl_cpp_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(paths)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    cmake_path(NORMAL_PATH source)
    list(APPEND paths ${source})
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Replaces the C++ sources of <target> by unity batches under
# <binary dir>/veyl_unity/<target>/. Sources are taken in path order; a batch
# ends, once it holds half of VEYL_UNITY_BATCH sources, after a source whose
# path hashes to 0 modulo that half (or at twice VEYL_UNITY_BATCH), so adding
# or removing a source changes the batch it falls into and now and then the
# next one or two: the other batches and their objects stay as they were. The
# batches include the sources by paths relative to the batch file, which keeps
# absolute paths out of __FILE__ and lets the compiler cache serve a second
# checkout.
function(_veyl_unity target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  _veyl_cpp_sources(${target} sources)
  # A source that another target of the folder also compiles stays out: a
  # batch marks its sources as headers for the whole folder, which would take
  # the source from the other target (the entry library shares one with its
  # test).
  set(shared)
  get_property(folder_targets DIRECTORY ${source_dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(other IN LISTS folder_targets)
    if(NOT other STREQUAL target)
      _veyl_cpp_sources(${other} other_sources)
      list(APPEND shared ${other_sources})
    endif()
  endforeach()
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/veyl_unity/${target})
  set(candidates)
  foreach(source IN LISTS sources)
    if(source IN_LIST shared)
      continue()
    endif()
    get_filename_component(file_name ${source} NAME)
    get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
    get_source_file_property(defines ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    string(FIND ${source} ${CMAKE_BINARY_DIR}/ in_build_tree)
    if(file_name IN_LIST VEYL_UNITY_EXCLUDE OR generated OR defines OR in_build_tree EQUAL 0)
      continue()
    endif()
    list(APPEND candidates ${source})
  endforeach()
  list(SORT candidates)
  list(LENGTH candidates count)
  if(count LESS 2)
    return()
  endif()

  set(batches)
  set(batch)
  set(size 0)
  math(EXPR cap "${VEYL_UNITY_BATCH} * 2")
  math(EXPR least "${VEYL_UNITY_BATCH} / 2")
  if(least LESS 1)
    set(least 1)
  endif()
  foreach(source IN LISTS candidates)
    list(APPEND batch ${source})
    math(EXPR size "${size} + 1")
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
    string(MD5 digest ${rel})
    string(SUBSTRING ${digest} 0 6 digest)
    math(EXPR bucket "0x${digest} % ${least}")
    if((bucket EQUAL 0 AND NOT size LESS least) OR size EQUAL cap)
      list(JOIN batch "|" joined)
      list(APPEND batches "${joined}")
      set(batch)
      set(size 0)
    endif()
  endforeach()
  if(batch)
    list(JOIN batch "|" joined)
    list(APPEND batches "${joined}")
  endif()

  set(unity_files)
  foreach(joined IN LISTS batches)
    string(REPLACE "|" ";" batch "${joined}")
    list(LENGTH batch size)
    if(size EQUAL 1)
      continue() # a batch of one stays the source itself
    endif()
    list(GET batch 0 first)
    file(RELATIVE_PATH name ${source_dir} ${first})
    string(REGEX REPLACE "[/.]" "_" name "${name}")
    set(unity_file ${unity_dir}/${name}.cpp)
    set(content "// Generated by cmake/veyl.cmake: one compile for these sources of ${target}.\n")
    foreach(source IN LISTS batch)
      file(RELATIVE_PATH rel ${unity_dir} ${source})
      string(APPEND content "#include \"${rel}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${unity_file} CONTENT "${content}" @ONLY)
    set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${unity_file} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A fixture in an anonymous namespace is fine in a source; g++ warns only
      # because the batch includes that source.
      set_source_files_properties(${unity_file} TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    list(APPEND unity_files ${unity_file})
  endforeach()
  target_sources(${target} PRIVATE ${unity_files})
  # Batches of an earlier configuration that no longer exist.
  file(GLOB stale ${unity_dir}/*.cpp)
  if(unity_files)
    list(REMOVE_ITEM stale ${unity_files})
  endif()
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()

# A test source that reads files of its library's tests/data names the folder
# with VEYL_TEST_DATA_DIR; the define is given to those sources only (found
# when CMake configures), so the other objects do not depend on where the
# checkout lies. The tests also find the folder in the environment variable
# of the same name.
function(_veyl_test_data_define target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  _veyl_cpp_sources(${target} sources)
  foreach(source IN LISTS sources)
    if(NOT EXISTS ${source})
      continue()
    endif()
    file(STRINGS ${source} uses REGEX "VEYL_TEST_DATA_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
        COMPILE_DEFINITIONS VEYL_TEST_DATA_DIR="${source_dir}/tests/data")
    endif()
  endforeach()
endfunction()

# Finishes <target> once its directory has declared all its sources (some are
# added after the declaration, with target_sources): test data defines, then
# unity batches.
function(_veyl_finish target kind)
  if(kind STREQUAL "test")
    _veyl_test_data_define(${target})
  endif()
  if(VEYL_UNITY)
    _veyl_unity(${target})
  endif()
endfunction()
function(_veyl_defer_finish target kind)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _veyl_finish [[${target}]] ${kind})")
endfunction()

# veyl_add_library(<name> [PUBLIC_DEPENDS ...] [PRIVATE_DEPENDS ...] [SOURCES ...] [PCH ...])
# PCH naming widget headers picks the UI precompiled header, else the core one.
function(veyl_add_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPENDS;PRIVATE_DEPENDS;SOURCES;PCH" ${ARGN})
  _veyl_check_args(ARG)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VEYL_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(ARG_PCH MATCHES "<QWidget>")
    target_precompile_headers(${name} REUSE_FROM veyl_pch_ui)
  else()
    target_precompile_headers(${name} REUSE_FROM veyl_pch_core)
  endif()
  _veyl_light_moc(${name})
  _veyl_defer_finish(${name} library)
  set_property(GLOBAL APPEND PROPERTY VEYL_APP_LIBRARIES ${name})
endfunction()

# veyl_add_test(<name> DEPENDS ... SOURCES ... [PCH ...])
# One executable per library. CTest runs each test suite in a process of its
# own (VEYL_TEST_PER_CASE: each case), listing the suites when the tests run,
# not after every link (cmake/veyl_test_suites.cmake).
# The test's data folder is in the environment (VEYL_TEST_DATA_DIR) and a
# define of the sources that name it (_veyl_test_data_define).
option(VEYL_TEST_PER_CASE "CTest runs each test case in a process of its own" OFF)
set(VEYL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
function(veyl_add_test name)
  if(NOT VEYL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES;PCH" ${ARGN})
  _veyl_check_args(ARG)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VEYL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} veyl_testing GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM veyl_pch_test)
  _veyl_light_moc(${name})
  _veyl_defer_finish(${name} test)
  set(environment "TZ=Europe/Berlin;QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;VEYL_TEST_DATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  if(VEYL_TEST_PER_CASE)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
    return()
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if([==[$<TARGET_FILE:${name}>]==] IS_NEWER_THAN [==[${list_file}]==])
  set(VEYL_TEST_EXE [==[$<TARGET_FILE:${name}>]==])
  set(VEYL_TEST_LIST [==[${list_file}]==])
  set(VEYL_TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(VEYL_TEST_ENV [==[${environment}]==])
  set(VEYL_TEST_TIMEOUT 900)
  include([==[${VEYL_CMAKE_DIR}/veyl_test_suites.cmake]==])
endif()
include([==[${list_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
