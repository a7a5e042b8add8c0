set(VEYL_UI_SOURCES
  src/tokens/veyl_tokens.cpp src/tokens/veyl_tokens.h
  src/tokens/veyl_contrast.cpp src/tokens/veyl_contrast.h
  src/tokens/veyl_typography.cpp src/tokens/veyl_typography.h
  src/tokens/veyl_fonts.cpp src/tokens/veyl_fonts.h
  src/log/ui_log.cpp src/log/ui_log.h
  src/tokens/veyl_icons.cpp src/tokens/veyl_icons.h
  src/theme/veyl_color_scheme.cpp src/theme/veyl_color_scheme.h
  src/theme/veyl_colors.cpp src/theme/veyl_colors.h
  src/theme/veyl_theme_config.cpp src/theme/veyl_theme_config.h
  src/theme/veyl_theme.cpp src/theme/veyl_theme.h
  src/theme/veyl_theme_controller.cpp src/theme/veyl_theme_controller.h
  src/adaptive/veyl_window.cpp src/adaptive/veyl_window.h
  src/adaptive/veyl_context.cpp src/adaptive/veyl_context.h
  src/theme/veyl_setting_labels.cpp src/theme/veyl_setting_labels.h
  src/l10n/veyl_ui_texts.cpp src/l10n/veyl_ui_texts.h
  src/components/veyl_widgets.cpp src/components/veyl_widgets.h
  src/components/veyl_banner.cpp src/components/veyl_banner.h
  src/components/veyl_progress.cpp src/components/veyl_progress.h
  src/components/veyl_page.cpp src/components/veyl_page.h
  src/components/veyl_stored_image.cpp src/components/veyl_stored_image.h
  src/components/veyl_input_frame.cpp src/components/veyl_input_frame.h
  src/components/veyl_pickers.cpp src/components/veyl_pickers.h
  src/components/veyl_hour_picker.cpp src/components/veyl_hour_picker.h
  src/components/veyl_form_fields.cpp src/components/veyl_form_fields.h
  src/components/veyl_form.cpp src/components/veyl_form.h
  src/components/veyl_wagon_number_field.cpp src/components/veyl_wagon_number_field.h
  src/components/veyl_field_hint.cpp src/components/veyl_field_hint.h
  src/components/veyl_confirm.cpp src/components/veyl_confirm.h
  src/components/veyl_table.cpp src/components/veyl_table.h
  src/components/veyl_voice_input.cpp src/components/veyl_voice_input.h
  src/components/veyl_search_field.cpp src/components/veyl_search_field.h
  src/components/veyl_search_source.h
  src/components/veyl_search_dialog.cpp src/components/veyl_search_dialog.h
  src/components/veyl_picker.cpp src/components/veyl_picker.h
  src/components/veyl_overlays.cpp src/components/veyl_overlays.h
  src/components/veyl_navigation.cpp src/components/veyl_navigation.h
  src/components/veyl_controls.cpp src/components/veyl_controls.h
  src/components/veyl_snack_bar.cpp src/components/veyl_snack_bar.h
  src/components/veyl_wagon_row_issue_labels.cpp src/components/veyl_wagon_row_issue_labels.h
)
set(VEYL_UI_TEST_SOURCES
  tests/tokens_test.cpp
  tests/theme_test.cpp
  tests/window_test.cpp
  tests/wagon_number_field_test.cpp
  tests/form_fields_test.cpp
  tests/hints_confirm_test.cpp
  tests/page_banner_test.cpp
  tests/table_test.cpp
  tests/search_picker_test.cpp
  tests/ui_texts_test.cpp
  tests/kit_test.cpp
  tests/render_test.cpp
)
