# Dispatch planning: the planner's run list with its filter, chip counts,
# cards and bulk actions.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/rc_zugfahrten_filter.cpp src/legacy/veyl_commander/rc_zugfahrten_filter.h
  src/legacy/veyl_commander/rc_sammelaktionen.cpp src/legacy/veyl_commander/rc_sammelaktionen.h
  src/legacy/veyl_commander/zugfahrten_liste.cpp src/legacy/veyl_commander/zugfahrten_liste.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/zugfahrten_liste_test.cpp
)
