# Dispatch timeline: the deployment plan PDF of one employee (calendar,
# legend, summary) and its export from the month panel (period, day choice,
# delivery through save-as).
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/veyl_commander/monthly_deployment_pdf_service.cpp src/legacy/veyl_commander/monthly_deployment_pdf_service.h
  src/legacy/veyl_commander/einsatzplan_dialoge.cpp src/legacy/veyl_commander/einsatzplan_dialoge.h
  src/legacy/veyl_commander/einsatzplan_export.cpp src/legacy/veyl_commander/einsatzplan_export.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/veyl_commander/monthly_deployment_pdf_test.cpp
  tests/legacy/veyl_commander/einsatzplan_export_test.cpp
)
# The rendered pages and dialogs go into the build folder, for a person to look at.
set_property(SOURCE tests/legacy/veyl_commander/einsatzplan_export_test.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS VEYL_EINSATZPLAN_DIR="${CMAKE_BINARY_DIR}/rendered/deployment_plan")
