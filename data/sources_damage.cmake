# Damage protocols, the wagon damage history (shared and private halves)
# and the users' histories of technical wagon inspections.
list(APPEND VEYL_DATA_SOURCES
  src/tenant/tenant_profile_repository.cpp src/tenant/tenant_profile_repository.h
  src/damage/damage_protocol_codec.cpp src/damage/damage_protocol_codec.h
  src/damage/damage_history.cpp src/damage/damage_history.h
  src/damage/wtu_protocols.cpp src/damage/wtu_protocols.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/tenant/tenant_profile_repository_test.cpp
  tests/store/tenant_switch_rule_test.cpp
  tests/damage/damage_protocol_test.cpp
  tests/damage/damage_history_test.cpp
  tests/damage/wtu_protocols_test.cpp
)
