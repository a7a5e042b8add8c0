// The purpose notices and the AI consent offscreen: asked once per purpose,
// tenant and user, declining asks again, unavailable purposes, the
// navigator's context when the page is gone, no navigator means no consent,
// the privacy page above the notice, and pictures.

#include "privacy/ai_consent.h"
#include "privacy/purpose_notice.h"
#include "privacy_test_support.h"
#include "home/frame/veyl_navigator.h"
#include "home/frame/veyl_navigator_key.h"
#include "../screen_support.h"

#include "async/veyl_detach.h"
#include "prefs/preferences.h"
#include "run_task.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::openDialog;
using veyl::testing::privacyAnna;
using veyl::testing::waitUntil;

namespace {

// The answer of a prompt, once it has come.
struct Answer {
    std::optional<bool> value;
};

void collect(QCoro::Task<bool> task, std::shared_ptr<Answer> answer)
{
    detach([](QCoro::Task<bool> t, std::shared_ptr<Answer> a) -> QCoro::Task<void> {
        a->value = co_await std::move(t);
    }(std::move(task), answer), nullptr);
}

class PurposeNoticeTest : public ::testing::Test {
protected:
    PurposeNoticeTest()
    {
        installVeylLocalizations(QStringLiteral("de"));
        navigator.resize(700, 500);
        navigator.show();
        key.attach(&navigator);
    }

    // Asks for the purpose and answers the notice with the button, if one is named.
    std::optional<bool> ask(VeylPurposeNotice& notices, VeylPurpose purpose, const char* button)
    {
        auto answer = std::make_shared<Answer>();
        collect(notices.ensure(purpose, &navigator), answer);
        if (button) {
            const QString name = QStringLiteral("purposeNotice-") + veylPurposeName(purpose);
            QDialog* dialog = nullptr;
            if (!waitUntil([&] { return (dialog = openDialog(name)) != nullptr; }))
                return std::nullopt;
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        }
        waitUntil([&] { return answer->value.has_value(); });
        return answer->value;
    }

    prefs::MemoryPreferences preferences;
    FixedSession anna{privacyAnna()};
    VeylNavigator navigator{new QLabel(QStringLiteral("Start"))};
    VeylNavigatorKey key;
    VeylPurposeNotice notices{preferences, key, {nullptr, &anna, nullptr}};
};

TEST_F(PurposeNoticeTest, the_first_call_asks_and_continue_is_remembered)
{
    const QString stored = QStringLiteral("veyl_purpose_v1.camera.betrieb.anna");
    EXPECT_EQ(VeylPurposeNotice::keyFor(VeylPurpose::camera, privacyAnna()), stored);
    EXPECT_EQ(ask(notices, VeylPurpose::camera, "continue"), true);
    ASSERT_TRUE(preferences.getText(stored));
    EXPECT_TRUE(QDateTime::fromString(*preferences.getText(stored), Qt::ISODateWithMs).isValid());
    // Asked again: yes at once, no dialog.
    EXPECT_EQ(ask(notices, VeylPurpose::camera, nullptr), true);
    EXPECT_EQ(openDialog(QStringLiteral("purposeNotice-camera")), nullptr);
}

TEST_F(PurposeNoticeTest, cancel_answers_no_stores_nothing_and_asks_again)
{
    EXPECT_EQ(ask(notices, VeylPurpose::location, "cancel"), false);
    EXPECT_TRUE(preferences.keys().isEmpty());
    EXPECT_EQ(ask(notices, VeylPurpose::location, "continue"), true);
}

TEST_F(PurposeNoticeTest, the_notice_is_per_tenant_and_user_and_an_acceptance_before_sign_in_does_not_count)
{
    EXPECT_EQ(VeylPurposeNotice::keyFor(VeylPurpose::calendar, std::nullopt), QStringLiteral("veyl_purpose_v1.calendar"));
    preferences.setText(QStringLiteral("veyl_purpose_v1.microphone.nord.anna"), QStringLiteral("2026-01-01T10:00:00"));
    preferences.setText(QStringLiteral("veyl_purpose_v1.microphone"), QStringLiteral("2026-01-01T10:00:00"));
    EXPECT_EQ(ask(notices, VeylPurpose::microphone, "continue"), true);
    EXPECT_TRUE(preferences.contains(QStringLiteral("veyl_purpose_v1.microphone.betrieb.anna")));
}

TEST_F(PurposeNoticeTest, an_unavailable_purpose_answers_no_without_a_notice)
{
    notices.setUnavailable({VeylPurpose::microphone});
    EXPECT_EQ(ask(notices, VeylPurpose::microphone, nullptr), false);
    EXPECT_EQ(openDialog(QStringLiteral("purposeNotice-microphone")), nullptr);
}

TEST_F(PurposeNoticeTest, a_closed_page_leaves_the_notice_to_the_navigator_and_without_one_it_is_no)
{
    auto answer = std::make_shared<Answer>();
    QPointer<QWidget> closedPage = new QLabel(QStringLiteral("Fahrtenbuch"));
    delete closedPage.data();
    collect(notices.ensure(VeylPurpose::location, closedPage), answer);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("purposeNotice-location"))) != nullptr; }));
    EXPECT_EQ(dialog->parentWidget(), navigator.top());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));

    VeylNavigatorKey none;
    VeylPurposeNotice withoutNavigator(preferences, none, {nullptr, &anna, nullptr});
    EXPECT_FALSE(veyl::testing::runTask(withoutNavigator.ensure(VeylPurpose::camera)));
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST_F(PurposeNoticeTest, more_about_privacy_opens_the_page_above_the_notice_which_stays_open)
{
    auto answer = std::make_shared<Answer>();
    collect(notices.ensure(VeylPurpose::camera, &navigator), answer);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("purposeNotice-camera"))) != nullptr; }));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("morePrivacy")), Qt::LeftButton);
    QDialog* privacy = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (privacy = openDialog(QStringLiteral("privacyDialog"))) != nullptr; }));
    EXPECT_EQ(privacy->parentWidget(), dialog);
    EXPECT_EQ(navigator.depth(), 1);
    QAbstractButton* back = privacy->findChild<QAbstractButton*>(QStringLiteral("back"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return openDialog(QStringLiteral("privacyDialog")) == nullptr; }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(answer->value);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("continue")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
    EXPECT_TRUE(*answer->value);
}

