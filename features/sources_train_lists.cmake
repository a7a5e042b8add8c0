# Train lists and the shared wagon database: the train list's view model and
# page with its results panel and locomotive block, the wagon database page
# and the wagon editor with the requirement names.
list(APPEND VEYL_FEATURES_SOURCES
  src/features/train_list/train_list_view_model.cpp src/features/train_list/train_list_view_model.h
  src/features/train_list/train_results_panel.cpp src/features/train_list/train_results_panel.h
  src/features/train_list/train_list_locomotive.cpp src/features/train_list/train_list_locomotive.h
  src/features/train_list/train_list_page.cpp src/features/train_list/train_list_page.h
  src/features/wagons/wagon_requirements.cpp src/features/wagons/wagon_requirements.h
  src/features/wagons/wagon_edit_view_model.cpp src/features/wagons/wagon_edit_view_model.h
  src/features/wagons/wagon_database_view_model.cpp src/features/wagons/wagon_database_view_model.h
  src/features/wagons/wagon_edit_page.cpp src/features/wagons/wagon_edit_page.h
  src/features/wagons/wagon_database_page.cpp src/features/wagons/wagon_database_page.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/features/train_list/train_list_view_model_test.cpp
  tests/features/wagons/wagon_view_models_test.cpp
  tests/features/wagons/wagon_pages_test.cpp
  tests/features/train_list/train_list_page_test.cpp
  tests/features/train_list/train_list_end_to_end_test.cpp
)
