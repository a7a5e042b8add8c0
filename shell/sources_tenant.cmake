# Loading the tenant before the home page.
list(APPEND VEYL_SHELL_SOURCES
)
list(APPEND VEYL_SHELL_TEST_SOURCES
)
