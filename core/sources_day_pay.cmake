# The day pay calculator: worked, night, Sunday and holiday minutes and the
# per diem of one roster day, for billing and the payroll export.
list(APPEND VEYL_CORE_SOURCES
  src/payroll/payroll_calculator.cpp src/payroll/payroll_calculator.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/payroll/payroll_calculator_test.cpp
)
