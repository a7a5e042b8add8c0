#include "meldezettel_model.h"

#include "document/veyl_document.h"

#include <array>

namespace veyl::legacy::wagon_list_pro {

namespace {

// One stored key with the member it holds: a text or a flag.
struct MzFeld {
    const char16_t* key;
    QString MeldezettelModel::* text = nullptr;
    bool MeldezettelModel::* flag = nullptr;
};

using MzModel = MeldezettelModel;

// Every stored key but "erstelltAm", in the stored order.
const std::array<MzFeld, 43>& mzFelder()
{
    static const std::array<MzFeld, 43> table{{
        {u"userId", &MzModel::userId},
        {u"tenantId", &MzModel::tenantId},
        {u"zugnummer", &MzModel::zugnummer},
        {u"datum", &MzModel::datum},
        {u"betriebsstelle", &MzModel::betriebsstelle},
        {u"erstellerName", &MzModel::erstellerName},
        {u"zugfuehrer", &MzModel::zugfuehrer},
        {u"gleis", &MzModel::gleis},
        {u"ersteWagennummer", &MzModel::ersteWagennummer},
        {u"letzteWagennummer", &MzModel::letzteWagennummer},
        {u"bemerkungen", &MzModel::bemerkungen},
        {u"isCheckedBefPapier", nullptr, &MzModel::isCheckedBefPapier},
        {u"isCheckedOhneBefPapier", nullptr, &MzModel::isCheckedOhneBefPapier},
        {u"isCheckedBefAnordnung", nullptr, &MzModel::isCheckedBefAnordnung},
        {u"isCheckedOhneBefAnordnung", nullptr, &MzModel::isCheckedOhneBefAnordnung},
        {u"isCheckedKuppelzustand", nullptr, &MzModel::isCheckedKuppelzustand},
        {u"isCheckedWagentechnisch", nullptr, &MzModel::isCheckedWagentechnisch},
        {u"isCheckedGefahrgutpruefung", nullptr, &MzModel::isCheckedGefahrgutpruefung},
        {u"isCheckedBremsprobe", nullptr, &MzModel::isCheckedBremsprobe},
        {u"isCheckedSchlusssignal", nullptr, &MzModel::isCheckedSchlusssignal},
        {u"isCheckedBefAnordnungNummer", nullptr, &MzModel::isCheckedBefAnordnungNummer},
        {u"isCheckedTriebfahrzeug", nullptr, &MzModel::isCheckedTriebfahrzeug},
        {u"isCheckedSicherung", nullptr, &MzModel::isCheckedSicherung},
        {u"isCheckedVereinfachteBremsprobe", nullptr, &MzModel::isCheckedVereinfachteBremsprobe},
        {u"isCheckedWagenliste", nullptr, &MzModel::isCheckedWagenliste},
        {u"kuppelzustandTimeDate", &MzModel::kuppelzustandTimeDate},
        {u"wagentechnischTimeDate", &MzModel::wagentechnischTimeDate},
        {u"selectedStufe", &MzModel::selectedStufe},
        {u"gefahrgutpruefungTimeDate", &MzModel::gefahrgutpruefungTimeDate},
        {u"bremsprobeTimeDate", &MzModel::bremsprobeTimeDate},
        {u"schlusssignalTimeDate", &MzModel::schlusssignalTimeDate},
        {u"befAnordnungNummerTimeDate", &MzModel::befAnordnungNummerTimeDate},
        {u"triebfahrzeugTimeDate", &MzModel::triebfahrzeugTimeDate},
        {u"sicherungTimeDate", &MzModel::sicherungTimeDate},
        {u"vereinfachteBremsprobeTimeDate", &MzModel::vereinfachteBremsprobeTimeDate},
        {u"wagenlisteTimeDate", &MzModel::wagenlisteTimeDate},
        {u"zusatzarbeiten", &MzModel::zusatzarbeiten},
        {u"mbrhFpl", &MzModel::mbrhFpl},
        {u"anzAchsenLok", &MzModel::anzAchsenLok},
        {u"eigengewichtLok", &MzModel::eigengewichtLok},
        {u"luepLok", &MzModel::luepLok},
        {u"bremsgewGlok", &MzModel::bremsgewGlok},
        {u"bremsgewPlok", &MzModel::bremsgewPlok},
    }};
    return table;
}

const QString kMzTenantId = QStringLiteral("tenantId");
const QString kMzErstelltAm = QStringLiteral("erstelltAm");

} // namespace

MeldezettelModel MeldezettelModel::fromMap(const VeylDocument& document, std::optional<DateTime> jetzt)
{
    MeldezettelModel record;
    record.id = document.id();
    for (const MzFeld& feld : mzFelder()) {
        const QString key = QString::fromUtf16(feld.key);
        if (key == kMzTenantId && document.data().value(key).isNull())
            continue; // missing or null: no tenant
        if (feld.text)
            record.*feld.text = document.requireText(key);
        else
            record.*feld.flag = document.requireBool(key);
    }
    const std::optional<DateTime> erstellt = document.timestamp(kMzErstelltAm);
    record.erstelltAm = erstellt ? *erstellt : jetzt.value_or(DateTime::now());
    return record;
}

VeylMap MeldezettelModel::toMap() const
{
    VeylMap map;
    map.reserve(qsizetype(mzFelder().size()) + 1);
    for (const MzFeld& feld : mzFelder()) {
        const QString key = QString::fromUtf16(feld.key);
        if (feld.text)
            map.insert(key, this->*feld.text);
        else
            map.insert(key, this->*feld.flag);
    }
    map.insert(kMzErstelltAm, erstelltAm);
    return map;
}

} // namespace veyl::legacy::wagon_list_pro
