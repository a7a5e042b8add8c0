# Dispatch planning: the operating points shipped beside the program, the texts of the assignment check's hints and of the
# planning conflicts, the planner's acting tenant and the run editor's
# qualification check.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/personal_kern/einsatz_qualifikation.cpp src/legacy/personal_kern/einsatz_qualifikation.h
  src/legacy/veyl_commander/konflikt_text.cpp src/legacy/veyl_commander/konflikt_text.h
  src/legacy/veyl_commander/veyl_mandant.cpp src/legacy/veyl_commander/veyl_mandant.h
  src/legacy/veyl_commander/train_edit_qualification.cpp src/legacy/veyl_commander/train_edit_qualification.h
  src/data/operating_points.cpp src/data/operating_points.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES tests/legacy/personal_kern/einsatz_qualifikation_test.cpp
  tests/data/operating_points_test.cpp tests/legacy/veyl_commander/veyl_mandant_test.cpp
  tests/legacy/veyl_commander/train_edit_qualification_test.cpp)
