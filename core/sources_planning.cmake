# Dispatch planning: the assignment qualification check, planned train runs,
# their conflicts, and the surcharge and per-diem rules the roster pages share.
list(APPEND VEYL_CORE_SOURCES
  src/staff/assignment_qualifications.cpp src/staff/assignment_qualifications.h
  src/staff/train_driver.cpp src/staff/train_driver.h
  src/payroll/surcharge_window.cpp src/payroll/surcharge_window.h
  src/payroll/vma_calculator.cpp src/payroll/vma_calculator.h
  src/dispatch/train_run.cpp src/dispatch/train_run.h
  src/dispatch/conflict_engine.cpp src/dispatch/conflict_engine.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/staff/assignment_qualifications_test.cpp
  tests/payroll/surcharge_window_test.cpp
  tests/payroll/vma_calculator_test.cpp
  tests/dispatch/train_run_test.cpp
  tests/dispatch/conflict_engine_test.cpp
)
