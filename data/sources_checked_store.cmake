# The checked store over raw primitives and its transactions.
list(APPEND VEYL_DATA_SOURCES
)
list(APPEND VEYL_DATA_TEST_SOURCES
)
