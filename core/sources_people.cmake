# Sources of this area: list(APPEND VEYL_CORE_SOURCES ...) and list(APPEND VEYL_CORE_TEST_SOURCES ...)
