# The store over the embedded document database.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
)
