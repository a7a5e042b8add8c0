#include "l10n/veyl_ui_texts.h"

#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl {
namespace {

struct UiTextCase {
    const char* name;
    std::function<QString()> shown;
    std::function<QString(const VeylLocalizations&)> catalogue;
};

const UiTextCase kUiTexts[] = {
    {"retry", &VeylUiTexts::retry, &VeylLocalizations::retry},
    {"loading", &VeylUiTexts::loading, &VeylLocalizations::loading},
    {"unsaved_changes", &VeylUiTexts::unsavedChanges, &VeylLocalizations::unsavedChanges},
    {"cancel", &VeylUiTexts::cancel, &VeylLocalizations::commonCancel},
    {"close", &VeylUiTexts::close, &VeylLocalizations::commonClose},
    {"search_hint", &VeylUiTexts::searchHint, &VeylLocalizations::searchHint},
    {"search_clear", &VeylUiTexts::searchClear, &VeylLocalizations::searchClear},
    {"picker_title", &VeylUiTexts::pickerTitle, &VeylLocalizations::pickerTitle},
    {"picker_hint", &VeylUiTexts::pickerHint, &VeylLocalizations::pickerHint},
    {"picker_empty", &VeylUiTexts::pickerEmpty, &VeylLocalizations::pickerEmpty},
    {"picker_search_in", [] { return VeylUiTexts::pickerSearchIn(3); },
     [](const VeylLocalizations& t) { return t.pickerSearchIn(3); }},
    {"picker_nothing_found", &VeylUiTexts::pickerNothingFound, &VeylLocalizations::pickerNothingFound},
    {"picker_nothing_found_hint", &VeylUiTexts::pickerNothingFoundHint, &VeylLocalizations::pickerNothingFoundHint},
};

// Installs languages one after the other and puts the earlier one back.
class VeylUiTextsTest : public ::testing::Test {
protected:
    void TearDown() override { installVeylLocalizations(m_installedBefore); }

private:
    const QString m_installedBefore = veylTexts().localeCode();
};

// A language without a text of its own shows German (the catalogue's
// fallback), never English.
TEST_F(VeylUiTextsTest, every_text_comes_from_the_installed_catalogue_in_every_language)
{
    for (const QString& language : veylSupportedLanguages()) {
        installVeylLocalizations(language);
        ASSERT_EQ(veylTexts().localeCode(), language);
        const std::unique_ptr<VeylLocalizations> own = lookupVeylLocalizations(language);
        for (const UiTextCase& c : kUiTexts)
            EXPECT_EQ(c.shown().toStdString(), c.catalogue(*own).toStdString()) << language.toStdString() << ": " << c.name;
    }
}

} // namespace
} // namespace veyl
