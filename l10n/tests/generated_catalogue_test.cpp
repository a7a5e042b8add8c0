#include "veyl_localizations.h"

#include "catalogue_source.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace veyl {
namespace {

const VeylLocalizationsDe kGerman;
const VeylLocalizationsEn kEnglish;

using Call = std::function<QString(const VeylLocalizations&)>;

struct MessageCase {
    const char* name;
    Call call;
    QString german;
    QString english;
};

struct MemberCase {
    const char* key;
    Call call;
};

// Edge cases of plural, select and number messages.
const std::vector<MessageCase> kRuleCases = {
    {"roster_free_german_has_one_form_for_one",
     [](const VeylLocalizations& t) { return t.rosterStatusFree(1); },
     QStringLiteral("1 frei"), QStringLiteral("1 day off")},
    {"roster_free_zero", [](const VeylLocalizations& t) { return t.rosterStatusFree(0); },
     QStringLiteral("0 frei"), QStringLiteral("0 days off")},
    {"roster_free_many", [](const VeylLocalizations& t) { return t.rosterStatusFree(3); },
     QStringLiteral("3 frei"), QStringLiteral("3 days off")},
    {"filters_zero_form", [](const VeylLocalizations& t) { return t.userAdminFilters(0); },
     QStringLiteral("Filter"), QStringLiteral("Filters")},
    {"filters_without_one_form_shows_count_for_one",
     [](const VeylLocalizations& t) { return t.userAdminFilters(1); },
     QStringLiteral("Filter (1)"), QStringLiteral("Filters (1)")},
    {"my_data_zero", [](const VeylLocalizations& t) { return t.myDataCount(0); },
     QStringLiteral("keine Einträge"), QStringLiteral("no entries")},
    {"my_data_one", [](const VeylLocalizations& t) { return t.myDataCount(1); },
     QStringLiteral("1 Eintrag"), QStringLiteral("1 entry")},
    {"my_data_two", [](const VeylLocalizations& t) { return t.myDataCount(2); },
     QStringLiteral("2 Einträge"), QStringLiteral("2 entries")},
    {"no_zero_form_shows_digit_zero", [](const VeylLocalizations& t) { return t.rosterStatusShifts(0); },
     QStringLiteral("0 Schichten"), QStringLiteral("0 shifts")},
    {"plural_counts_by_its_declared_count",
     [](const VeylLocalizations& t) { return t.rosterStatusShiftsSoFar(1, 0); },
     QStringLiteral("0 von 1 Schicht"), QStringLiteral("0 of 1 shift")},
    {"plural_other_with_second_number",
     [](const VeylLocalizations& t) { return t.rosterStatusShiftsSoFar(5, 2); },
     QStringLiteral("2 von 5 Schichten"), QStringLiteral("2 of 5 shifts")},
    {"status_exact_case", [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("urlaub")); },
     QStringLiteral("Urlaub"), QStringLiteral("Leave")},
    {"status_enum_name_after_last_dot",
     [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("RosterDayStatus.krank")); },
     QStringLiteral("Krank"), QStringLiteral("Sick")},
    {"status_unknown_is_the_value_itself",
     [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("sonderdienst")); },
     QStringLiteral("sonderdienst"), QStringLiteral("sonderdienst")},
    {"boolean_true", [](const VeylLocalizations& t) { return t.rosterChangeBoolean(true); },
     QStringLiteral("Ja"), QStringLiteral("Yes")},
    {"boolean_false", [](const VeylLocalizations& t) { return t.rosterChangeBoolean(false); },
     QStringLiteral("Nein"), QStringLiteral("No")},
    {"boolean_other_value_is_its_text",
     [](const VeylLocalizations& t) { return t.rosterChangeBoolean(QStringLiteral("vielleicht")); },
     QStringLiteral("vielleicht"), QStringLiteral("vielleicht")},
    {"manual_category_case", [](const VeylLocalizations& t) { return t.manualCategory(QStringLiteral("wagon")); },
     QStringLiteral("Wagendienst"), QStringLiteral("Wagon work")},
    {"manual_category_unknown_takes_other",
     [](const VeylLocalizations& t) { return t.manualCategory(QStringLiteral("archive")); },
     QStringLiteral("Weitere"), QStringLiteral("Other")},
    {"handover_context_lines",
     [](const VeylLocalizations& t) {
         return t.handoverContext(QStringLiteral("02.03."), QStringLiteral("06:00"), QStringLiteral("14:00"),
                                  QStringLiteral("Hamm"), QStringLiteral("47110"));
     },
     QString::fromUtf8("Schicht: 02.03. · 06:00 – 14:00\nOrt: Hamm\nZug: 47110"),
     QString::fromUtf8("Shift: 02.03. · 06:00 – 14:00\nLocation: Hamm\nTrain: 47110")},
    {"handover_kind_by_enum_name",
     [](const VeylLocalizations& t) { return t.handoverDocumentKind(QStringLiteral("HandoverKind.brakeSlip")); },
     QStringLiteral("Bremszettel"), QStringLiteral("Brake sheet")},
    {"change_field_text_select",
     [](const VeylLocalizations& t) { return t.rosterChangeField(QStringLiteral("ds100")); },
     QStringLiteral("Betriebsstellenkürzel"), QStringLiteral("Operating point code")},
    {"grouped_number_only_in_xml_omitted",
     [](const VeylLocalizations& t) { return t.einvoiceXmlOmitted(1234567); },
     QString::fromUtf8("[… 1.234.567 Zeichen ausgelassen – vollständig im Original]"),
     QString::fromUtf8("[… 1,234,567 characters omitted – complete in the original]")},
    {"other_numbers_are_plain_digits", [](const VeylLocalizations& t) { return t.costNights(1234567); },
     QString::fromUtf8("1234567 Nächte"), QStringLiteral("1234567 nights")},
    {"cost_nights_zero", [](const VeylLocalizations& t) { return t.costNights(0); },
     QStringLiteral("keine Nacht"), QStringLiteral("no night")},
    {"any_values_in_text_form", [](const VeylLocalizations& t) { return t.sheetPageOf(2, 3); },
     QStringLiteral("Seite 2 von 3"), QStringLiteral("Page 2 of 3")},
    {"text_parameter_unchanged",
     [](const VeylLocalizations& t) { return t.signInErrorGeneric(QStringLiteral("user-<b>x</b>")); },
     QStringLiteral("Anmeldung fehlgeschlagen (user-<b>x</b>)."), QStringLiteral("Sign-in failed (user-<b>x</b>).")},
    {"sync_result_zero", [](const VeylLocalizations& t) { return t.calendarDutySyncResult(0); },
     QStringLiteral("Dienste: aktuell"), QStringLiteral("Shifts: up to date")},
};

