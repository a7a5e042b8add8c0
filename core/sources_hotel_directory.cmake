# The hotel of the tenant's hotel directory and its station links.
list(APPEND VEYL_CORE_SOURCES
  src/hotel/hotel_data.cpp src/hotel/hotel_data.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/hotel/hotel_data_test.cpp
)
