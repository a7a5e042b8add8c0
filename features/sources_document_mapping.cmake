# The exports' document records: the wagon maps and the export choices as
# the input of the document writers (WU protocol, locomotives, international
# details, the second customer's header and protocol), and a train list as
# the national wagon list PDF and the two customer workbooks.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/wagon_list_pro/pro_wagon_mapper_dokumente.cpp
  src/features/train_list/train_list_paper.cpp src/features/train_list/train_list_paper.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/wagon_list_pro/pro_wagon_mapper_dokumente_test.cpp
  tests/features/train_list/train_list_paper_test.cpp
)
