# Loading the tenant before the home page.
list(APPEND VEYL_SHELL_SOURCES
  src/app/tenant_loading.cpp src/app/tenant_loading.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/tenant_loading_test.cpp
)
