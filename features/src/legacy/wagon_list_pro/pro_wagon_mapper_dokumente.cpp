// The second mapping step of the wagon-list exports: from the wagon maps and
// the wizard's and dialogs' choices to the input records of the document
// writers.
#include "wagenlisten_export_daten.h"

#include "bezettelung_planer_service.h"
#include "export_choice.h"
#include "international_export_options.h"
#include "nxb_export_dialog.h"

#include "features/train_list/train_list_international_details.h"

#include "number/veyl_number.h"
#include "rail/wagon_number.h"
#include "sheet/excel/nxb_workbook.h"
#include "sheet/excel/wali_records.h"

#include <cmath>
#include <limits>

namespace veyl::legacy::wagon_list_pro {

namespace {

// Halves away from zero; none for none and for a value no whole number holds.
std::optional<int> ganzeZahl(std::optional<double> zahl)
{
    if (!zahl)
        return std::nullopt;
    const double gerundet = std::round(*zahl);
    if (gerundet < double(std::numeric_limits<int>::min()) || gerundet > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(gerundet);
}

docs::TsiTrainBrakePosition tsiBremsstellung(BrakeSheetBrakePosition stellung)
{
    switch (stellung) {
    case BrakeSheetBrakePosition::g:
        return docs::TsiTrainBrakePosition::g;
    case BrakeSheetBrakePosition::p:
        return docs::TsiTrainBrakePosition::p;
    case BrakeSheetBrakePosition::gPlusP:
        return docs::TsiTrainBrakePosition::gPlusP;
    case BrakeSheetBrakePosition::llPlusP:
        return docs::TsiTrainBrakePosition::llPlusP;
    case BrakeSheetBrakePosition::r:
        return docs::TsiTrainBrakePosition::r;
    }
    return docs::TsiTrainBrakePosition::p;
}

} // namespace

std::optional<double> ProWagonMapper::zahlOderNull(const QString& text)
{
    return VeylNumber::tryParseDouble(text);
}

docs::WaliWuProtocol ProWagonMapper::wuProtokoll(const ExportChoice& choice, const QList<VeylMap>& wagen,
                                                  const QHash<QString, QString>& bezettelungen,
                                                  const QHash<QString, QString>& schadenstexte)
{
    docs::WaliWuProtocol protokoll;
    protokoll.timeFrom = choice.einsatzVon;
    protokoll.timeTo = choice.einsatzBis;
    protokoll.operatingCompany = choice.evu;
    protokoll.transportOrders = choice.befoerderungsAnordnung;
    protokoll.additionalWork = choice.zusatzarbeiten;
    protokoll.brakeTestTime = choice.bremsprobeZeit;
    protokoll.fullBrakeTest = choice.pruefpunkt(QStringLiteral("volleBremsprobe"));
    protokoll.simplifiedBrakeTest = choice.pruefpunkt(QStringLiteral("vereinfachteBremsprobe"));
    protokoll.fullBrakeTestDone = choice.pruefpunkt(QStringLiteral("volleBremsprobeDurchgefuehrt"));
    protokoll.activityLevel = docs::activityLevelFromText(choice.taetigkeitStufe);
    // A check without an answer stays out: the sheet then marks neither box.
    // The first answer of a key counts, as everywhere the choice is read.
    for (const auto& [schluessel, wert] : choice.pruefpunkte) {
        if (const std::optional<docs::WaliProtocolCheck> check = docs::protocolCheckFromKey(schluessel))
            protokoll.checks.emplace(*check, wert);
    }
    for (const VeylMap& w : wagen) {
        if (schadcodes(w).isEmpty())
            continue;
        docs::WaliDamagedWagon schaden;
        schaden.number = druckNummer(w);
        schaden.damageCodes = exportText(w, "Schadcodes", "schadcodes");
        schaden.keeper = exportText(w, "Halter", "halter");
        schaden.description = schadensbeschreibung(w, schadenstexte);
        schaden.labels = zettel(w, bezettelungen);
        // An old damage carries its labels already.
        schaden.labelsPresent = choice.altschaeden.contains(rohNummer(w));
        protokoll.damagedWagons.push_back(std::move(schaden));
    }
    return protokoll;
}

QString ProWagonMapper::schadensbeschreibung(const VeylMap& wagen, const QHash<QString, QString>& schadenstexte)
{
    const QString eigene = exportText(wagen, "Schadensbeschreibung", "schadensbeschreibung").trimmed();
    if (!eigene.isEmpty())
        return eigene;
    const QStringList codes = schadcodes(wagen);
    QStringList teile;
    for (const QString& code : codes) {
        const QString text = schadenstexte.value(code).trimmed();
        if (text.isEmpty())
            continue;
        teile << (codes.size() > 1 ? code + QStringLiteral(": ") + text : text);
    }
    if (!teile.isEmpty())
        return teile.join(QStringLiteral(" \u00B7 "));
    return exportText(wagen, "Sonstiges RID", "Sonstiges").trimmed();
}

std::set<docs::WaliDamageLabel> ProWagonMapper::zettel(const VeylMap& wagen,
                                                       const QHash<QString, QString>& bezettelungen)
{
    std::set<docs::WaliDamageLabel> labels;
    if (bezettelungen.isEmpty())
        return labels;
    const Bezettelungsplan plan = BezettelungPlanerService::planen(schadcodes(wagen), bezettelungen);
    if (plan.istLeer())
        return labels;
    for (const ZettelPlan& blatt : plan.blaetter) {
        switch (blatt.art) {
        case ZettelArt::rotZettel:
            labels.insert(docs::WaliDamageLabel::red);
            break;
        case ZettelArt::musterK:
            labels.insert(docs::WaliDamageLabel::patternK);
            break;
        case ZettelArt::musterM:
            labels.insert(docs::WaliDamageLabel::patternM);
            break;
        default:
            break;
        }
    }
    if (plan.r1Noetig)
        labels.insert(docs::WaliDamageLabel::patternR1);
    return labels;
}

rail::Locomotive ProWagonMapper::lok(const BremszettelLokDaten& daten)
{
    if (daten.istLeer())
        return {};
    rail::Locomotive lok;
    lok.tare = zahlOderNull(daten.eigengewicht);
    lok.brakedG = zahlOderNull(daten.bremsgewichtG);
    lok.brakedP = zahlOderNull(daten.bremsgewichtP);
    lok.axles = ganzeZahl(zahlOderNull(daten.achsen));
    lok.lengthOverBuffers = zahlOderNull(daten.laengeUeberPuffer);
    lok.minimumBrakePercentage = zahlOderNull(daten.mbrhFpl);
    return lok;
}

std::vector<rail::Locomotive> ProWagonMapper::lokListe(const InternationalExportOptions& optionen)
{
    std::vector<rail::Locomotive> loks;
    loks.reserve(size_t(optionen.locomotives.size()));
    for (const BrakeSheetLocoRow& zeile : optionen.locomotives)
        loks.push_back(lokAusZeile(zeile, optionen.requiredBrakePercentage, optionen.parkingBrakeUnit));
    return loks;
}

rail::Locomotive ProWagonMapper::lokAusZeile(const BrakeSheetLocoRow& zeile, const QString& mindestbremshundertstel,
                                             ParkingBrakeUnit einheit)
{
    rail::Locomotive lok;
    lok.number = rail::WagonNumber::tryParse(zeile.number);
    if (const std::optional<double> kilogramm = zahlOderNull(zeile.totalWeightKg))
        lok.tare = *kilogramm / 1000.0;
    const std::optional<double> bremsgewicht = zahlOderNull(zeile.brakeWeightT);
    if (zeile.brakePosition.trimmed().toUpper() == QLatin1String("G"))
        lok.brakedG = bremsgewicht;
    else
        lok.brakedP = bremsgewicht;
    lok.axles = ganzeZahl(zahlOderNull(zeile.axleCount));
    lok.lengthOverBuffers = zahlOderNull(zeile.lengthOverBuffers);
    lok.minimumBrakePercentage = zahlOderNull(mindestbremshundertstel);
    if (!zeile.brakeBlockType.trimmed().isEmpty())
        lok.brakeBlock = zeile.brakeBlockType;
    lok.handbrakeForce = zahlOderNull(zeile.parkingBrakeForce);
    // The sheet converts recorded kilonewtons into its unit; a force typed
    // in tonnes must therefore reach it in kilonewtons.
    if (lok.handbrakeForce && einheit == ParkingBrakeUnit::tonnes)
        *lok.handbrakeForce *= WagonExportPrep::kKnJeTonne;
    return lok;
}

train_list::TrainListInternationalDetails ProWagonMapper::international(const InternationalExportOptions& optionen,
                                                                        const QString& ersteller,
                                                                        const QStringList& streckenklassen,
                                                                        const QString& nach, const QString& von)
{
    train_list::TrainListInternationalDetails d;
    d.issuingRu = optionen.issuingRu;
    d.validFrom = von.trimmed();
    d.validTo = nach.trimmed();
    d.countryCodes = optionen.countryCodes;
    d.trainCategories = optionen.trainCategories;
    d.vmaxPerCountry = optionen.vmaxPerCountry;
    d.etcsTrainCategory = optionen.etcsTrainCategory;
    d.etcsVmax = optionen.etcsVmax;
    d.remarksDuringRun = optionen.remarksDuringRun;
    d.trainSpecifics = optionen.trainSpecifics;
    d.hasExceptionalConsignment = optionen.hasExceptionalConsignment;
    d.hasAdditionalDocuments = optionen.hasAdditionalDocuments;
    d.hasWasteTransports = optionen.hasWasteTransports;
    d.requiredBrakePercentage = optionen.requiredBrakePercentage;
    d.requiredLineCategory = optionen.requiredLineCategory.trimmed().toUpper();
    d.brakePosition = tsiBremsstellung(optionen.brakePosition);
    d.parkingBrakeUnit = optionen.parkingBrakeUnit == ParkingBrakeUnit::tonnes ? docs::TsiParkingBrakeUnit::tonnes
                                                                               : docs::TsiParkingBrakeUnit::kilonewton;
    d.createdBy = ersteller;
    d.verifiedBy = optionen.verifiedBy;
    d.verificationDate = optionen.verificationDate;
    d.verificationTime = optionen.verificationTime;
    d.note = optionen.note;
    d.hasDangerousGoods = optionen.hasDangerousGoods;
    d.brakedWeightBasis = train_list::TsiBrakedWeightBasis::afterDeductions;
    d.lineCategoryPerVehicle = streckenklassen;
    return d;
}

QStringList ProWagonMapper::streckenklassen(const QList<VeylMap>& wagen)
{
    QStringList klassen;
    for (const VeylMap& w : wagen) {
        if (lesbar(w))
            klassen << exportText(w, "Streckenklasse", "streckenklasse").trimmed();
    }
    return klassen;
}

docs::NxbHeader ProWagonMapper::nxbKopf(const NxbExportOptions& optionen)
{
    docs::NxbHeader kopf;
    kopf.preparedBy = optionen.ersteller;
    kopf.trainDriver = optionen.tf;
    kopf.wagonInspector = optionen.kast;
    kopf.wagonExaminer = optionen.wgp;
    return kopf;
}

docs::NxbPreparationProtocol ProWagonMapper::nxbProtokoll(const NxbExportOptions& optionen)
{
    return optionen.wuProtokoll.toPreparationProtocol(optionen.gleis);
}

} // namespace veyl::legacy::wagon_list_pro
