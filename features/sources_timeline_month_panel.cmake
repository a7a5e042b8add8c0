# Dispatch timeline: the month panel of an employee in the month sidebar
# (who, which month, the lock, the monthly figures as tiles, the exports).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/rc_monats_panel.cpp src/legacy/veyl_commander/rc_monats_panel.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/rc_monats_panel_test.cpp
)
# The rendered panel goes into the build folder, for a person to look at.
set_property(SOURCE tests/legacy/veyl_commander/rc_monats_panel_test.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_MONATS_PANEL_DIR="${CMAKE_BINARY_DIR}/rendered/month_panel")