// One or two keys of every area, called through their own members with the
// arguments sourceArgs() gives (text parameters get their own name, whole
// numbers 3): each member must answer its own key's text.
const std::vector<MemberCase> kMemberSamples = {
    {"hintAccompaniedRunAlcoholTest", [](const VeylLocalizations& t) { return t.hintAccompaniedRunAlcoholTest(); }},
    {"hintPayrollInsuranceName", [](const VeylLocalizations& t) { return t.hintPayrollInsuranceName(); }},
    {"hintOptionAccidentInsuranceStatutory", [](const VeylLocalizations& t) { return t.hintOptionAccidentInsuranceStatutory(); }},
    {"hintHrTfLicenseNumber", [](const VeylLocalizations& t) { return t.hintHrTfLicenseNumber(); }},
    {"hintCompanyAccountingEmail", [](const VeylLocalizations& t) { return t.hintCompanyAccountingEmail(); }},
    {"hintApiCostMonth", [](const VeylLocalizations& t) { return t.hintApiCostMonth(); }},
    {"hintSignInRememberEmail", [](const VeylLocalizations& t) { return t.hintSignInRememberEmail(); }},
    {"rosterChangeRow", [](const VeylLocalizations& t) { return t.rosterChangeRow(QStringLiteral("field"), QStringLiteral("before"), QStringLiteral("after")); }},
    {"rosterWarnHoursMinutes", [](const VeylLocalizations& t) { return t.rosterWarnHoursMinutes(QStringLiteral("hours"), QStringLiteral("minutes")); }},
    {"shiftSwapSlot", [](const VeylLocalizations& t) { return t.shiftSwapSlot(QStringLiteral("day"), QStringLiteral("start"), QStringLiteral("end")); }},
    {"calendarTimeRange", [](const VeylLocalizations& t) { return t.calendarTimeRange(QStringLiteral("start"), QStringLiteral("end")); }},
    {"assignmentHintDuration", [](const VeylLocalizations& t) { return t.assignmentHintDuration(QStringLiteral("hours"), QStringLiteral("minutes")); }},
    {"certRfuSubtitle", [](const VeylLocalizations& t) { return t.certRfuSubtitle(QStringLiteral("year")); }},
    {"runBorderMuttenz", [](const VeylLocalizations& t) { return t.runBorderMuttenz(); }},
    {"proofMailReleaseBody", [](const VeylLocalizations& t) { return t.proofMailReleaseBody(QStringLiteral("employee"), QStringLiteral("function"), QStringLiteral("date"), QStringLiteral("place"), QStringLiteral("train"), QStringLiteral("result"), QStringLiteral("examiner")); }},
    {"supervisionsCount", [](const VeylLocalizations& t) { return t.supervisionsCount(3); }},
    {"driverSuggestSubtitle", [](const VeylLocalizations& t) { return t.driverSuggestSubtitle(QStringLiteral("date"), QStringLiteral("departure"), QStringLiteral("arrival")); }},
    {"payrollTargetAfterAbsenceValue", [](const VeylLocalizations& t) { return t.payrollTargetAfterAbsenceValue(QStringLiteral("target"), QStringLiteral("absence"), QStringLiteral("result")); }},
    {"locomotiveAxles", [](const VeylLocalizations& t) { return t.locomotiveAxles(); }},
    {"einvoiceLineSummary", [](const VeylLocalizations& t) { return t.einvoiceLineSummary(QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("price"), QStringLiteral("total")); }},
    {"hotelFormEmailExample", [](const VeylLocalizations& t) { return t.hotelFormEmailExample(); }},
    {"publishUpdateLocalSha", [](const VeylLocalizations& t) { return t.publishUpdateLocalSha(QStringLiteral("digest")); }},
    {"errorReportsNativeHint", [](const VeylLocalizations& t) { return t.errorReportsNativeHint(QStringLiteral("buildId")); }},
    {"veylStatsEstimatedValue", [](const VeylLocalizations& t) { return t.veylStatsEstimatedValue(QStringLiteral("value")); }},
    {"releaseTitle", [](const VeylLocalizations& t) { return t.releaseTitle(); }},
    {"userAdminActiveDaysAgo", [](const VeylLocalizations& t) { return t.userAdminActiveDaysAgo(3); }},
    {"accessNoTenant", [](const VeylLocalizations& t) { return t.accessNoTenant(); }},
    {"tenantTerminationTitle", [](const VeylLocalizations& t) { return t.tenantTerminationTitle(); }},
    {"privacyTitle", [](const VeylLocalizations& t) { return t.privacyTitle(); }},
    {"aiConsentBody", [](const VeylLocalizations& t) { return t.aiConsentBody(); }},
    {"navRoster", [](const VeylLocalizations& t) { return t.navRoster(); }},
    {"tagsRoster", [](const VeylLocalizations& t) { return t.tagsRoster(); }},
    {"homeGreeting", [](const VeylLocalizations& t) { return t.homeGreeting(QStringLiteral("name")); }},
    {"settingsTitle", [](const VeylLocalizations& t) { return t.settingsTitle(); }},
    {"docReaderNothingFound", [](const VeylLocalizations& t) { return t.docReaderNothingFound(); }},
    {"trainListWagonCount", [](const VeylLocalizations& t) { return t.trainListWagonCount(3); }},
    {"sheetDeduction", [](const VeylLocalizations& t) { return t.sheetDeduction(QStringLiteral("percent")); }},
    {"sheetWagonNumber", [](const VeylLocalizations& t) { return t.sheetWagonNumber(); }},
    {"tsiPosition", [](const VeylLocalizations& t) { return t.tsiPosition(); }},
    {"accidentSectionEvent", [](const VeylLocalizations& t) { return t.accidentSectionEvent(); }},
    {"demoDataMarkTitle", [](const VeylLocalizations& t) { return t.demoDataMarkTitle(); }},
    {"absenceWarning", [](const VeylLocalizations& t) { return t.absenceWarning(3, 3, QStringLiteral("dates")); }},
    {"damageSheetOmitted", [](const VeylLocalizations& t) { return t.damageSheetOmitted(3, 3); }},
    {"pdfLetterEmail", [](const VeylLocalizations& t) { return t.pdfLetterEmail(); }},
    {"commonReload", [](const VeylLocalizations& t) { return t.commonReload(); }},
    {"signInResetSent", [](const VeylLocalizations& t) { return t.signInResetSent(QStringLiteral("email")); }},
    {"shiftDocumentsUploading", [](const VeylLocalizations& t) { return t.shiftDocumentsUploading(QStringLiteral("current"), QStringLiteral("total")); }},
    {"qualiHintDueSoon", [](const VeylLocalizations& t) { return t.qualiHintDueSoon(QStringLiteral("qualification"), QStringLiteral("date"), 3); }},
    {"timeOffRosterSet", [](const VeylLocalizations& t) { return t.timeOffRosterSet(3, QStringLiteral("status")); }},
};

