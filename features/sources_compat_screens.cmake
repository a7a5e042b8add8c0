# The older features' shared screens: page menu, bottom-bar preference and
# header actions, desktop components, search dialogs, the proof-form kit,
# voice input and the own-profile page.
list(APPEND VEYL_FEATURES_SOURCES
  src/legacy/compat/desktop_components.cpp src/legacy/compat/desktop_components.h
  src/legacy/compat/flow_layout.cpp src/legacy/compat/flow_layout.h
  src/legacy/compat/generic_search_dialog.cpp src/legacy/compat/generic_search_dialog.h
  src/legacy/compat/global_search_helper.cpp src/legacy/compat/global_search_helper.h
  src/legacy/compat/global_popup_menu.cpp src/legacy/compat/global_popup_menu.h
  src/legacy/compat/proof_form.cpp src/legacy/compat/proof_form.h
  src/legacy/compat/speech_voice_input.cpp src/legacy/compat/speech_voice_input.h
  src/legacy/profile/edit_my_profile_page.cpp src/legacy/profile/edit_my_profile_page.h
  src/legacy/taxi_hotel/hotel_data.h
  src/legacy/wagon_list_pro/living_ui.cpp src/legacy/wagon_list_pro/living_ui.h
)
list(APPEND VEYL_FEATURES_TEST_SOURCES
  tests/legacy/compat/desktop_components_test.cpp
  tests/legacy/compat/generic_search_dialog_test.cpp
  tests/legacy/compat/global_popup_menu_test.cpp
  tests/legacy/compat/global_search_helper_test.cpp
  tests/legacy/compat/proof_form_test.cpp
  tests/legacy/compat/speech_voice_input_test.cpp
  tests/legacy/profile/edit_my_profile_page_test.cpp
)
# The pictures of the dialogs go into the build folder, for a person to look at.
set_source_files_properties(tests/legacy/compat/generic_search_dialog_test.cpp tests/legacy/compat/proof_form_test.cpp
  PROPERTIES
  COMPILE_DEFINITIONS VEYL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
