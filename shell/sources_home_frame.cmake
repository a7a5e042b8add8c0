# Home frame, side navigation and the shell scope.
list(APPEND VEYL_SHELL_SOURCES
)
list(APPEND VEYL_SHELL_TEST_SOURCES
)
