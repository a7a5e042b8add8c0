# The labelling rules of defective wagons: the label a damage code calls for,
# the reasons shown on a label form of the wrong kind, the rules by label and
# the plan of all label sheets of one wagon.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/vdv_bezettelung_service.cpp src/legacy/wagon_list_pro/vdv_bezettelung_service.h
  src/legacy/wagon_list_pro/bezettelung_planer_service.cpp src/legacy/wagon_list_pro/bezettelung_planer_service.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/vdv_bezettelung_test.cpp
  tests/legacy/wagon_list_pro/bezettelung_planer_test.cpp
)
