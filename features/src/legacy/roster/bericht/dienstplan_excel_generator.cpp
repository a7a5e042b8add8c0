#include "dienstplan_excel_generator.h"

#include "bericht_bloecke.h"
#include "tagesbericht_mappe.h"
#include "tagesbericht_schicht.h"
#include "zeitstrahl.h"
#include "zeitstrahl_blatt.h"

#include "legacy/compat/unternehmens_signatur_excel.h"
#include "sheet/excel/xlsx_workbook.h"

#include "day_document/day_status.h"
#include "day_document/shift_data.h"

#include "errors/errors.h"

#include <QStringList>

namespace veyl::legacy::roster::bericht {

namespace {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ExpenseEntry;
using day_document::ShiftSpecificData;

constexpr int kTagSpalten = 12;
constexpr double kTagSpaltenBreite = 7.6;
constexpr auto kTagBlau = u"#0D47A1";
constexpr auto kTagGrau = u"#616161";

// 8 pt, grey, all borders: the label of a figure.
const Stil& kennzahlBeschriftung(Stile& stile)
{
    return stile.s({.groesse = 8, .farbe = QString::fromUtf16(kTagGrau), .rahmen = Rahmen::alle});
}

// The texts in first-seen order without empty ones and without repeats.
std::vector<QString> tagOhneDoppelte(const std::vector<QString>& texte)
{
    std::vector<QString> ergebnis;
    for (const QString& text : texte) {
        if (!text.isEmpty() && std::find(ergebnis.begin(), ergebnis.end(), text) == ergebnis.end())
            ergebnis.push_back(text);
    }
    return ergebnis;
}

QString schraegGetrennt(const std::vector<QString>& texte)
{
    QStringList liste;
    for (const QString& text : texte)
        liste << text;
    return liste.join(QStringLiteral(" / "));
}

} // namespace

DienstplanExcelGenerator::DienstplanExcelGenerator(TagesberichtMappeEingaben eingaben, std::function<DateTime()> uhr)
    : m_eingaben(std::move(eingaben)), m_uhr(std::move(uhr))
{
    if (!m_uhr)
        m_uhr = [] { return DateTime::now(); };
}

std::vector<const ShiftSpecificData*> DienstplanExcelGenerator::gezaehlteSchichten(const DayData& tag)
{
    std::vector<const ShiftSpecificData*> schichten;
    for (const ShiftSpecificData& schicht : tag.shifts) {
        if (!schicht.isEmpty())
            schichten.push_back(&schicht);
    }
    return schichten;
}

QString DienstplanExcelGenerator::schichtenText(int anzahl)
{
    if (anzahl <= 0)
        return QStringLiteral("keine Schicht");
    if (anzahl == 1)
        return QStringLiteral("1 Schicht");
    return QString::number(anzahl) + QStringLiteral(" Schichten");
}

QByteArray DienstplanExcelGenerator::tagesberichtBytes() const
{
    return mappe::bytes(baueTagesbericht());
}

std::unique_ptr<docs::XlsxWorkbook> DienstplanExcelGenerator::baueTagesbericht() const
{
    if (!m_eingaben.dayData || !m_eingaben.pageDate)
        throw StateError(QStringLiteral("Tagesbericht braucht dayData und pageDate."));
    const DayData& tag = *m_eingaben.dayData;
    const std::optional<QByteArray> logo = bloecke::logoLaden(m_eingaben.logoBytes);

    auto buch = std::make_unique<docs::XlsxWorkbook>();
    docs::XlsxSheet& blatt = buch->addSheet(QStringLiteral("Tagesbericht"));
    blatt.setGridlinesShown(false);
    Stile stile(*buch);
    Schreiber schreiber(blatt, stile, std::vector<double>(kTagSpalten, kTagSpaltenBreite));
    schreiber.spaltenSetzen();

    const std::vector<const ShiftSpecificData*> schichten = gezaehlteSchichten(tag);
    std::vector<QString> kunden;
    std::vector<QString> orte;
    for (const ShiftSpecificData* schicht : schichten) {
        kunden.push_back(schicht::kundeDerSchicht(*schicht));
        orte.push_back(schicht::ortDerSchicht(tag, *schicht));
    }
    kunden = tagOhneDoppelte(kunden);
    orte = tagOhneDoppelte(orte);

    const bool logoGesetzt = compat::excelLogoEinsetzen(blatt, logo, 44, 165);
    tagesKopf(schreiber, kunden, int(schichten.size()), logoGesetzt);
    int r = mitarbeiterDaten(schreiber, 5, kunden, orte);

    std::vector<Zeitstrahl> zeitstrahlen;
    bool mitZeitstrahl = false;
    for (const ShiftSpecificData* schicht : schichten) {
        std::vector<ZeitstrahlSegment> segmente;
        Zeitstrahl::segmenteAnhaengen(*schicht, tag.dayStatus, segmente);
        zeitstrahlen.emplace_back(std::move(segmente));
        mitZeitstrahl = mitZeitstrahl || !zeitstrahlen.back().leer();
    }
    if (mitZeitstrahl) {
        schreiber.text(r, 1, kTagSpalten, QStringLiteral("Zeitstrahl des Tages: Blatt „Zeitstrahl“"), stile.hinweis());
        schreiber.hoehe(r, 15);
        ++r;
    }
    if (schichten.empty()) {
        schreiber.hoehe(r, 8);
        schreiber.text(r + 1, 1, kTagSpalten, QStringLiteral("Für diesen Tag ist keine Schicht erfasst."),
                       stile.hinweis());
        schreiber.hoehe(r + 1, 16);
        r += 2;
    }
    const SchichtBlockVorgaben vorgaben{.fahrerAnsicht = m_eingaben.isDriverView,
                                        .pauseBezahlt = m_eingaben.payBreakTime,
                                        .mindestStunden = m_eingaben.minimumHours};
    for (std::size_t i = 0; i < schichten.size(); ++i)
        r = schicht::schichtBlock(schreiber, r, tag, *schichten[i], int(i), int(schichten.size()), vorgaben);

    r = tagesZusammenfassung(schreiber, r);
    r = auslagen(schreiber, r);
    r = allgemeineBemerkung(schreiber, r);
    r = bloecke::unterschrift(schreiber, r, 5, kTagSpalten, m_eingaben.isDriverView, m_uhr().toLocal());
    r = bloecke::firmenFuss(schreiber, r, m_eingaben.companyFooter);
    mappe::druckEinrichten(blatt, kTagSpalten, r - 1, false);

    if (mitZeitstrahl)
        zeitstrahlBlatt(*buch, stile, tag, *m_eingaben.pageDate, schichten, zeitstrahlen, m_eingaben.displayName,
                        m_eingaben.isDriverView);
    return buch;
}

int DienstplanExcelGenerator::tagesKopf(Schreiber& schreiber, const std::vector<QString>& kunden, int anzahl,
                                        bool logoGesetzt) const
{
    Stile& stile = schreiber.stile();
    schreiber.hoehe(1, 26);
    schreiber.hoehe(2, 18);
    schreiber.hoehe(3, 5);
    schreiber.hoehe(4, 8);
    if (!logoGesetzt) {
        const QString oben = schreiber.bereich(1, 1, 2, 4, stile.firma());
        if (const QString name = m_eingaben.companyName.trimmed(); !name.isEmpty())
            schreiber.blatt().writeText(oben, name);
    }
    schreiber.text(1, 5, 8, QStringLiteral("TAGESBERICHT"), stile.titel());
    schreiber.text(2, 5, 8, schraegGetrennt(kunden), stile.unterTitel());
    schreiber.text(1, 10, 10, QStringLiteral("Datum"), stile.kopfBeschriftung());
    schreiber.zahl(1, 11, 12, mappe::datumWert(*m_eingaben.pageDate), stile.kopfDatum());
    schreiber.text(2, 10, 12, schichtenText(anzahl), stile.kopfBeschriftung());
    schreiber.feld(3, 1, kTagSpalten, stile.blaueLinie());
    return 5;
}

int DienstplanExcelGenerator::mitarbeiterDaten(Schreiber& schreiber, int r, const std::vector<QString>& kunden,
                                               const std::vector<QString>& orte) const
{
    Stile& stile = schreiber.stile();
    const auto zeile = [&](const QString& beschriftung, const QString& wert) {
        if (wert.isEmpty())
            return;
        Zeile z(schreiber, r);
        z.text(2, beschriftung, stile.beschriftung());
        z.text(10, wert, stile.wert());
        z.fertig(17);
        ++r;
    };

    const QString name = m_eingaben.displayName
                         + (m_eingaben.isDriverView ? QStringLiteral(" (TF)") : QStringLiteral(" (KAST)"));
    if (const QString nummer = m_eingaben.personnelNumber.trimmed(); !nummer.isEmpty()) {
        Zeile z(schreiber, r);
        z.text(2, QStringLiteral("Mitarbeiter"), stile.beschriftung());
        z.text(5, name, stile.wert());
        z.text(2, QStringLiteral("Pers.-Nr."), stile.beschriftung());
        z.text(3, nummer, stile.wert());
        z.fertig(17);
        ++r;
    } else {
        zeile(QStringLiteral("Mitarbeiter"), name);
    }
    zeile(QStringLiteral("Funktion"),
          m_eingaben.isDriverView ? QStringLiteral("Triebfahrzeugführer") : QStringLiteral("Kastelor"));
    zeile(QStringLiteral("Kunde (EVU)"), schraegGetrennt(kunden));
    zeile(orte.size() > 1 ? QStringLiteral("Einsatzorte") : QStringLiteral("Einsatzort"), schraegGetrennt(orte));
    QStringList arbeitgeber;
    for (const QString& teil : {m_eingaben.companyName.trimmed(), m_eingaben.companyAddress.trimmed()}) {
        if (!teil.isEmpty())
            arbeitgeber << teil;
    }
    zeile(QStringLiteral("Arbeitgeber"), arbeitgeber.join(QStringLiteral(", ")));
    zeile(QStringLiteral("Abrechnung"),
          bloecke::abrechnungText(m_eingaben.accountingContactName, m_eingaben.accountingContactPhone,
                                  m_eingaben.accountingEmail));
    const DayStatus status = m_eingaben.dayData->dayStatus;
    if (status != DayStatus::none)
        zeile(QStringLiteral("Tagesstatus"), day_document::label(status));
    return r;
}

int DienstplanExcelGenerator::tagesZusammenfassung(Schreiber& schreiber, int r) const
{
    Stile& stile = schreiber.stile();
    r = mappe::abschnitt(schreiber, r, QStringLiteral("TAGES-ZUSAMMENFASSUNG & ZUSCHLÄGE"), 12);
    const auto stunden = [](double h) { return h / 24; };
    const QString blau = QString::fromUtf16(kTagBlau);
    {
        Zeile z(schreiber, r);
        z.text(2, QStringLiteral("Planstunden"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.planHours), stile.statDauer());
        z.text(2, QStringLiteral("Iststunden"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.actualHours), stile.statDauer(blau));
        z.text(2, QStringLiteral("Aufstockung"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.topUpHours), stile.statDauer());
        z.fertig(17);
    }
    {
        Zeile z(schreiber, r + 1);
        z.text(2, QStringLiteral("Nachtstunden"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.nightHours), stile.statDauer());
        z.text(2, QStringLiteral("Sonntagsstunden"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.sundayHours), stile.statDauer());
        z.text(2, QStringLiteral("Feiertagsstunden"), kennzahlBeschriftung(stile));
        z.zahl(2, stunden(m_eingaben.holidayHours), stile.statDauer());
        z.fertig(17);
    }
    {
        Zeile z(schreiber, r + 2);
        z.text(2, QStringLiteral("VMA"), kennzahlBeschriftung(stile));
        z.zahl(2, m_eingaben.vma, stile.statEuro());
        if (m_eingaben.monthActualHours) {
            z.text(2, QStringLiteral("Ist-Stunden Monat"), kennzahlBeschriftung(stile));
            z.zahl(2, *m_eingaben.monthActualHours, stile.statStunden());
        }
        z.fertig(17);
    }
    return r + 3;
}

int DienstplanExcelGenerator::auslagen(Schreiber& schreiber, int r) const
{
    const std::vector<ExpenseEntry>& liste = m_eingaben.dayData->expenses;
    if (liste.empty())
        return r;
    Stile& stile = schreiber.stile();
    r = mappe::abschnitt(schreiber, r, QStringLiteral("AUSLAGEN & KOSTENÜBERNAHMEN"));
    r = mappe::tabellenKopf(schreiber, r,
                            {{QStringLiteral("Beschreibung / Strecke"), 6}, {QStringLiteral("Art / Partner"), 3},
                             {QStringLiteral("Betrag / Status"), 3}});
    const Stil& betrag = stile.s(
        {.h = HAusrichtung::rechts, .format = QString::fromUtf16(zahlenformat::euro), .rahmen = Rahmen::alle});
    const int erste = r;
    double summe = 0;
    for (const ExpenseEntry& auslage : liste) {
        const QString art = auslage.category.value_or(QString()).trimmed();
        Zeile z(schreiber, r);
        z.text(6, auslage.description, stile.zelle());
        z.text(3, art.isEmpty() ? QStringLiteral("Auslage") : QStringLiteral("Auslage: ") + art, stile.zelle());
        z.zahl(3, auslage.amount, betrag);
        z.fertig();
        summe += auslage.amount;
        ++r;
    }
    Zeile z(schreiber, r);
    z.text(9, QStringLiteral("Erstattung an Mitarbeiter"), stile.summeText());
    z.formel(3, QStringLiteral("=SUM(J%1:J%2)").arg(erste).arg(r - 1), summe, stile.summeEuro());
    z.fertig();
    return r + 1;
}

int DienstplanExcelGenerator::allgemeineBemerkung(Schreiber& schreiber, int r) const
{
    const QString bemerkung = m_eingaben.dayData->remarks.text().trimmed();
    if (bemerkung.isEmpty())
        return r;
    r = mappe::abschnitt(schreiber, r, QStringLiteral("BEMERKUNGEN"));
    Zeile z(schreiber, r);
    z.text(kTagSpalten, bemerkung, schreiber.stile().bemerkung());
    z.fertig(18);
    return r + 1;
}

} // namespace veyl::legacy::roster::bericht
