# Error reporting: drafting and sanitising, the reporter and its hooks, the
# error box and the error-report switch.
list(APPEND VEYL_SHELL_SOURCES
  src/diagnostics/veyl_caught_error.cpp src/diagnostics/veyl_caught_error.h
  src/diagnostics/error_report_sanitizer.cpp src/diagnostics/error_report_sanitizer.h
  src/diagnostics/veyl_error_hooks.cpp src/diagnostics/veyl_error_hooks.h
  src/diagnostics/veyl_error_reporter.cpp src/diagnostics/veyl_error_reporter.h
  src/error_box.cpp src/error_box.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/diagnostics/error_report_sanitizer_test.cpp
  tests/diagnostics/error_reporter_test.cpp
  tests/diagnostics/error_hooks_test.cpp
  tests/diagnostics/error_box_test.cpp
)
