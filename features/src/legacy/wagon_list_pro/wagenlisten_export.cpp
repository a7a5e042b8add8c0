#include "wagenlisten_export.h"

#include "international_angaben_json.h"
#include "international_export_dialog.h"
#include "international_export_options.h"
#include "meldezettel_pdf_service.h"
#include "nxb_export_dialog.h"
#include "pro_daten.h"
#include "text_formatters.h"
#include "unified_wagon_list.h"
#include "wagon_list_email_service.h"
#include "wagenzug_summen.h"

#include "features/train_list/train_list_export_dialogs.h"
#include "features/train_list/train_list_international.h"
#include "features/train_list/train_list_paper.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/paper_presenter.h"
#include "legacy/compat/protokoll_kopf.h"
#include "legacy/compat/veyl_file_opener.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "components/veyl_confirm.h"
#include "components/veyl_snack_bar.h"
#include "errors/failure_text.h"
#include "font/veyl_doc_fonts.h"
#include "sheet/excel/nxb_workbook.h"
#include "sheet/excel/wali_workbook.h"
#include "sheet/tsi/tsi_wagon_list_workbook.h"
#include "sheet/wagon_list_sheet.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QDir>

namespace veyl::legacy::wagon_list_pro {

using namespace std::chrono_literals;

namespace {

QList<VeylMap> kopien(const QList<VeylMap>& wagen)
{
    return QList<VeylMap>(wagen.begin(), wagen.end());
}

// One decimal with a decimal comma; exactly 0 is an empty text.
QString tonnenText(double tonnen)
{
    if (tonnen == 0)
        return QString();
    return QString::number(tonnen, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString textWert(const VeylMap& karte, const char* schluessel, const char* sonst = nullptr)
{
    const VeylValue& wert = karte.value(QString::fromUtf8(schluessel));
    if (wert.isText())
        return wert.toText();
    if (sonst)
        return textWert(karte, sonst);
    return QString();
}

rail::Locomotive leereLok()
{
    return rail::Locomotive{};
}

} // namespace

WagenlistenExport::WagenlistenExport(Umgebung umgebung) : m_u(std::move(umgebung))
{
    if (!m_u.jetzt)
        m_u.jetzt = [] { return QDateTime::currentDateTime(); };
    if (!m_u.ablage)
        m_u.ablage = [] { return compat::getVeylTemporaryDirectory(); };
    if (!m_u.aussteller)
        m_u.aussteller = []() -> QCoro::Task<docs::VeylDocIssuer> {
            const compat::ProtokollKopf kopf = co_await compat::ProtokollKopf::laden();
            co_return kopf.aussteller();
        };
    if (!m_u.presenter)
        m_u.presenter = [] { return compat::LegacyDi::find<compat::VeylPaperPresenter>(); };
    if (!m_u.oeffnen)
        m_u.oeffnen = [](const QString& pfad) { return compat::VeylFileOpening::openWithDefaultProgram(pfad); };
    if (!m_u.melden)
        m_u.melden = [](QWidget* context, const QString& text, std::optional<QColor> farbe,
                        std::chrono::milliseconds dauer) {
            if (!context)
                return;
            VeylSnackBarMessage meldung;
            meldung.text = text;
            meldung.duration = dauer;
            meldung.background = farbe;
            VeylSnackBarHost::of(context)->show(std::move(meldung));
        };
    if (!m_u.avvSchadcodes)
        m_u.avvSchadcodes = [] { return ladeAvvSchadcodes(); };
    if (!m_u.internationalerDialog)
        m_u.internationalerDialog = showInternationalExportDialog;
    if (!m_u.nxbDialog)
        m_u.nxbDialog = showNxbExportDialog;
    if (!m_u.bestaetigen)
        m_u.bestaetigen = [](QWidget* context, QString titel, QString text) {
            return veylConfirm(context, std::move(titel), std::move(text), QStringLiteral("Trotzdem ausgeben"),
                               QStringLiteral("Abbrechen"));
        };
    if (!m_u.mail)
        m_u.mail = [](QWidget* context, QString pfad, TrainInfoForEmail info, QString evu,
                      QStringList weitere) -> QCoro::Task<void> {
            // One service for the process; it keeps no state of an export.
            static WagonListEmailService dienst;
            co_await dienst.selectRecipientsAndSend(context, std::move(pfad), std::move(info), std::move(evu), {},
                                                    std::move(weitere));
        };
    if (!m_u.meldezettelSchreiben)
        m_u.meldezettelSchreiben = [](const MeldezettelPdfData& daten, MeldezettelPdfUmfang umfang) {
            return MeldezettelPdfService().generate(daten, umfang);
        };
}

const VeylLocalizations& WagenlistenExport::deutsch()
{
    return veylGermanTexts();
}

QCoro::Task<ExportPapier> WagenlistenExport::nationalesPapier(WagenlistenExportDaten daten, bool kurzeGattung,
                                                              NationalePdfOptionen optionen)
{
    if (m_u.schreiber.national)
        co_return co_await m_u.schreiber.national(std::move(daten), kurzeGattung, std::move(optionen));
    co_return co_await nationalePdf(std::move(daten), kurzeGattung, std::move(optionen));
}

void WagenlistenExport::melde(QWidget* context, const QString& text, std::optional<QColor> farbe,
                              std::chrono::milliseconds dauer) const
{
    if (context)
        m_u.melden(context, text, farbe, dauer);
}

// --- Entry ---------------------------------------------------------------------

QCoro::Task<void> WagenlistenExport::ausfuehren(QPointer<QWidget> context, WagenlistenExportDaten daten,
                                                Aussteller aussteller, Anreicherer anreicherer,
                                                Beschaeftigt beschaeftigt, ExportChoice choice,
                                                std::function<void(VeylMap)> onInternationalErzeugt)
{
    if (!beschaeftigt)
        beschaeftigt = [](bool) {};
    if (daten.wagen.isEmpty()) {
        melde(context, QStringLiteral("Keine Wagen vorhanden."));
        co_return;
    }
    if (!choice.bremsstellung.trimmed().isEmpty())
        daten = daten.mitBremsstellung(choice.bremsstellung.trimmed());
    switch (choice.listType) {
    case ExportListType::nationalPdf:
        co_await national(context, std::move(daten), std::move(anreicherer), std::move(beschaeftigt),
                          std::move(choice));
        break;
    case ExportListType::international:
        co_await international(context, std::move(daten), std::move(aussteller), std::move(beschaeftigt),
                               std::move(choice), std::move(onInternationalErzeugt));
        break;
    case ExportListType::excelTarvek:
    case ExportListType::excelNxb:
        co_await excel(context, std::move(daten), std::move(beschaeftigt), std::move(choice));
        break;
    }
}

// --- National export -----------------------------------------------------------

QCoro::Task<void> WagenlistenExport::national(QPointer<QWidget> context, WagenlistenExportDaten daten,
                                              Anreicherer anreicherer, Beschaeftigt beschaeftigt,
                                              ExportChoice choice)
{
    std::optional<MeldezettelPdfData> meldezettel;
    if (choice.meldezettel)
        meldezettel = anreicherer ? anreicherer(*choice.meldezettel, daten.bremsstellung) : *choice.meldezettel;
    const bool getrennt = choice.action == ExportAction::send && meldezettel.has_value();
    // The screen's catalogue: the sheet speaks the application's language.
    const VeylLocalizations* texte = &veylTexts();
    beschaeftigt(true);
    try {
        NationalePdfOptionen optionen;
        optionen.texte = texte;
        optionen.bemerkung = choice.bemerkung.isEmpty() ? daten.bemerkung : choice.bemerkung;
        optionen.fstbKnBerechnen = choice.calcFstbKn;
        optionen.querformat = choice.isLandscape;
        if (!getrennt)
            optionen.meldezettel = meldezettel;
        optionen.includeBremszettel = choice.includeBremszettel;
        optionen.rundung = choice.rundung;
        const ExportPapier papier = co_await nationalesPapier(daten, choice.shortGattung, optionen);
        if (context) {
            meldeLuecken(context, papier.zug);
            switch (choice.action) {
            case ExportAction::preview:
                co_await zeigen(context, papier);
                break;
            case ExportAction::share:
                co_await teilen(context, papier);
                break;
            case ExportAction::send: {
                QStringList weitere;
                QStringList fehlend;
                if (getrennt) {
                    const struct {
                        MeldezettelPdfUmfang umfang;
                        bool gewuenscht;
                    } teile[] = {{{true, false}, true}, {{false, true}, choice.includeBremszettel}};
                    for (const auto& teil : teile) {
                        if (!teil.gewuenscht)
                            continue;
                        if (const std::optional<QString> pfad = m_u.meldezettelSchreiben(*meldezettel, teil.umfang))
                            weitere << *pfad;
                        else
                            fehlend << MeldezettelPdfService::dateiname(*meldezettel, teil.umfang.includeMeldezettel);
                    }
                }
                const QString pfad = alsDatei(papier);
                if (!context)
                    break;
                // The user learns what the draft lacks before it opens.
                if (!fehlend.isEmpty())
                    melde(context,
                          QStringLiteral("Nicht erstellt, fehlt in der E-Mail: ") + fehlend.join(QStringLiteral(", ")),
                          kWarnfarbe, 8s);
                co_await m_u.mail(context, pfad, mailKopf(daten), daten.evuName, weitere);
                break;
            }
            }
        }
    } catch (...) {
        compat::compatLog(QStringLiteral("Fehler PDF: ") + veylFailureText(std::current_exception()));
        melde(context, QStringLiteral("Fehler bei der PDF-Erstellung."));
    }
    beschaeftigt(false);
}

QCoro::Task<ExportPapier> WagenlistenExport::nationalePdf(WagenlistenExportDaten daten, bool kurzeGattung,
                                                          NationalePdfOptionen optionen)
{
    const QList<VeylMap> wagen =
        optionen.fstbKnBerechnen ? WagonExportPrep::applyFstbKnToRemarks(daten.wagen) : kopien(daten.wagen);
    ExportPapier papier;
    papier.zug = ProWagonMapper::zug(daten.alsProListe(wagen, optionen.bemerkung));
    std::vector<docs::PdfFixedPage> anhang;
    if (optionen.meldezettel)
        anhang = MeldezettelPdfService().buildPages(*optionen.meldezettel, optionen.includeBremszettel);
    const docs::VeylDocIssuer aussteller = co_await m_u.aussteller();
    const VeylLocalizations& katalog = optionen.texte ? *optionen.texte : deutsch();
    const docs::WagonListSheetTexts texte = train_list::TrainListPaper::texts(katalog);
    const docs::WagonListSheetHeader kopf =
        pdfKopf(daten, papier.zug, optionen.bemerkung.value_or(daten.bemerkung), m_u.jetzt());
    const docs::VeylDocFontSet fonts = docs::VeylDocFonts::set();
    docs::WagonListSheetOptions blatt;
    blatt.landscape = optionen.querformat;
    blatt.shortWagonClass = kurzeGattung;
    blatt.roundLoad = optionen.rundung.ladung;
    blatt.roundTotal = optionen.rundung.gesamt;
    papier.bytes = docs::WagonListSheet::build(papier.zug.berechnung, fonts, kopf, aussteller, blatt,
                                               papier.zug.positionen, texte, papier.zug.bremsstellung, anhang);
    papier.name = train_list::TrainListPaper::fileNameFor(papier.zug.kopf);
    papier.endung = QStringLiteral(".pdf");
    co_return papier;
}

docs::WagonListSheetHeader WagenlistenExport::pdfKopf(const WagenlistenExportDaten& daten, const ProZug& zug,
                                                      const QString& bemerkung, const QDateTime& erstellt)
{
    docs::WagonListSheetHeader kopf;
    const int anzahl = int(daten.weitereZugnummern.size());
    for (int i = 0; i < anzahl; ++i) {
        docs::WagonListSheetSection abschnitt;
        abschnitt.trainNumber = daten.weitereZugnummern[i];
        abschnitt.trainManager = daten.weitereZugfuehrer.value(i);
        abschnitt.from = daten.weitereVon.value(i);
        abschnitt.to = i + 1 < anzahl ? daten.weitereVon.value(i + 1) : daten.nach;
        kopf.sections.push_back(abschnitt);
    }
    kopf.date = daten.datum;
    kopf.trainNumber = daten.zugnummer;
    kopf.departure = daten.von.isEmpty() ? daten.kurzVon : daten.von;
    if (anzahl > 0 && !daten.weitereVon.isEmpty())
        kopf.destination = daten.weitereVon.first();
    else
        kopf.destination = daten.nach.isEmpty() ? daten.kurzNach : daten.nach;
    kopf.departureCode = daten.kurzVon;
    kopf.destinationCode = daten.kurzNach;
    kopf.trainManager = daten.zugfuehrer;
    kopf.preparedBy = daten.ersteller;
    kopf.brakePosition =
        zug.bremsstellung == rail::TimetableBrakePosition::g ? QStringLiteral("G") : QStringLiteral("P");
    kopf.remark = bemerkung;
    if (daten.gefahrgut)
        kopf.dangerousGoods = true;
    kopf.printedAt = erstellt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return kopf;
}

// --- International export ------------------------------------------------------

QCoro::Task<void> WagenlistenExport::international(QPointer<QWidget> context, WagenlistenExportDaten daten,
                                                   Aussteller aussteller, Beschaeftigt beschaeftigt,
                                                   ExportChoice choice,
                                                   std::function<void(VeylMap)> onInternationalErzeugt)
{
    std::optional<InternationalExportOptions> details;
    if (choice.internationalDetails) {
        details = *choice.internationalDetails;
    } else {
        QString evu;
        if (aussteller)
            evu = co_await aussteller();
        if (!context)
            co_return;
        details = co_await m_u.internationalerDialog(context, daten.gefahrgut, daten.aussergewoehnlich, evu,
                                                     daten.ersteller);
    }
    if (!details || !context)
        co_return;
    beschaeftigt(true);
    try {
        const Schreiber& s = m_u.schreiber;
        ExportPapier papier;
        if (details->wagonListAsWorkbook)
            papier = s.internationaleMappe ? s.internationaleMappe(*details, daten)
                                           : internationaleWagenlisteMappe(*details, daten);
        else
            papier = s.bremszettel ? s.bremszettel(*details, daten) : internationalerBremszettel(*details, daten);
        if (context) {
            meldeLuecken(context, papier.zug);
            if (onInternationalErzeugt)
                onInternationalErzeugt(internationalExtra(*details, daten.ersteller));
        }
        // No e-mail path here: sending shares the file.
        if (choice.action == ExportAction::preview) {
            if (details->wagonListAsWorkbook) {
                const QString pfad = alsDatei(papier);
                oeffnen(context, pfad);
            } else {
                co_await zeigen(context, papier);
            }
        } else {
            co_await teilen(context, papier);
        }
    } catch (...) {
        melde(context, QStringLiteral("Fehler beim Erstellen: ") + veylFailureText(std::current_exception()),
              kFehlerfarbe);
    }
    beschaeftigt(false);
}

namespace {

struct InternationalerZug {
    ProZug zug;
    std::vector<rail::Locomotive> loks;
    QString sprache;
    train_list::TrainListInternationalDetails details;
};

InternationalerZug internationalerZug(const InternationalExportOptions& optionen, const WagenlistenExportDaten& daten)
{
    InternationalerZug z;
    z.zug = ProWagonMapper::zug(daten.alsProListe(kopien(daten.wagen)));
    z.loks = ProWagonMapper::lokListe(optionen);
    z.sprache = enumName(optionen.language);
    z.details = ProWagonMapper::international(optionen, daten.ersteller, ProWagonMapper::streckenklassen(daten.wagen),
                                              daten.nach.trimmed(), daten.von.trimmed());
    return z;
}

} // namespace

ExportPapier WagenlistenExport::internationalerBremszettel(const InternationalExportOptions& optionen,
                                                           const WagenlistenExportDaten& daten) const
{
    const InternationalerZug z = internationalerZug(optionen, daten);
    const std::unique_ptr<VeylLocalizations> katalog = lookupVeylLocalizations(z.sprache);
    const docs::VeylDocFontSet fonts = docs::VeylDocFonts::set();
    ExportPapier papier;
    papier.bytes = train_list::TrainListInternational::build(z.zug.berechnung, z.details, fonts, z.zug.kopf,
                                                             leereLok(), m_u.jetzt(), z.zug.positionen, *katalog,
                                                             z.loks);
    papier.name = train_list::TrainListInternational::fileNameFor(z.zug.kopf, z.sprache);
    papier.endung = QStringLiteral(".pdf");
    papier.zug = z.zug;
    return papier;
}

ExportPapier WagenlistenExport::internationaleWagenlisteMappe(const InternationalExportOptions& optionen,
                                                              const WagenlistenExportDaten& daten) const
{
    const InternationalerZug z = internationalerZug(optionen, daten);
    const docs::TsiBrakeSheetData blatt = train_list::TrainListInternational::data(
        z.zug.berechnung, z.details, z.zug.kopf, leereLok(), z.loks, m_u.jetzt(), z.zug.positionen);
    const std::unique_ptr<VeylLocalizations> katalog = lookupVeylLocalizations(z.sprache);
    ExportPapier papier;
    papier.bytes = docs::TsiWagonListWorkbook::build(blatt, train_list::TrainListInternational::texts(*katalog));
    const QString nummer = daten.zugnummer.trimmed();
    papier.name = QStringLiteral("Wagenliste_international_") +
                  (nummer.isEmpty() ? QStringLiteral("Zug") : train_list::paperFileNamePart(nummer));
    papier.endung = QStringLiteral(".xlsx");
    papier.zug = z.zug;
    return papier;
}

// --- Workbook export -----------------------------------------------------------

QCoro::Task<void> WagenlistenExport::excel(QPointer<QWidget> context, WagenlistenExportDaten daten,
                                           Beschaeftigt beschaeftigt, ExportChoice choice)
{
    const bool nxb = choice.listType == ExportListType::excelNxb;
    std::optional<NxbExportOptions> nxbOptionen;
    if (nxb) {
        QStringList nummern;
        for (const VeylMap& w : daten.wagen)
            if (ProWagonMapper::lesbar(w))
                nummern << ProWagonMapper::druckNummer(w);
        nxbOptionen = co_await m_u.nxbDialog(context, int(daten.wagen.size()), daten.ersteller, nummern);
        if (!nxbOptionen || !context)
            co_return;
    }
    beschaeftigt(true);
    try {
        ExportPapier papier;
        int nichtEingetragen = 0;
        const int zeilen = nxb ? kNxbZeilen : kTarvekZeilen;
        if (nxb) {
            NxbMappe mappe = m_u.schreiber.nxb ? m_u.schreiber.nxb(*nxbOptionen, daten, choice)
                                               : nxbMappe(*nxbOptionen, daten, choice);
            papier = std::move(mappe.papier);
            nichtEingetragen = mappe.nichtEingetragen;
        } else {
            const AvvKatalog katalog = co_await ladeAvv();
            TarvekMappe mappe = m_u.schreiber.tarvek ? m_u.schreiber.tarvek(katalog, daten, choice)
                                                     : tarvekMappe(katalog, daten, choice);
            papier = std::move(mappe.papier);
            nichtEingetragen = mappe.nichtEingetragen;
            if (mappe.schadwagenUebrig > 0)
                melde(context,
                      QStringLiteral("Achtung: ") + QString::number(mappe.schadwagenUebrig) +
                          QStringLiteral(" Schadwagen passen nicht in die Schadenstabelle des WU-Protokolls (max. ") +
                          QString::number(kSchadenstabelle) + QStringLiteral(")."),
                      kWarnfarbe);
        }
        bool ausgeben = true;
        if (context) {
            meldeLuecken(context, papier.zug);
            if (nichtEingetragen > 0) {
                melde(context,
                      QStringLiteral("Achtung: ") + QString::number(nichtEingetragen) +
                          QStringLiteral(" Wagen passen nicht auf das ") +
                          (nxb ? QStringLiteral("nxb-") : QString()) + QStringLiteral("Formular (max. ") +
                          QString::number(zeilen) + QStringLiteral(") und fehlen in der Datei."),
                      kWarnfarbe, 8s);
                // The customer dialog already named the missing wagons and
                // was confirmed; the first customer's form asks here.
                if (!nxb) {
                    const QStringList fehlend = fehlendeWagen(papier.zug, zeilen);
                    ausgeben = co_await m_u.bestaetigen(
                        context, QStringLiteral("Wagen fehlen in der Datei"),
                        QStringLiteral("Auf das Formular passen ") + QString::number(zeilen) +
                            QStringLiteral(" Wagen. Diese Wagen fehlen in der Datei:\n") +
                            fehlend.join(QLatin1Char('\n')));
                }
            }
        }
        if (ausgeben && context) {
            switch (choice.action) {
            case ExportAction::preview: {
                const QString pfad = alsDatei(papier);
                oeffnen(context, pfad);
                break;
            }
            case ExportAction::share:
                co_await teilen(context, papier);
                break;
            case ExportAction::send: {
                const QString pfad = alsDatei(papier);
                if (context)
                    co_await m_u.mail(context, pfad, mailKopf(daten), daten.evuName, {});
                break;
            }
            }
        }
    } catch (...) {
        const QString text = veylFailureText(std::current_exception());
        compat::compatLog(QStringLiteral("Excel Export Fehler: ") + text);
        melde(context, QStringLiteral("Fehler: ") + text);
    }
    beschaeftigt(false);
}

QStringList WagenlistenExport::fehlendeWagen(const ProZug& zug, int zeilen)
{
    QStringList nummern;
    for (const rail::TrainPosition& p : zug.positionen)
        nummern << p.wagon.number.toString();
    return train_list::wagonsBeyondForm(nummern, zeilen);
}

TarvekMappe WagenlistenExport::tarvekMappe(const AvvKatalog& katalog, const WagenlistenExportDaten& daten,
                                           const ExportChoice& choice)
{
    const QList<VeylMap> wagen = choice.calcFstbKn ? WagonExportPrep::capFstbKn(daten.wagen) : kopien(daten.wagen);
    TarvekMappe mappe;
    mappe.papier.zug = ProWagonMapper::zug(daten.alsProListe(wagen));
    const ProZug& zug = mappe.papier.zug;

    docs::WaliHeader kopf;
    kopf.date = daten.datum;
    if (!daten.zugnummer.trimmed().isEmpty())
        kopf.trainNumbers << daten.zugnummer.trimmed();
    kopf.trainNumbers << daten.weitereZugnummern;
    if (!daten.zugfuehrer.trimmed().isEmpty())
        kopf.trainDrivers << daten.zugfuehrer.trimmed();
    kopf.trainDrivers << daten.weitereZugfuehrer;
    if (!daten.von.trimmed().isEmpty())
        kopf.departurePoints << daten.von.trimmed();
    kopf.departurePoints << daten.weitereVon;
    kopf.preparedBy = daten.ersteller;
    kopf.brakePosition = daten.bremsstellung;
    kopf.defaultFrom = daten.kurzVon;
    kopf.defaultTo = daten.kurzNach;

    docs::WaliWorkbookOptions optionen;
    optionen.protocol = ProWagonMapper::wuProtokoll(choice, wagen, katalog.bezettelung, katalog.texte);
    optionen.roundLoad = choice.rundung.ladung;
    optionen.roundTotal = choice.rundung.gesamt;
    optionen.hasDangerousGoods = daten.gefahrgut;
    const docs::WaliWorkbookResult ergebnis =
        docs::WaliWorkbook::buildWagonList(zug.berechnung, kopf, ProWagonMapper::lok(choice.lokDaten), zug.positionen,
                                           choice.shortGattung, zug.bremsstellung, optionen);
    mappe.papier.bytes = ergebnis.bytes;
    mappe.papier.name = train_list::TrainListWorkbook::fileNameFor(zug.kopf);
    mappe.papier.endung = QStringLiteral(".xlsx");
    mappe.nichtEingetragen = ergebnis.wagonsNotEntered;
    mappe.schadwagenUebrig = ergebnis.damagedWagonsNotEntered;
    return mappe;
}

NxbMappe WagenlistenExport::nxbMappe(const NxbExportOptions& optionen, const WagenlistenExportDaten& daten,
                                     const ExportChoice& choice)
{
    NxbMappe mappe;
    mappe.papier.zug = ProWagonMapper::zug(daten.alsProListe(kopien(daten.wagen), std::nullopt, daten.endbahnhofLang()));
    const ProZug& zug = mappe.papier.zug;
    docs::NxbHeader kopf = ProWagonMapper::nxbKopf(optionen);
    kopf.trainNumber = daten.zugnummer;
    kopf.date = daten.datum;
    kopf.departure = daten.von;
    kopf.destination = daten.endbahnhofLang();
    kopf.departureShort = daten.kurzVon;
    kopf.destinationShort = daten.kurzNach;
    const docs::NxbWorkbookResult ergebnis =
        docs::NxbWorkbook::build(zug.berechnung, kopf, zug.positionen, ProWagonMapper::nxbProtokoll(optionen),
                                 choice.rundung.ladung, choice.rundung.gesamt, zug.bremsstellung);
    mappe.papier.bytes = ergebnis.bytes;
    mappe.papier.name = train_list::TrainListWorkbook::nxbFileNameFor(zug.kopf);
    mappe.papier.endung = QStringLiteral(".xlsx");
    mappe.nichtEingetragen = ergebnis.notEntered;
    return mappe;
}

AvvKatalog WagenlistenExport::avvKatalog(const QList<VeylMap>& saetze)
{
    AvvKatalog katalog;
    for (const VeylMap& satz : saetze) {
        const QString code = textWert(satz, "Schadcode").trimmed();
        if (code.isEmpty())
            continue;
        const VeylValue& schaden = satz.value(u"Schaden");
        katalog.texte.insert(code, (schaden.isNull() ? textWert(satz, "Schadentext") : textWert(satz, "Schaden"))
                                       .trimmed());
        katalog.bezettelung.insert(code, textWert(satz, "Bezettelung").trimmed());
    }
    return katalog;
}

QCoro::Task<AvvKatalog> WagenlistenExport::ladeAvv() const
{
    try {
        const QList<VeylMap> saetze = co_await m_u.avvSchadcodes();
        co_return avvKatalog(saetze);
    } catch (...) {
        compat::compatLog(QStringLiteral("AVV-Schadcodes nicht ladbar: ") +
                          veylFailureText(std::current_exception()));
    }
    co_return AvvKatalog{};
}

// --- Gap report ----------------------------------------------------------------

QStringList WagenlistenExport::lueckenZeilen(const ProZug& zug)
{
    QStringList zeilen;
    if (!zug.unlesbareZeilen.isEmpty()) {
        QStringList nummern;
        for (int z : zug.unlesbareZeilen)
            nummern << QString::number(z);
        zeilen << QStringLiteral("Wagen ") + nummern.join(QStringLiteral(", ")) +
                      QStringLiteral(": Wagennummer nicht lesbar - fehlt im Dokument.");
    }
    for (int i = 0; i < zug.abweichungen.size() && i < 3; ++i) {
        const ProAbweichung& a = zug.abweichungen[i];
        zeilen << QStringLiteral("Wagen ") + QString::number(a.zeile) + QStringLiteral(": Bremsgewicht laut Liste ") +
                      tonnenText(a.listeTonnen) + QStringLiteral(" t, im Dokument ") +
                      (a.dokumentTonnen ? tonnenText(*a.dokumentTonnen) + QStringLiteral(" t")
                                        : QStringLiteral("leer (Bremsanschriften fehlen)")) +
                      QLatin1Char('.');
    }
    if (zug.abweichungen.size() > 3)
        zeilen << QStringLiteral("... und ") + QString::number(zug.abweichungen.size() - 3) +
                      QStringLiteral(" weitere Wagen.");
    return zeilen;
}

void WagenlistenExport::meldeLuecken(QWidget* context, const ProZug& zug) const
{
    const QStringList zeilen = lueckenZeilen(zug);
    if (!zeilen.isEmpty())
        melde(context, QStringLiteral("Achtung:\n") + zeilen.join(QLatin1Char('\n')), kWarnfarbe, 10s);
}

// --- Files and delivery --------------------------------------------------------

QString WagenlistenExport::dateiName(const ExportPapier& papier, const QDateTime& zeit)
{
    return train_list::paperFileNamePart(papier.name + QLatin1Char('_') +
                                         zeit.toString(QStringLiteral("dd.MM.yyyy_HH-mm-ss")) + papier.endung);
}

QString WagenlistenExport::alsDatei(const ExportPapier& papier) const
{
    const QString ordner = m_u.ablage();
    const QString pfad = QDir(ordner).filePath(dateiName(papier, m_u.jetzt()));
    compat::writeFileReplacing(pfad, papier.bytes);
    return pfad;
}

void WagenlistenExport::oeffnen(QWidget* context, const QString& pfad) const
{
    if (!m_u.oeffnen(pfad) && context)
        melde(context, QStringLiteral("Datei erstellt, konnte aber nicht geöffnet werden: ") + pfad, kWarnfarbe);
}

QCoro::Task<void> WagenlistenExport::teilen(QPointer<QWidget> context, ExportPapier papier) const
{
    if (compat::VeylPaperPresenter* presenter = m_u.presenter()) {
        co_await presenter->shareFile(papier.bytes, papier.dateiname());
        co_return;
    }
    const QString pfad = alsDatei(papier);
    if (context)
        oeffnen(context, pfad);
}

QCoro::Task<void> WagenlistenExport::zeigen(QPointer<QWidget> context, ExportPapier papier) const
{
    if (compat::VeylPaperPresenter* presenter = m_u.presenter()) {
        if (co_await presenter->present(papier.bytes, papier.name))
            co_return;
    }
    const QString pfad = alsDatei(papier);
    if (context)
        oeffnen(context, pfad);
}

// --- Data helpers --------------------------------------------------------------

TrainInfoForEmail WagenlistenExport::mailKopf(const WagenlistenExportDaten& daten)
{
    const ExportSummen summen = daten.summen();
    TrainInfoForEmail info;
    info.trainNumber = daten.zugnummer;
    info.trainDriver = daten.zugfuehrer;
    info.departureStation = daten.von;
    info.departureStationCode = daten.kurzVon;
    info.destinationStation = daten.nach;
    info.destinationStationCode = daten.kurzNach;
    info.load = summen.ladung;
    info.totalWeight = summen.gesamt;
    info.length = summen.laenge;
    info.brakePosition = daten.bremsstellung;
    info.dangerousGoods = daten.gefahrgut;
    info.senderName = daten.ersteller;
    return info;
}

WagenlistenExportDaten WagenlistenExport::ausGespeicherterListe(const UnifiedWagonList& liste,
                                                                const QString& ersteller)
{
    const VeylMap& kopf = liste.header;
    WagenlistenExportDaten daten;
    daten.wagen = liste.wagons;
    daten.zugnummer = textWert(kopf, "zugnummer", "zugNr");
    daten.datum = textWert(kopf, "datum");
    daten.zugfuehrer = textWert(kopf, "zugfuehrer");
    daten.bemerkung = textWert(kopf, "bemerkung");
    daten.von = textWert(kopf, "von", "versandBhfHeader");
    daten.nach = textWert(kopf, "nach", "bestimmungBhfHeader");
    daten.bremsstellung = textWert(kopf, "bremsstellung") == QLatin1String("G") ? QStringLiteral("G")
                                                                                 : QStringLiteral("P");
    for (const VeylMap& w : liste.wagons) {
        if (textWert(w, "Sonstiges RID").toUpper().contains(QLatin1String("UN "))) {
            daten.gefahrgut = true;
            break;
        }
    }
    const VeylValue& cache = liste.extra.value(u"cachedWagonDataForBraking");
    if (cache.isMap()) {
        for (const auto& [schluessel, wert] : cache.toMap())
            if (wert.isMap())
                daten.wagenCache.insert(schluessel, wert.toMap());
    }
    daten.ersteller = ersteller;
    return daten;
}

MeldezettelPdfData WagenlistenExport::meldezettelMitSummen(const MeldezettelPdfData& daten,
                                                           const QString& bremsstellung, const QList<VeylMap>& wagen)
{
    const WagenzugSummen s = WagenzugSummen::aus(wagen, bremsstellung);
    MeldezettelPdfData m = daten;
    m.ersteWagennummer = s.ersteWagennummer.isEmpty() ? QString() : formatWagonNumberUtils(s.ersteWagennummer);
    m.letzteWagennummer = s.letzteWagennummer.isEmpty() ? QString() : formatWagonNumberUtils(s.letzteWagennummer);
    m.wagenzugGewicht = s.gewicht;
    m.wagenzugBremsgewicht = s.bremsgewicht;
    m.wagenzugAchsen = s.achsen;
    m.wagenzugLaenge = s.laenge;
    m.anzahlWagen = s.anzahlWagen;
    m.bremsstellung = s.fahrplan == FahrplanBremsstellung::g ? QStringLiteral("G") : QStringLiteral("P");
    m.anzahlBremsenD = s.anzahlBremsenD;
    m.anzahlBremsenComposid = s.anzahlBremsenComposid;
    m.gebremsteAchsen = s.gebremsteAchsen;
    m.wirkendeBremsen = s.wirkendeBremsen;
    return m;
}

QCoro::Task<QString> WagenlistenExport::ausstellerEvu()
{
    co_return (co_await ProDaten().firmenname()).trimmed();
}

} // namespace veyl::legacy::wagon_list_pro
