# The weekly plan's painted cell and day head.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/weekly_plan/wochenplan_aufrufe.h
  src/legacy/weekly_plan/wochenplan_tageskopf.cpp src/legacy/weekly_plan/wochenplan_tageskopf.h
  src/legacy/weekly_plan/wochenplan_zelle.cpp src/legacy/weekly_plan/wochenplan_zelle.h
)
