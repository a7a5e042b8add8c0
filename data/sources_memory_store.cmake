# The in-memory store and the repository base.
list(APPEND VEYL_DATA_SOURCES
)
list(APPEND VEYL_DATA_TEST_SOURCES
)
