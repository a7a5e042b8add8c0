# Tenant switches, profile, privacy information and acknowledgements.
list(APPEND VEYL_DATA_SOURCES
  src/tenant/tenant_fields.h
  src/tenant/tenant_features.cpp src/tenant/tenant_features.h
  src/tenant/tenant_feature_repository.cpp src/tenant/tenant_feature_repository.h
  src/tenant/customer_confirmation_release.cpp src/tenant/customer_confirmation_release.h
  src/tenant/tenant_profile_codec.cpp src/tenant/tenant_profile_codec.h
  src/tenant/tenant_profile_repositories.cpp src/tenant/tenant_profile_repositories.h
  src/tenant/colleague_repository.cpp src/tenant/colleague_repository.h
  src/tenant/website_link_repository.cpp src/tenant/website_link_repository.h
  src/privacy/tenant_privacy.cpp src/privacy/tenant_privacy.h
  src/privacy/privacy_acknowledgement_repository.cpp src/privacy/privacy_acknowledgement_repository.h
)
list(APPEND VEYL_DATA_TEST_SOURCES
  tests/tenant/tenant_features_test.cpp
  tests/tenant/tenant_feature_repository_test.cpp
  tests/tenant/customer_confirmation_release_test.cpp
  tests/tenant/tenant_profile_test.cpp
  tests/tenant/colleague_repository_test.cpp
  tests/tenant/website_link_repository_test.cpp
  tests/privacy/tenant_privacy_test.cpp
  tests/privacy/privacy_acknowledgement_test.cpp
)
