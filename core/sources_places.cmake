# Search, directories, letterhead and partner sharing, regulations, company cars,
# the logbook, places and damage records.
list(APPEND VEYL_CORE_SOURCES
  src/search/search_text.cpp src/search/search_text.h
  src/directory/email_address.cpp src/directory/email_address.h
  src/directory/directory_entries.cpp src/directory/directory_entries.h
  src/directory/link_policy.cpp src/directory/link_policy.h
  src/letterhead/tenant_letterhead.cpp src/letterhead/tenant_letterhead.h
  src/letterhead/tenant_profile.cpp src/letterhead/tenant_profile.h
  src/letterhead/partner_sharing.cpp src/letterhead/partner_sharing.h
  src/regulations/regulation.cpp src/regulations/regulation.h
  src/vehicle/vehicle_deadlines.cpp src/vehicle/vehicle_deadlines.h
  src/vehicle/license_check.cpp src/vehicle/license_check.h
  src/vehicle/uvv_inspection.cpp src/vehicle/uvv_inspection.h
  src/logbook/trip_kinds.cpp src/logbook/trip_kinds.h
  src/logbook/logbook_trip.cpp src/logbook/logbook_trip.h
  src/logbook/logbook_chain.cpp src/logbook/logbook_chain.h
  src/logbook/odometer_input.cpp src/logbook/odometer_input.h
  src/logbook/logbook_lock.cpp src/logbook/logbook_lock.h
  src/logbook/logbook_validation.cpp src/logbook/logbook_validation.h
  src/logbook/logbook_totals.cpp src/logbook/logbook_totals.h
  src/places/geo_position.cpp src/places/geo_position.h
  src/places/operating_point.cpp src/places/operating_point.h
  src/places/deployment_site.cpp src/places/deployment_site.h
  src/damage/damage_types.cpp src/damage/damage_types.h
  src/damage/damage_protocol.cpp src/damage/damage_protocol.h
  src/damage/retention_kinds.cpp src/damage/retention_kinds.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/search/search_text_test.cpp
  tests/directory/directory_test.cpp
  tests/letterhead/letterhead_test.cpp
  tests/regulations/regulation_test.cpp
  tests/vehicle/vehicle_deadlines_test.cpp
  tests/vehicle/license_and_uvv_test.cpp
  tests/logbook/logbook_test_support.h
  tests/logbook/logbook_chain_test.cpp
  tests/logbook/logbook_lock_test.cpp
  tests/logbook/logbook_validation_test.cpp
  tests/places/places_test.cpp
  tests/damage/damage_protocol_test.cpp
)
