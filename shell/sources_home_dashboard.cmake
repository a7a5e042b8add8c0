# Start page and start cards.
list(APPEND VEYL_SHELL_SOURCES
)
list(APPEND VEYL_SHELL_TEST_SOURCES
)
