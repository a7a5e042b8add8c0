# The skipped-wagon watcher of the wagon-list editors, its bar and its
# switch, and the length to expect of a wagon by its class.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/scan/wagen_luecke_waechter.cpp src/features/scan/wagen_luecke_waechter.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/features/scan/wagen_luecke_waechter_test.cpp
)
