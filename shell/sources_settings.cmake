# User preferences and the settings controller.
list(APPEND VEYL_SHELL_SOURCES
)
list(APPEND VEYL_SHELL_TEST_SOURCES
)
