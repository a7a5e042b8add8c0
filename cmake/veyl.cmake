# Shared helpers: every library and test executable is declared through these,
# so warnings, defines and the test world are set in one place.

# Precompiled standard and QtCore headers shared by non-UI libraries.
set(VEYL_CORE_PCH <QString> <QStringList> <QByteArray> <QDateTime> <QHash> <QList>
    <QRegularExpression> <QVariant> <optional> <vector> <map> <memory> <functional> <variant>)
# UI libraries add the widget headers.
set(VEYL_UI_PCH ${VEYL_CORE_PCH} <QWidget> <QLabel> <QPushButton> <QLayout> <QLineEdit>)

set(VEYL_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(_veyl_check_args prefix)
  if(${prefix}_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "Unknown arguments: ${${prefix}_UNPARSED_ARGUMENTS}")
  endif()
endfunction()

# veyl_add_library(<name> [PUBLIC_DEPENDS ...] [PRIVATE_DEPENDS ...] [SOURCES ...] [PCH ...])
function(veyl_add_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_DEPENDS;PRIVATE_DEPENDS;SOURCES;PCH" ${ARGN})
  _veyl_check_args(ARG)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VEYL_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE ${VEYL_CORE_PCH})
  endif()
  set_property(GLOBAL APPEND PROPERTY VEYL_APP_LIBRARIES ${name})
endfunction()

# veyl_add_test(<name> DEPENDS ... SOURCES ... [PCH ...])
# One executable per library; discovered test by test by CTest.
function(veyl_add_test name)
  if(NOT VEYL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES;PCH" ${ARGN})
  _veyl_check_args(ARG)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VEYL_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    VEYL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} veyl_testing GTest::gtest GTest::gmock)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE ${VEYL_CORE_PCH} <gtest/gtest.h>)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=Europe/Berlin;QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 120)
endfunction()