TEST_F(PurposeNoticeTest, every_notice_ends_by_saying_the_device_asks_next)
{
    const VeylLocalizations& t = veylGermanTexts();
    for (const QString& body : {t.purposeLocationBody(), t.purposeMicrophoneBody(), t.purposeCameraBody(),
                                t.purposeCalendarBody()})
        EXPECT_TRUE(body.endsWith(QStringLiteral("Danach fragt das Gerät nach der Berechtigung."))) << body.toStdString();
}

TEST_F(PurposeNoticeTest, the_ai_consent_is_kept_per_tenant_and_user_and_a_decline_stores_nothing)
{
    DeviceAiConsentStore consent(preferences);
    EXPECT_EQ(DeviceAiConsentStore::keyFor(privacyAnna()), QStringLiteral("veyl_ai_consent_v1.betrieb.anna"));
    consent.give(privacyAnna("nord"));
    EXPECT_TRUE(consent.isGiven(privacyAnna("nord")));
    EXPECT_FALSE(consent.isGiven(privacyAnna()));

    for (const char* button : {"decline", "accept"}) {
        SCOPED_TRACE(button);
        auto answer = std::make_shared<Answer>();
        collect(veylAiConsentPrompt(key), answer);
        QDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("aiConsent"))) != nullptr; }));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Hinweis zur KI-Auswertung"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return answer->value.has_value(); }));
        EXPECT_EQ(*answer->value, QLatin1String(button) == QLatin1String("accept"));
    }
    // The notice itself stores nothing; the caller gives the consent.
    EXPECT_FALSE(consent.isGiven(privacyAnna()));
}

TEST_F(PurposeNoticeTest, no_navigator_means_no_consent)
{
    VeylNavigatorKey none;
    EXPECT_FALSE(veyl::testing::runTask(veylAiConsentPrompt(none)));
    navigator.hide();
    EXPECT_FALSE(veyl::testing::runTask(veylAiConsentPrompt(key)));
    EXPECT_EQ(openDialog(QStringLiteral("aiConsent")), nullptr);
    // The application's key before the root gave it a navigator.
    EXPECT_FALSE(veyl::testing::runTask(veylAiConsentPrompt()));
}

TEST_F(PurposeNoticeTest, renders_the_notices_to_pictures)
{
    struct Shot { const char* name; std::function<QCoro::Task<bool>(QWidget*)> show; const char* dialog; };
    const Shot shots[] = {
        {"purpose_notice_location", [](QWidget* p) { return showVeylPurposeNotice(p, VeylPurpose::location); },
         "purposeNotice-location"},
        {"ai_consent", [](QWidget* p) { return showVeylAiConsentDialog(p); }, "aiConsent"},
    };
    for (const Shot& shot : shots) {
        EXPECT_TRUE(veyl::testing::renderLightAndDark(
            QString::fromLatin1(shot.name), QSize(700, 500),
            [&] {
                auto host = std::make_unique<QWidget>();
                collect(shot.show(host.get()), std::make_shared<Answer>());
                return host;
            },
            [&](QWidget*) -> QWidget* {
                waitUntil([&] { return openDialog(QString::fromLatin1(shot.dialog)) != nullptr; });
                return openDialog(QString::fromLatin1(shot.dialog));
            }))
            << shot.name;
    }
    EXPECT_TRUE(veyl::testing::renderLightAndDark(
        QStringLiteral("purpose_notices_overview"), QSize(700, 500),
        [&] {
            auto host = std::make_unique<QWidget>();
            detach(showVeylPurposeNotices(host.get()), nullptr);
            return host;
        },
        [&](QWidget*) -> QWidget* {
            waitUntil([&] { return openDialog(QStringLiteral("purposeNotices")) != nullptr; });
            return openDialog(QStringLiteral("purposeNotices"));
        }));
}

} // namespace
