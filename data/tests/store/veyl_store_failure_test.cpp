#include "store/veyl_store.h"

#include "collection/veyl_collections.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace veyl {
namespace {

VeylSession userSession()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
}

struct TextCase {
    const char* name;
    const char* text;
    VeylStoreFailure::Value expected;
};

constexpr TextCase kTextCases[] = {
    {"permission_code", "[cloud_firestore/permission-denied] Missing or insufficient permissions.",
     VeylStoreFailure::noPermission},
    {"permission_grpc", "PERMISSION_DENIED: no", VeylStoreFailure::noPermission},
    {"unauthenticated_code", "[cloud_firestore/unauthenticated] bitte anmelden", VeylStoreFailure::notSignedIn},
    {"unauthenticated_grpc", "UNAUTHENTICATED", VeylStoreFailure::notSignedIn},
    {"unavailable_bracketed_code", "[docdb/unavailable] Datei belegt", VeylStoreFailure::unavailable},
    {"unavailable_grpc", "UNAVAILABLE: backend", VeylStoreFailure::unavailable},
    {"deadline_code", "[cloud_firestore/deadline-exceeded] zu langsam", VeylStoreFailure::unavailable},
    {"deadline_grpc", "DEADLINE_EXCEEDED", VeylStoreFailure::unavailable},
    {"bare_word_unavailable_is_unknown", "service unavailable right now", VeylStoreFailure::unknown},
    {"permission_wins_over_unavailable", "[x/permission-denied] UNAVAILABLE", VeylStoreFailure::noPermission},
    {"anything_else", "[docdb/data-loss] kaputt", VeylStoreFailure::unknown},
};

TEST(VeylStoreFailureTest, the_text_of_an_error_decides)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeylStoreFailure::of(std::runtime_error(c.text)), c.expected);
        EXPECT_EQ(VeylStoreFailure::of(std::make_exception_ptr(StateError(QString::fromUtf8(c.text)))), c.expected);
    }
}

TEST(VeylStoreFailureTest, typed_failures_and_odd_errors)
{
    const VeylSession session = userSession();
    EXPECT_EQ(VeylStoreFailure::of(std::make_exception_ptr(VeylReadDenied(QStringLiteral("users/u2")))),
              VeylStoreFailure::noPermission);
    EXPECT_EQ(VeylStoreFailure::of(std::make_exception_ptr(
                  VeylWriteDenied(QStringLiteral("users"), VeylWriteDenialReason::foreignDocument,
                                  VeylWriteRules::everyone, session.roles()))),
              VeylStoreFailure::noPermission);
    EXPECT_EQ(VeylStoreFailure::of(std::make_exception_ptr(VeylTimeout(QStringLiteral("keine Antwort")))),
              VeylStoreFailure::unavailable);
    // No text form at all.
    EXPECT_EQ(VeylStoreFailure::of(std::make_exception_ptr(42)), VeylStoreFailure::unknown);
    EXPECT_EQ(VeylStoreFailure::of(std::exception_ptr()), VeylStoreFailure::unknown);
    EXPECT_EQ(VeylStoreFailure(VeylStoreFailure::notSignedIn).name(), QStringLiteral("notSignedIn"));
}

} // namespace
} // namespace veyl
