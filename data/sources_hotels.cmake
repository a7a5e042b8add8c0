# The tenant's hotel directory: list and creation by hand.
list(APPEND VEYL_DATA_SOURCES
  src/hotels/hotel_service.cpp src/hotels/hotel_service.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/hotels/hotel_service_test.cpp
)