// ---- The language files, read as the generator reads them.

using Json = nlohmann::ordered_json;

Json readJsonFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Json();
    return Json::parse(in);
}

const l10n_gen::Catalogue& sourceCatalogue()
{
    static const l10n_gen::Catalogue catalogue = [] {
        const std::filesystem::path folder = VEYL_L10N_MESSAGES_DIR;
        std::map<std::string, Json> files;
        for (const std::string& code : l10n_gen::kLanguageCodes)
            files[code] = readJsonFile(folder / (code + ".json"));
        std::vector<std::string> errors;
        l10n_gen::Catalogue read = l10n_gen::readCatalogue(readJsonFile(folder / "keys.json"), files, errors);
        if (!errors.empty())
            ADD_FAILURE() << "the language files do not read: " << errors.front();
        return read;
    }();
    return catalogue;
}

// The generated catalogue of each language, in the order of kLanguageCodes.
const VeylLocalizations& generated(std::size_t language)
{
    static const std::vector<std::unique_ptr<VeylLocalizations>> all = [] {
        std::vector<std::unique_ptr<VeylLocalizations>> out;
        for (const std::string& code : l10n_gen::kLanguageCodes)
            out.push_back(lookupVeylLocalizations(QString::fromStdString(code)));
        return out;
    }();
    return *all.at(language);
}

