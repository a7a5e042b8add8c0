# The day page's travel and hotel pieces: the travel card of a shift, the
# hotel search with the quick hotel entry, and the hotel card of the day.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/roster_day/gastfahrt_karte.cpp src/features/roster_day/gastfahrt_karte.h
  src/features/roster_day/hotel_schnellanlage.cpp src/features/roster_day/hotel_schnellanlage.h
  src/features/roster_day/hotel_suche.cpp src/features/roster_day/hotel_suche.h
  src/features/roster_day/hotel_karte.cpp src/features/roster_day/hotel_karte.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/roster_day/gastfahrt_karte_test.cpp
  tests/roster_day/hotel_karte_test.cpp
)
