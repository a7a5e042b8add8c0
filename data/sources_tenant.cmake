# Tenant switches, profile, privacy information and acknowledgements.
list(APPEND VEYL_DATA_SOURCES
)
list(APPEND VEYL_DATA_TEST_SOURCES
)