std::size_t keyIndex(const char* name)
{
    const auto& keys = sourceCatalogue().keys;
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const l10n_gen::KeyDecl& k) { return k.name == name; });
    return std::size_t(it - keys.begin());
}

// Arguments after the samples' convention: a text or any value is its
// parameter's name, a whole number is `number`.
std::vector<l10n::MessageArg> sourceArgs(const l10n_gen::KeyDecl& key, qint64 number = 3)
{
    std::vector<l10n::MessageArg> args;
    for (const l10n_gen::Param& param : key.params) {
        const QString name = QString::fromStdString(param.name);
        switch (param.type) {
        case l10n_gen::ParamType::Text: args.push_back(l10n::MessageArg::fromText(name)); break;
        case l10n_gen::ParamType::AnyValue: args.push_back(l10n::MessageArg::fromValue(name)); break;
        case l10n_gen::ParamType::WholeNumber:
            args.push_back(param.grouped ? l10n::MessageArg::fromGroupedNumber(number)
                                         : l10n::MessageArg::fromNumber(number));
            break;
        }
    }
    return args;
}

std::vector<QString> labelsOf(const l10n_gen::Message& message)
{
    std::vector<QString> labels;
    for (const l10n_gen::Variant& variant : message.variants)
        labels.push_back(QString::fromStdString(variant.label));
    return labels;
}

// The text a message of the language files reads as with these arguments,
// put together here from the parsed pieces, apart from the generated tables.
QString sourceText(std::size_t language, std::size_t key, const std::vector<l10n::MessageArg>& args)
{
    const l10n_gen::Language& lang = sourceCatalogue().languages.at(language);
    const l10n_gen::Message& message = lang.messages.at(key);
    const QString code = QString::fromStdString(lang.code);
    const std::vector<QString> labels = labelsOf(message);
    const std::vector<QStringView> views(labels.begin(), labels.end());
    int variant = 0;
    if (message.kind == l10n_gen::MessageKind::Plural)
        variant = l10n::choosePluralForm(code, args.at(std::size_t(message.selector)).number, views);
    else if (message.kind == l10n_gen::MessageKind::Select)
        variant = l10n::chooseSelectCase(args.at(std::size_t(message.selector)).text, views);
    if (variant < 0)
        return QStringLiteral("<no variant>");
    QString out;
    for (const l10n_gen::Piece& piece : message.variants.at(std::size_t(variant)).pieces) {
        if (piece.param < 0) {
            out += QString::fromStdString(piece.literal);
            continue;
        }
        const l10n::MessageArg& arg = args.at(std::size_t(piece.param));
        out += arg.grouped ? l10n::formatGroupedInteger(arg.number, code) : arg.text;
    }
    return out;
}

