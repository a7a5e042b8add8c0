# Dispatch statistics: one month's figures over roster days, planner runs and
# the billing month, the revenue estimate at the fallback rate, the formats.
list(APPEND VEYL_CORE_SOURCES
  src/dispatch_statistics/abrechnungs_monat.h
  src/dispatch_statistics/revenue_estimate.cpp src/dispatch_statistics/revenue_estimate.h
  src/dispatch_statistics/monats_statistik.cpp src/dispatch_statistics/monats_statistik.h
  src/dispatch_statistics/statistik_formate.cpp src/dispatch_statistics/statistik_formate.h
)
list(APPEND VEYL_CORE_TEST_SOURCES
  tests/dispatch_statistics/statistik_formate_test.cpp
  tests/dispatch_statistics/revenue_estimate_test.cpp
  tests/dispatch_statistics/monats_statistik_test.cpp
)
