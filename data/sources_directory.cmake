# The directory of railway undertakings and what partner tenants share.
list(APPEND VEYL_DATA_SOURCES
  src/directory/railway_undertaking_contacts.cpp src/directory/railway_undertaking_contacts.h
  src/directory/partner_directory.cpp src/directory/partner_directory.h
  src/directory/partner_reads.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/directory/railway_undertaking_contacts_test.cpp
  tests/directory/partner_directory_test.cpp
)
