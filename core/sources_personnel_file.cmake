# The personnel records: the contract with its dated versions, the payroll
# terms they name, and the reading rules by kind of stored value.
list(APPEND VEYL_CORE_SOURCES
  src/personnel_file/payroll_terms.cpp src/personnel_file/payroll_terms.h
  src/personnel_file/format_error.h
  src/personnel_file/stored_kinds.cpp src/personnel_file/stored_kinds.h
  src/personnel_file/contract_fields.inc
  src/personnel_file/contract_record.cpp src/personnel_file/contract_record.h
  src/personnel_file/contract_history.cpp src/personnel_file/contract_history.h
  src/personnel_file/zusatz_feiertag.cpp src/personnel_file/zusatz_feiertag.h
  src/personnel_file/tenant_record.cpp src/personnel_file/tenant_record.h
  src/personnel_file/employee_document.cpp src/personnel_file/employee_document.h
  src/personnel_file/train_driver.cpp src/personnel_file/train_driver.h
  src/personnel_file/lohn_posten.cpp src/personnel_file/lohn_posten.h
  src/personnel_file/overtime_entry.cpp src/personnel_file/overtime_entry.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/personnel_file/contract_record_test.cpp
  tests/personnel_file/contract_history_test.cpp
  tests/personnel_file/tenant_record_test.cpp
  tests/personnel_file/employee_document_test.cpp
  tests/personnel_file/train_driver_test.cpp
  tests/personnel_file/lohn_posten_test.cpp
  tests/personnel_file/overtime_entry_test.cpp
)
