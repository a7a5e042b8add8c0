# The operator's records shared with the shell: error reports and API usage.
list(APPEND VEYL_DATA_SOURCES
  src/admin/error_report.cpp src/admin/error_report.h
  src/admin/api_usage.cpp src/admin/api_usage.h
  src/admin/owner_operations.h
  src/admin/user_admin.cpp src/admin/user_admin.h
  src/admin/sign_in_state.cpp src/admin/sign_in_state.h
  src/admin/tenant_termination.cpp src/admin/tenant_termination.h
  src/admin/tenant_termination_service.cpp src/admin/tenant_termination_service.h
  src/admin/demo_data.cpp src/admin/demo_data.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/admin/error_report_codec_test.cpp
  tests/admin/api_usage_codec_test.cpp
  tests/admin/user_admin_test.cpp
  tests/admin/sign_in_state_test.cpp
  tests/admin/tenant_termination_test.cpp
  tests/admin/demo_data_test.cpp
)
