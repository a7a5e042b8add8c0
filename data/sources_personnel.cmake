# The personnel file: own view, personnel documents, payroll receipts, staff register.
list(APPEND VEYL_DATA_SOURCES
  src/personnel/personnel_repositories.cpp src/personnel/personnel_repositories.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/personnel/personnel_repositories_test.cpp
)
