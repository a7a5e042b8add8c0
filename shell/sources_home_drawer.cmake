# Drawer, folder editor and the home layout page.
list(APPEND VEYL_SHELL_SOURCES
)
list(APPEND VEYL_SHELL_TEST_SOURCES
)
