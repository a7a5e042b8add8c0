# Collections, documents, codecs, store, transactions, repositories: list(APPEND VEYL_DATA_SOURCES ...)
