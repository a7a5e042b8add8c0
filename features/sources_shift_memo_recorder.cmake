# Voice memos over Qt Multimedia: a library of their own, so that only the
# application that records links Qt Multimedia.
veyl_add_library(veyl_shift_memo
  PUBLIC_DEPENDS veyl_features
  PRIVATE_DEPENDS Qt6::Multimedia
  SOURCES
    src/legacy/shift_reports/shift_memo_recorder_qt.cpp src/legacy/shift_reports/shift_memo_recorder_qt.h
  PCH ${VEYL_UI_PCH})
veyl_add_test(veyl_shift_memo_tests
  DEPENDS veyl_shift_memo veyl_data_testing veyl_store_testing Qt6::Multimedia
  SOURCES tests/legacy/shift_reports/shift_memo_recorder_qt_test.cpp
  PCH ${VEYL_UI_PCH} <gtest/gtest.h>)
target_sources(veyl_features PRIVATE src/legacy/shift_reports/shift_memo_recorder.h)
