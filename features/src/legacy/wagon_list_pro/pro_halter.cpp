// The keeper of the wagon being entered: the two keeper scans, matching
// them against the directory, the dialog for an unknown keeper, the keeper
// search and the keeper typed by hand (the members of ProScans for them).

#include "legacy/wagon_list_pro/pro_scans.h"

#include "legacy/wagon_list_pro/pro_scan.h"
#include "legacy/wagon_list_pro/pro_scan_dialoge.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"
#include "legacy/wagon_list_pro/wagon_number_recognition.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/generic_search_dialog.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "errors/failure_text.h"
#include "reading/keeper_marking_scanner.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

namespace {

using HaSuche = compat::GenericSearchDialog<EvuContact>;

QString haText(const char* text)
{
    return QString::fromUtf8(text);
}

QCoro::Task<void> haNichts()
{
    co_return;
}

bool haGleicheAdresse(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The entry one of whose addresses (its own, a contact person's, a
// distribution list's) is the e-mail address.
bool haKenntAdresse(const EvuContact& k, const QString& email)
{
    for (const QString& a : k.emails())
        if (haGleicheAdresse(a, email))
            return true;
    for (const directory::ContactPerson& p : k.contactPersons())
        if (haGleicheAdresse(p.email(), email))
            return true;
    for (const directory::MailingList& l : k.mailingLists())
        for (const QString& a : l.addresses())
            if (haGleicheAdresse(a, email))
                return true;
    return false;
}

bool haPasstZurSuche(const EvuContact& k, const QString& suche)
{
    const auto enthaelt = [&suche](const QString& text) {
        return compat::genericSearchNormalize(text).contains(suche);
    };
    if (enthaelt(k.name()) || enthaelt(k.vkm()))
        return true;
    for (const QString& a : k.emails())
        if (enthaelt(a))
            return true;
    for (const directory::ContactPerson& p : k.contactPersons())
        if (enthaelt(p.email()))
            return true;
    for (const directory::MailingList& l : k.mailingLists())
        for (const QString& a : l.addresses())
            if (enthaelt(a))
                return true;
    return false;
}

QWidget* haZeile(QWidget* parent, const EvuContact& k)
{
    auto* zeile = new QWidget(parent);
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(8, 6, 8, 6);
    reihe->setSpacing(12);
    auto* symbol = new VeylIconView(QStringLiteral("business"), 22, zeile);
    reihe->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(1);
    QLabel* name = VeylStyle::label(k.name(), "bodyLarge", zeile);
    QFont fett = name->font();
    fett.setBold(true);
    name->setFont(fett);
    texte->addWidget(name);
    if (!k.emails().isEmpty()) {
        QLabel* mail = VeylStyle::label(k.emails().first(), "bodySmall", zeile);
        VeylStyle::setTone(mail, "muted");
        texte->addWidget(mail);
    }
    reihe->addLayout(texte, 1);
    if (!k.vkm().trimmed().isEmpty()) {
        auto* marke = new QLabel(k.vkm(), zeile);
        marke->setObjectName(QStringLiteral("vkmMarke"));
        marke->setStyleSheet(QStringLiteral("QLabel { background: #CFD8DC; color: #37474F; border-radius: 4px; "
                                            "padding: 2px 6px; font-size: 11px; font-weight: 600; }"));
        reihe->addWidget(marke, 0, Qt::AlignVCenter);
    }
    return zeile;
}

// The keeper typed by hand over the search: it ends the search as its
// choice and joins the page's directory list.
QCoro::Task<void> haVonHand(QPointer<ProScans> scans, QPointer<HaSuche> suche, QString text)
{
    auto* dialog = new HalterManuellDialog(text, suche ? suche->window() : nullptr);
    QPointer<HalterManuellDialog> halten = dialog;
    const int antwort = co_await ProScanDialoge::zeigen(dialog);
    if (antwort != QDialog::Accepted || !halten || !halten->ergebnis())
        co_return;
    const EvuContact halter = *halten->ergebnis();
    if (suche)
        suche->finishWith(halter);
    if (scans)
        scans->kontaktAufnehmen(halter);
}

} // namespace

void ProScans::halterSetzen(const QString& name, const std::optional<QString>& email)
{
    m_zustand.setText(ProText::Halter, name);
    m_zustand.currentHalter = name;
    m_zustand.currentHalterEmail = email;
    m_u.eingabeZeigen();
    m_zustand.saveLocalDraft();
}

void ProScans::kontaktAufnehmen(const EvuContact& kontakt)
{
    m_zustand.evuKontakte.append(kontakt);
    std::stable_sort(m_zustand.evuKontakte.begin(), m_zustand.evuKontakte.end(),
                     [](const EvuContact& a, const EvuContact& b) {
                         return a.name().compare(b.name(), Qt::CaseInsensitive) < 0;
                     });
}

QCoro::Task<void> ProScans::ladeKontakteFallsLeer()
{
    if (m_zustand.evuKontakte.isEmpty())
        co_await m_zustand.loadEvuData();
}

QCoro::Task<void> ProScans::showHalterScanChooser()
{
    QPointer<ProScans> self(this);
    const HalterScanArt art = co_await ProScanDialoge::halterScanWahl(m_u.seite);
    if (!self || !m_zustand.gezeigt())
        co_return;
    if (art == HalterScanArt::vkm)
        co_await scanHalterVkm();
    else if (art == HalterScanArt::email)
        co_await scanHalterEmail();
}

QCoro::Task<void> ProScans::scanHalterEmail()
{
    QPointer<ProScans> self(this);
    const std::function<QCoro::Task<void>()> lauf = [self] { return self ? self->halterScanIntern(true) : haNichts(); };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

QCoro::Task<void> ProScans::scanHalterVkm()
{
    QPointer<ProScans> self(this);
    const std::function<QCoro::Task<void>()> lauf = [self] { return self ? self->halterScanIntern(false) : haNichts(); };
    QCoro::Task<void> mitStelle = m_u.mitCockpitStelle(lauf);
    co_await std::move(mitStelle);
}

QCoro::Task<void> ProScans::halterScanIntern(bool email)
{
    QPointer<ProScans> self(this);
    QPointer<QWidget> seite = m_u.seite;
    const ScanType typ = email ? ScanType::halterEmail : ScanType::vkmMarking;
    const QStringList keineListe;
    const std::optional<ScanErgebnis> ergebnis = co_await ProScan::oeffnen(seite, typ, keineListe, false);
    if (!self || !ergebnis || !m_zustand.gezeigt())
        co_return;
    QString wert = (email ? ergebnis->email : ergebnis->vkm).value_or(QString()).trimmed();
    if (wert.isEmpty() && ergebnis->image) {
        busy(true);
        std::shared_ptr<VeylTextRecognizer> erkenner = m_u.erkenner;
        const QString pfad = ergebnis->image->path;
        try {
            const std::optional<QString> text = co_await erkenner->readFile(pfad);
            wert = email ? EmailExtractor::extractFromText(text.value_or(QString()))
                         : reading::KeeperMarkingScanner::read(text.value_or(QString()));
        } catch (...) {
            compat::compatLog((email ? haText("E-Mail-OCR Fehler: ") : haText("VKM-OCR Fehler: "))
                              + veylFailureText(std::current_exception()));
            wert.clear();
        }
        if (!self)
            co_return;
        busy(false);
        if (!m_zustand.gezeigt())
            co_return;
    }
    if (wert.isEmpty()) {
        alleWegUndMelde(email ? haText("Keine E-Mail-Adresse erkannt.") : haText("Kein Halterkürzel (VKM) erkannt."),
                        kOrange, 4000);
        co_return;
    }
    if (email)
        co_await handleScannedHalterEmail(wert);
    else
        co_await handleScannedHalterVkm(wert);
}

QCoro::Task<void> ProScans::handleScannedHalterEmail(QString email)
{
    QPointer<ProScans> self(this);
    co_await ladeKontakteFallsLeer();
    if (!self || !m_zustand.gezeigt())
        co_return;
    const auto it = std::find_if(m_zustand.evuKontakte.cbegin(), m_zustand.evuKontakte.cend(),
                                 [&email](const EvuContact& k) { return haKenntAdresse(k, email); });
    if (it == m_zustand.evuKontakte.cend()) {
        co_await showHalterFromEmailDialog(email);
        co_return;
    }
    const QString name = it->name();
    halterSetzen(name, email);
    alleWegUndMelde(haText("⚡ Halter erkannt: ") + name, kGruen, 2000);
}

QCoro::Task<void> ProScans::handleScannedHalterVkm(QString kennung)
{
    QPointer<ProScans> self(this);
    co_await ladeKontakteFallsLeer();
    if (!self || !m_zustand.gezeigt())
        co_return;
    const QString schluessel = reading::KeeperMarkingScanner::markingOnly(kennung).trimmed().toUpper();
    const auto it = std::find_if(m_zustand.evuKontakte.cbegin(), m_zustand.evuKontakte.cend(),
                                 [&schluessel](const EvuContact& k) {
                                     return !schluessel.isEmpty() && k.vkm().trimmed().toUpper() == schluessel;
                                 });
    if (it == m_zustand.evuKontakte.cend()) {
        co_await showHalterFromEmailDialog(QString(), schluessel);
        co_return;
    }
    const QString name = it->name();
    const std::optional<QString> email =
        it->emails().isEmpty() ? m_zustand.currentHalterEmail : std::optional<QString>(it->emails().first());
    halterSetzen(name, email);
    alleWegUndMelde(haText("⚡ ") + kennung + haText("  →  ") + name, kGruen, 2000);
}

QCoro::Task<void> ProScans::showHalterFromEmailDialog(QString email, QString vkm)
{
    QPointer<ProScans> self(this);
    QPointer<QWidget> seite = m_u.seite;
    HalterNichtGefundenDialog::Speichern speichern = [self](EvuContact halter) -> QCoro::Task<void> {
        return self ? self->halterSpeichern(std::move(halter)) : haNichts();
    };
    auto* dialog = new HalterNichtGefundenDialog(email, vkm, std::move(speichern), m_u.gcuBureau,
                                                 seite ? seite->window() : nullptr);
    co_await ProScanDialoge::zeigen(dialog);
}

QCoro::Task<void> ProScans::halterSpeichern(EvuContact halter)
{
    QPointer<ProScans> self(this);
    bool geschrieben = false;
    std::exception_ptr fehler;
    try {
        QCoro::Task<bool> schreiben = m_zustand.daten().speichereEvuKontakt(halter);
        geschrieben = co_await std::move(schreiben);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler) {
        if (m_zustand.gezeigt())
            melde(haText("Speichern fehlgeschlagen: ") + veylFailureText(fehler), kRot, 4000);
        // The dialog stays open with its inputs.
        std::rethrow_exception(fehler);
    }
    if (!m_zustand.gezeigt())
        co_return;
    kontaktAufnehmen(halter);
    const QString name = halter.name();
    halterSetzen(name, halter.emails().isEmpty() ? QString() : halter.emails().first());
    if (geschrieben)
        melde(haText("Halter '") + name + haText("' gespeichert"), kGruen, 4000);
    else
        melde(haText("Halter '") + name
                  + haText("' für diese Liste übernommen - das EVU-Verzeichnis pflegt die Disposition."),
              kOrange, 4000);
}

QCoro::Task<void> ProScans::openHalterSearchForPopup()
{
    QPointer<ProScans> self(this);
    co_await ladeKontakteFallsLeer();
    if (!self || !m_zustand.gezeigt())
        co_return;
    compat::GenericSearchConfig<EvuContact> c;
    c.title = haText("Halter suchen");
    c.hintText = haText("Name, VKM-Kürzel oder E-Mail...");
    c.items = m_zustand.evuKontakte;
    c.historyKey = QStringLiteral("history_halter_search_v2");
    c.searchHistoryService = m_u.suchverlauf;
    c.noResultsText = haText("Halter nicht gefunden");
    c.emptyHistoryText = haText("Kein Suchverlauf vorhanden");
    c.itemLabel = [](const EvuContact& k) { return k.name(); };
    c.filter = [](const EvuContact& k, const QString& suche) { return haPasstZurSuche(k, suche); };
    c.itemBuilder = [](QWidget* parent, const EvuContact& k) { return haZeile(parent, k); };
    auto* suche = new HaSuche(std::move(c));
    suche->setObjectName(QStringLiteral("halterSuche"));
    QPointer<HaSuche> sucheZeiger = suche;
    suche->setOnAddNew([self, sucheZeiger](const QString& text) {
        detach(haVonHand(self, sucheZeiger, text), sucheZeiger, QStringLiteral("Halter manuell erfassen"));
    });
    QPointer<QWidget> seite = m_u.seite;
    const std::optional<EvuContact> gewaehlt = co_await compat::showGenericSearchDialog<EvuContact>(seite, suche);
    if (!self || !gewaehlt || !m_zustand.gezeigt())
        co_return;
    halterSetzen(gewaehlt->name(),
                 gewaehlt->emails().isEmpty() ? std::nullopt : std::optional<QString>(gewaehlt->emails().first()));
}

} // namespace veyl::legacy::wagon_list_pro