// The parameters a message shows or chooses by, over all its variants.
std::set<int> paramsUsed(const l10n_gen::Message& message)
{
    std::set<int> used;
    if (message.selector >= 0)
        used.insert(message.selector);
    for (const l10n_gen::Variant& variant : message.variants)
        for (const l10n_gen::Piece& piece : variant.pieces)
            if (piece.param >= 0)
                used.insert(piece.param);
    return used;
}

// Each variant's text with "{}" for its parameters.
std::vector<std::string> variantTexts(const l10n_gen::Message& message)
{
    std::vector<std::string> texts;
    for (const l10n_gen::Variant& variant : message.variants) {
        std::string text;
        for (const l10n_gen::Piece& piece : variant.pieces)
            text += piece.param < 0 ? piece.literal : std::string("{}");
        texts.push_back(text);
    }
    return texts;
}

TEST(GeneratedCatalogueTest, the_key_table_is_the_declared_keys_in_order_with_their_parameters)
{
    const auto& declared = sourceCatalogue().keys;
    const auto keys = l10n::catalogueKeys();
    ASSERT_EQ(keys.size(), declared.size());
    EXPECT_EQ(VeylLocalizations::keyCount, int(declared.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(declared[i].name);
        EXPECT_EQ(keys[i].name, declared[i].name);
        ASSERT_EQ(std::size_t(keys[i].paramCount), declared[i].params.size());
        for (std::size_t p = 0; p < declared[i].params.size(); ++p) {
            const l10n_gen::Param& param = declared[i].params[p];
            l10n::ParamKind expected = l10n::ParamKind::Text;
            if (param.type == l10n_gen::ParamType::AnyValue)
                expected = l10n::ParamKind::AnyValue;
            else if (param.type == l10n_gen::ParamType::WholeNumber)
                expected = param.grouped ? l10n::ParamKind::GroupedNumber : l10n::ParamKind::WholeNumber;
            EXPECT_EQ(keys[i].params[p], expected) << param.name;
        }
    }
}

// Every key in every language answers what its language file says (German
// where a language has no text of its own), for counts that reach every
// plural form and for each select case.
TEST(GeneratedCatalogueTest, every_generated_text_is_the_language_files_text)
{
    const l10n_gen::Catalogue& source = sourceCatalogue();
    const qint64 counts[] = {0, 1, 2, 3, 4, 5, 11, 22, 101, 1000000, 1234567};
    for (std::size_t language = 0; language < source.languages.size(); ++language) {
        const VeylLocalizations& catalogue = generated(language);
        ASSERT_EQ(catalogue.localeCode().toStdString(), source.languages[language].code);
        for (std::size_t key = 0; key < source.keys.size(); ++key) {
            const l10n_gen::KeyDecl& decl = source.keys[key];
            const l10n_gen::Message& message = source.languages[language].messages[key];
            std::vector<std::vector<l10n::MessageArg>> argSets;
            for (qint64 count : counts)
                argSets.push_back(sourceArgs(decl, count));
            if (message.kind == l10n_gen::MessageKind::Select) {
                for (const QString& label : labelsOf(message)) {
                    auto args = sourceArgs(decl);
                    args.at(std::size_t(message.selector)).text = label;
                    argSets.push_back(args);
                }
            }
            for (const auto& args : argSets) {
                const QString expected = sourceText(language, key, args);
                const QString actual = catalogue.renderByIndex(int(key), args);
                if (actual != expected) {
                    ADD_FAILURE() << source.languages[language].code << " " << decl.name << ": expected \""
                                  << expected.toStdString() << "\", generated \"" << actual.toStdString() << "\"";
                    break;
                }
            }
        }
    }
}

TEST(GeneratedCatalogueTest, each_member_answers_its_own_key)
{
    const l10n_gen::Catalogue& source = sourceCatalogue();
    for (const MemberCase& c : kMemberSamples) {
        const std::size_t key = keyIndex(c.key);
        ASSERT_LT(key, source.keys.size()) << c.key;
        const auto args = sourceArgs(source.keys[key]);
        for (std::size_t language = 0; language < source.languages.size(); ++language)
            EXPECT_EQ(c.call(generated(language)), sourceText(language, key, args))
                << c.key << " " << source.languages[language].code;
    }
}

// Every language with a text of its own shows every declared parameter of the
// key (or chooses by it), as German does: a translation that drops "{count}"
// or "{name}" would hide what the message is about.
TEST(GeneratedCatalogueTest, every_text_uses_every_declared_parameter)
{
    const l10n_gen::Catalogue& source = sourceCatalogue();
    for (const l10n_gen::Language& language : source.languages) {
        for (std::size_t key = 0; key < source.keys.size(); ++key) {
            if (!language.ownText[key])
                continue;
            std::set<int> declared;
            for (int p = 0; p < int(source.keys[key].params.size()); ++p)
                declared.insert(p);
            EXPECT_EQ(paramsUsed(language.messages[key]), declared) << language.code << " " << source.keys[key].name;
        }
    }
}

// A plural covers what the German one covers: the same forms (a missing
// "zero" would show "0 entries" where German says "keine Einträge"), only
// forms its language can reach, and an "other" form that shows the count.
TEST(GeneratedCatalogueTest, plurals_cover_the_same_forms_in_every_language)
{
    const l10n_gen::Catalogue& source = sourceCatalogue();
    const l10n_gen::Language& german = source.languages.front();
    // The categories each language's own rules reach besides the explicit 0, 1 and 2.
    const std::map<std::string, std::set<std::string>> reachable = {
        {"de", {"one", "other"}}, {"en", {"one", "other"}}, {"nl", {"one", "other"}}, {"da", {"one", "other"}},
        {"fr", {"one", "many", "other"}}, {"pl", {"one", "few", "many", "other"}}, {"cs", {"one", "few", "other"}},
    };
    for (const l10n_gen::Language& language : source.languages) {
        for (std::size_t key = 0; key < source.keys.size(); ++key) {
            const l10n_gen::Message& message = language.messages[key];
            if (message.kind != l10n_gen::MessageKind::Plural)
                continue;
            SCOPED_TRACE(language.code + " " + source.keys[key].name);
            std::set<std::string> forms;
            for (const l10n_gen::Variant& variant : message.variants) {
                forms.insert(variant.label);
                const bool explicitNumber = variant.label == "zero" || variant.label == "one" || variant.label == "two";
                EXPECT_TRUE(explicitNumber || reachable.at(language.code).count(variant.label))
                    << "the \"" << variant.label << "\" form is never shown";
                if (variant.label == "other") {
                    const bool showsCount = std::any_of(variant.pieces.begin(), variant.pieces.end(),
                                                        [&](const l10n_gen::Piece& p) { return p.param == message.selector; });
                    EXPECT_TRUE(showsCount) << "the \"other\" form does not show the count";
                }
            }
            const l10n_gen::Message& germanMessage = german.messages[key];
            if (germanMessage.kind != l10n_gen::MessageKind::Plural)
                continue;
            EXPECT_EQ(message.selector, germanMessage.selector);
            for (const l10n_gen::Variant& variant : germanMessage.variants)
                EXPECT_TRUE(forms.count(variant.label)) << "German has a \"" << variant.label << "\" form";
        }
    }
}

// The texts as the conversion left them: no markers of the source tables, no
// stray white space, and field help written as sentences.
TEST(GeneratedCatalogueTest, texts_are_clean)
{
    const l10n_gen::Catalogue& source = sourceCatalogue();
    for (const l10n_gen::Language& language : source.languages) {
        for (std::size_t key = 0; key < source.keys.size(); ++key) {
            if (!language.ownText[key])
                continue;
            const std::string& name = source.keys[key].name;
            // Field help ("hint" and the field) ends in a full stop;
            // hintDontShowAgain is the label of a check box, not help.
            const bool fieldHelp = name.size() > 4 && name.rfind("hint", 0) == 0
                && std::isupper(static_cast<unsigned char>(name[4])) && name != "hintDontShowAgain"
                && language.messages[key].kind == l10n_gen::MessageKind::Text;
            for (const std::string& text : variantTexts(language.messages[key])) {
                SCOPED_TRACE(language.code + " " + name + ": " + text);
                ASSERT_FALSE(text.empty());
                EXPECT_EQ(text.find("\u23CE"), std::string::npos) << "line break marker left";
                EXPECT_EQ(text.find("\u00B6"), std::string::npos) << "paragraph marker left";
                EXPECT_EQ(text.find('\t'), std::string::npos);
                EXPECT_EQ(text.find('\\'), std::string::npos) << "an escape left as text";
                EXPECT_NE(text.front(), ' ');
                EXPECT_NE(text.front(), '\n');
                // Only a line break may end a text (a mail body ends with one).
                EXPECT_NE(text.back(), ' ');
                if (text.find('\n') == std::string::npos) {
                    EXPECT_EQ(text.find("  "), std::string::npos) << "double blank";
                }
                // A line break stands alone: no blank before or after it.
                EXPECT_EQ(text.find(" \n"), std::string::npos) << "blank before a line break";
                EXPECT_EQ(text.find("\n "), std::string::npos) << "blank after a line break";
                if (fieldHelp) {
                    EXPECT_EQ(text.back(), '.');
                }
            }
        }
    }
}

TEST(GeneratedCatalogueTest, plural_select_and_number_messages)
{
    for (const MessageCase& c : kRuleCases) {
        EXPECT_EQ(c.call(kGerman), c.german) << c.name;
        EXPECT_EQ(c.call(kEnglish), c.english) << c.name;
    }
}

TEST(GeneratedCatalogueTest, other_languages_choose_german_forms_by_their_own_rules)
{
    // Until their texts are written, these languages show the German text,
    // chosen by their own plural rules and grouped with their own sign.
    const VeylLocalizationsPl polish;
    EXPECT_EQ(polish.rosterStatusShifts(1), QStringLiteral("1 Schicht"));
    EXPECT_EQ(polish.rosterStatusShifts(3), QStringLiteral("3 Schichten"));
    EXPECT_EQ(polish.myDataCount(0), QStringLiteral("keine Einträge"));
    EXPECT_EQ(polish.einvoiceXmlOmitted(1234567),
              QString::fromUtf16(u"[… 1\u00A0234\u00A0567 Zeichen ausgelassen – vollständig im Original]"));
    const VeylLocalizationsFr french;
    // French counts 0 as "one" when the text has no zero form.
    EXPECT_EQ(french.rosterStatusShifts(0), QStringLiteral("1 Schicht"));
    EXPECT_EQ(VeylLocalizationsCs().rosterStatusShifts(4), QStringLiteral("4 Schichten"));
}

TEST(GeneratedCatalogueTest, every_key_answers_in_every_language)
{
    const auto keys = l10n::catalogueKeys();
    ASSERT_EQ(int(keys.size()), VeylLocalizations::keyCount);
    const VeylLocalizationsDe de;
    const VeylLocalizationsEn en;
    const VeylLocalizationsFr fr;
    const VeylLocalizationsNl nl;
    const VeylLocalizationsPl pl;
    const VeylLocalizationsCs cs;
    const VeylLocalizationsDa da;
    const VeylLocalizations* all[] = {&de, &en, &fr, &nl, &pl, &cs, &da};
    for (int i = 0; i < int(keys.size()); ++i) {
        std::vector<l10n::MessageArg> args;
        for (int p = 0; p < keys[std::size_t(i)].paramCount; ++p) {
            switch (keys[std::size_t(i)].params[p]) {
            case l10n::ParamKind::Text: args.push_back(l10n::MessageArg::fromText(QStringLiteral("T"))); break;
            case l10n::ParamKind::AnyValue: args.push_back(l10n::MessageArg::fromValue(QStringLiteral("V"))); break;
            case l10n::ParamKind::WholeNumber: args.push_back(l10n::MessageArg::fromNumber(7)); break;
            case l10n::ParamKind::GroupedNumber: args.push_back(l10n::MessageArg::fromGroupedNumber(7)); break;
            }
        }
        for (const VeylLocalizations* catalogue : all) {
            const QString text = catalogue->renderByIndex(i, args);
            EXPECT_FALSE(text.trimmed().isEmpty()) << keys[std::size_t(i)].name << " " << catalogue->localeCode().toStdString();
            EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << keys[std::size_t(i)].name;
        }
    }
}

} // namespace
} // namespace veyl
