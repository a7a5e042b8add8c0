# Readers of the start cards.
list(APPEND VEYL_DATA_SOURCES
)
list(APPEND VEYL_DATA_TEST_SOURCES
)
