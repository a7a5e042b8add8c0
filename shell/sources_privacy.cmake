# The my-data page: the person's own data export and erasures.
list(APPEND VEYL_SHELL_SOURCES
  src/privacy/my_data_page.cpp src/privacy/my_data_page.h
)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/privacy/my_data_page_test.cpp
)
# The privacy notice gate, the privacy page with its texts, the purpose
# notices and the AI consent.
list(APPEND VEYL_SHELL_SOURCES
  src/privacy/ai_consent.cpp src/privacy/ai_consent.h
  src/privacy/privacy_notice_gate.cpp src/privacy/privacy_notice_gate.h
  src/privacy/privacy_page.cpp src/privacy/privacy_page.h
  src/privacy/privacy_services.h
  src/privacy/privacy_texts.cpp src/privacy/privacy_texts.h
  src/privacy/purpose_notice.cpp src/privacy/purpose_notice.h)
list(APPEND VEYL_SHELL_TEST_SOURCES
  tests/privacy/privacy_texts_test.cpp
  tests/privacy/privacy_page_test.cpp
  tests/privacy/privacy_notice_gate_test.cpp
  tests/privacy/purpose_notice_test.cpp)
