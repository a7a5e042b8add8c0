# User preferences and the retention table.
list(APPEND VEYL_DATA_SOURCES
)
list(APPEND VEYL_DATA_TEST_SOURCES
)
