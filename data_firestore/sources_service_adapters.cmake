# Adapters of the server services over the callable client.
list(APPEND VEYL_DATA_FIRESTORE_SOURCES
  src/firebase_report_confirmations.cpp src/firebase_report_confirmations.h
  src/firebase_chat_moderation.cpp src/firebase_chat_moderation.h
  src/firebase_ai_gateway.cpp src/firebase_ai_gateway.h
  src/firebase_document_reader.cpp src/firebase_document_reader.h
  src/firebase_place_services.cpp src/firebase_place_services.h
  src/firebase_release.cpp src/firebase_release.h
  src/firebase_tenant_termination.cpp src/firebase_tenant_termination.h
  src/firebase_demo_data.cpp src/firebase_demo_data.h
)
list(APPEND VEYL_DATA_FIRESTORE_TEST_SOURCES
  tests/service_adapters_test.cpp
  tests/ai_and_document_adapters_test.cpp
  tests/place_services_test.cpp
  tests/release_adapters_test.cpp
  tests/tenant_termination_adapter_test.cpp
  tests/demo_data_adapter_test.cpp
)
