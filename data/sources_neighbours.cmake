# Small types of other areas that the home, the repositories and several
# features share: application ids, the staff model's rating readers and the
# check and label of shift papers.
list(APPEND VEYL_DATA_SOURCES
  src/app_id/veyl_app_id.cpp src/app_id/veyl_app_id.h
  src/staff_ratings/staff_ratings.cpp src/staff_ratings/staff_ratings.h
  src/shift_documents/shift_document_check.cpp src/shift_documents/shift_document_check.h
  src/roster/roster_along_write.cpp src/roster/roster_along_write.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/neighbours/veyl_app_id_test.cpp
  tests/neighbours/staff_ratings_test.cpp
  tests/neighbours/shift_document_check_test.cpp
  tests/roster/roster_along_write_test.cpp
)
