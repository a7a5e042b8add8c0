# Operating points (shared list, proposals, the operator's approval) and
# deployment-site descriptions.
list(APPEND VEYL_DATA_SOURCES
  src/repository/unreadable_document.h
  src/places/operating_points.cpp src/places/operating_points.h
  src/places/partner_evu_contact.h
  src/places/deployment_sites.cpp src/places/deployment_sites.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/places/operating_points_test.cpp
  tests/places/deployment_sites_test.cpp
)
