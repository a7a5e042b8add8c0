#include "legacy/wagon_list_pro/pro_cockpit_anbindung.h"

#include "legacy/wagon_list_pro/pro_eingabe_dialoge.h"
#include "legacy/wagon_list_pro/pro_kopieren.h"
#include "legacy/wagon_list_pro/pro_stammdaten_abgleich.h"
#include "legacy/wagon_list_pro/pro_wagen_speichern.h"
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"
#include "legacy/wagon_list_pro/wagon_copy_dialog.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "features/scan/wagen_luecke_waechter.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace veyl::legacy::wagon_list_pro {

namespace {

struct AnTextFeld {
    ProText text;
    QString ProEingabe::*wert;
};

const AnTextFeld kAnTexte[] = {
    {ProText::Wagennummer, &ProEingabe::wagennummer},   {ProText::Gattung, &ProEingabe::gattung},
    {ProText::Luep, &ProEingabe::luep},                 {ProText::Leergewicht, &ProEingabe::leergewicht},
    {ProText::Ladung, &ProEingabe::ladung},             {ProText::Feststellbremse, &ProEingabe::feststellbremse},
    {ProText::Rid, &ProEingabe::rid},                   {ProText::MaxLadung, &ProEingabe::maxLadung},
    {ProText::MaxBrakeAuto, &ProEingabe::maxBrakeAuto}, {ProText::Man2Leer, &ProEingabe::man2Leer},
    {ProText::Man2Bel, &ProEingabe::man2Bel},           {ProText::Man2Umst, &ProEingabe::man2Umst},
    {ProText::Man3Leer, &ProEingabe::man3Leer},         {ProText::Man3Teil, &ProEingabe::man3Teil},
    {ProText::Man3Voll, &ProEingabe::man3Voll},         {ProText::Man3Umst1, &ProEingabe::man3Umst1},
    {ProText::Man3Umst2, &ProEingabe::man3Umst2},       {ProText::Halter, &ProEingabe::halter},
    {ProText::Revision, &ProEingabe::revision},
};

// The revision picker: German dates from 1 January 2000 to 1 January 2100.
std::optional<QDate> anDatumWaehlen(QWidget* seite, QDate start)
{
    QDialog dialog(seite ? seite->window() : nullptr);
    dialog.setWindowTitle(QStringLiteral("Nächste Revision"));
    auto* spalte = new QVBoxLayout(&dialog);
    auto* kalender = new QCalendarWidget(&dialog);
    kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
    kalender->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    kalender->setSelectedDate(start);
    spalte->addWidget(kalender);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(kalender, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    spalte->addWidget(knoepfe);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return kalender->selectedDate();
}

} // namespace

ProEingabe eingabeAus(const WagonListProPageState& z)
{
    ProEingabe e;
    for (const AnTextFeld& f : kAnTexte)
        e.*f.wert = z.text(f.text);
    e.achsen = z.achsen;
    e.bremssohle = z.selectedBremssohle;
    e.fstb = z.selectedFstb;
    e.datumRevision = z.datumRevision;
    e.extrasOffen = z.extrasOffen;
    e.currentMaxLadung = z.currentMaxLadung;
    e.currentHalter = z.currentHalter;
    e.currentHalterEmail = z.currentHalterEmail;
    e.currentDatumRevision = z.currentDatumRevision;
    e.currentSteuerventile = z.currentSteuerventile;
    e.tempIndividuelleBremsstellung = z.tempIndividuelleBremsstellung;
    e.isBrakeCutOff = z.isBrakeCutOffInput;
    e.hatAutomLastabbremsung = z.hatAutomLastabbremsung;
    e.isThreeStageMode = z.isThreeStageMode;
    return e;
}

void eingabeIn(WagonListProPageState& z, const ProEingabe& eingabe)
{
    // A copy: the state's signals may reach the caller's entry while it is written.
    const ProEingabe e = eingabe;
    z.achsen = e.achsen;
    z.selectedBremssohle = e.bremssohle;
    z.selectedFstb = e.fstb;
    z.datumRevision = e.datumRevision;
    z.extrasOffen = e.extrasOffen;
    z.currentMaxLadung = e.currentMaxLadung;
    z.currentHalter = e.currentHalter;
    z.currentHalterEmail = e.currentHalterEmail;
    z.currentDatumRevision = e.currentDatumRevision;
    z.currentSteuerventile = e.currentSteuerventile;
    z.tempIndividuelleBremsstellung = e.tempIndividuelleBremsstellung;
    z.isBrakeCutOffInput = e.isBrakeCutOff;
    z.hatAutomLastabbremsung = e.hatAutomLastabbremsung;
    z.isThreeStageMode = e.isThreeStageMode;
    for (const AnTextFeld& f : kAnTexte)
        z.setText(f.text, e.*f.wert);
}

ProCockpitAnbindung::ProCockpitAnbindung(WagonListProPageState& zustand, QWidget* seite)
    : QObject(seite)
    , m_zustand(zustand)
    , m_seite(seite)
    , m_eingabe(eingabeAus(zustand))
{
    const auto melden = [this](const VeylSnackBarMessage& m) {
        if (m_seite)
            VeylSnackBarHost::of(m_seite)->show(m);
    };
    StammdatenSeite s;
    s.angezeigt = [this] { return m_zustand.gezeigt(); };
    s.beschaeftigt = [this](bool an) {
        m_zustand.isBusy = an;
        emit m_zustand.neuAufbauen();
    };
    s.meldung = melden;
    s.neuBauen = [this] {
        inZustand();
        m_zustand.bauartSchluessel = m_stammdaten->bauartSchluessel();
        m_zustand.bauartVorlage = m_stammdaten->bauartVorlage();
        aktualisieren();
    };
    s.entwurfSpeichern = [this] {
        inZustand();
        m_zustand.saveLocalDraft();
    };
    const WagonListProPageState* z = &m_zustand;
    m_stammdaten = new ProStammdatenAbgleich(
        &m_eingabe, StammdatenZugang::ueber(m_zustand.daten(), [z] { return z->offlineWagendaten; }), s, this);
    m_stammdaten->setCache(&m_zustand.cache);
    m_stammdaten->setGesperrt(m_zustand.datenabfrageGesperrt);

    ProCockpitUmgebung& u = m_umgebung;
    u.eingabe = [this]() -> ProEingabe& { return m_eingabe; };
    u.wagen = [this] { return m_zustand.wagen(); };
    u.editingIndex = [this] { return m_zustand.editingIndex; };
    u.kopierOffset = [this] { return m_zustand.copySourceOffset; };
    u.gesperrt = [this] { return m_zustand.datenabfrageGesperrt; };
    u.setGesperrt = [this](bool an) {
        m_zustand.datenabfrageGesperrt = an;
        m_stammdaten->setGesperrt(an);
    };
    u.hoertZu = [this] { return m_zustand.isListening; };
    u.bauartVorlageVorhanden = [this] { return m_zustand.bauartVorlageVorhanden(); };
    u.autoVorschau = [this] { return m_zustand.isAutoPreviewMode; };
    u.setAutoVorschau = [this](bool an) { m_zustand.isAutoPreviewMode = an; };
    u.geaendert = [this] { geaendert(); };
    u.entwurfSpeichern = [this] { m_zustand.saveLocalDraft(); };
    u.meldung = melden;
    u.nummerAbschicken = [this](QString nummer) {
        detach(m_stammdaten->nachschlagen(std::move(nummer)), this, QStringLiteral("Wagen nachschlagen"));
    };
    u.speichern = [this] { detach(speichern(), this, QStringLiteral("Wagen speichern")); };
    u.zuruecksetzen = [this] {
        m_zustand.resetInput();
        ausZustand();
        fokus(EingabeFeld::wagennummer);
    };
    u.listePruefen = [this] { m_zustand.updateValidationState(); };
    u.bremsScan = [this] { detach(bremsScan(), this, QStringLiteral("Brems-Scan")); };
    u.datumWaehlen = [this](QDate start) { return anDatumWaehlen(m_seite, start); };
    kopierenAnbinden();

    connect(&m_zustand, &WagonListProPageState::texteGeaendert, this, [this] { ausZustand(); });
    // A rebuild may come from the list alone (a draft, a stored list, the
    // train's brake position): the sections show what follows from the
    // list too (the wagon's position, the copy source), so they follow it
    // even when the entry stayed the same.
    connect(&m_zustand, &WagonListProPageState::neuAufbauen, this, [this] {
        if (m_schreibt)
            return;
        m_eingabe = eingabeAus(m_zustand);
        aktualisieren();
    });
}

ProCockpitAnbindung::~ProCockpitAnbindung()
{
    for (const QPointer<ProCockpitAbschnitt>& abschnitt : std::as_const(m_teile))
        delete abschnitt.data();
}

QWidget* ProCockpitAnbindung::teil(Teil teil, QWidget* parent)
{
    ProCockpitAbschnitt* abschnitt = nullptr;
    switch (teil) {
    case Teil::nummer:
        abschnitt = new ProNummernBox(m_umgebung, parent);
        break;
    case Teil::technik:
        abschnitt = new ProTechnikAbschnitt(m_umgebung, parent);
        break;
    case Teil::sonstiges:
        abschnitt = new ProSonstigesAbschnitt(m_umgebung, parent);
        break;
    case Teil::bremse:
        abschnitt = new ProBremsAbschnitt(m_umgebung, parent);
        break;
    case Teil::extras:
        abschnitt = new ProExtrasAbschnitt(m_umgebung, parent);
        break;
    }
    m_teile.append(abschnitt);
    return abschnitt;
}

void ProCockpitAnbindung::geaendert()
{
    inZustand();
    m_stammdaten->nummerGeaendert(m_eingabe.wagennummer);
    m_zustand.saveLocalDraft();
    aktualisieren();
}

void ProCockpitAnbindung::aktualisieren()
{
    for (const QPointer<ProCockpitAbschnitt>& abschnitt : std::as_const(m_teile))
        if (abschnitt)
            abschnitt->aktualisieren();
}

void ProCockpitAnbindung::inZustand()
{
    m_schreibt = true;
    eingabeIn(m_zustand, m_eingabe);
    m_schreibt = false;
}

void ProCockpitAnbindung::ausZustand()
{
    if (m_schreibt)
        return;
    const ProEingabe neu = eingabeAus(m_zustand);
    if (neu == m_eingabe)
        return;
    m_eingabe = neu;
    aktualisieren();
}

void ProCockpitAnbindung::fokus(EingabeFeld feld)
{
    const QString name = QStringLiteral("eingabe_%1").arg(int(feld));
    for (const QPointer<ProCockpitAbschnitt>& abschnitt : std::as_const(m_teile)) {
        if (!abschnitt)
            continue;
        for (QLineEdit* edit : abschnitt->findChildren<QLineEdit*>(name)) {
            if (edit->isVisibleTo(abschnitt)) {
                edit->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

QCoro::Task<bool> ProCockpitAnbindung::speichern()
{
    QPointer<ProCockpitAnbindung> selbst(this);
    m_eingabe = eingabeAus(m_zustand);
    m_liste = m_zustand.wagen();
    SpeichernSeite s;
    s.angezeigt = [selbst] { return selbst && selbst->m_zustand.gezeigt(); };
    QPointer<QWidget> seite = m_seite;
    ProEingabeDialoge::speichernDialoge(
        s, m_seite, this,
        [selbst](EingabeFeld feld) {
            if (selbst)
                selbst->fokus(feld);
        },
        [seite](const VeylSnackBarMessage& m) {
            if (seite)
                VeylSnackBarHost::of(seite)->show(m);
        },
        [seite] {
            if (seite)
                VeylSnackBarHost::of(seite)->dismiss();
        });
    s.meldung = m_umgebung.meldung;
    s.neuBauen = [this] {
        m_zustand.setWagen(m_liste);
        emit m_zustand.neuAufbauen();
    };
    s.wagenAngehaengt = [this](std::optional<double> luep, QString elf, QString gattung) {
        m_zustand.luecke().wagonAppended(false, luep, elf,
                                         gattung.isEmpty() ? std::nullopt : std::optional<QString>(gattung));
    };
    s.zurueckschreiben = [this](VeylMap satz) {
        detach(m_stammdaten->zurueckschreiben(std::move(satz)), nullptr, QStringLiteral("Stammdaten zurückschreiben"));
    };
    s.eingabeZuruecksetzen = [this] {
        m_zustand.resetInput();
        ausZustand();
    };
    s.entwurfSpeichern = [this] { m_zustand.saveLocalDraft(); };
    s.listePruefen = [this] { m_zustand.updateValidationState(); };
    QCoro::Task<bool> lauf =
        speichereWagen({&m_eingabe, &m_liste, &m_zustand.editingIndex, &m_zustand.doppeltBestaetigt}, std::move(s));
    co_return co_await std::move(lauf);
}

QCoro::Task<void> ProCockpitAnbindung::bremsScan()
{
    QPointer<ProCockpitAnbindung> selbst(this);
    if (!m_ki)
        m_ki = std::make_shared<ScanKiAnbindung>(ScanKiAnbindung::neu());
    const std::shared_ptr<ScanKiAnbindung> ki = m_ki;
    const auto zeigen = [selbst](const VeylSnackBarMessage& m) {
        if (!selbst || !selbst->m_seite || !selbst->m_zustand.gezeigt())
            return;
        VeylSnackBarHost* host = VeylSnackBarHost::of(selbst->m_seite);
        host->dismiss();
        host->show(m);
    };
    // Arguments as named values: no temporary lives across the wait.
    ScanFlowRunner::KiLeser leser = ki->fotoFrage ? ki->fotoFrage(ScanType::brakeSwitch) : ScanFlowRunner::KiLeser{};
    std::function<void(const VeylMap&, bool)> uebernehmen = [selbst, zeigen](const VeylMap& werte, bool viaAi) {
        if (!selbst)
            return;
        ProEingabeRegeln::bremsScanUebernehmen(selbst->m_eingabe, werte);
        selbst->inZustand();
        selbst->m_zustand.saveLocalDraft();
        selbst->m_zustand.updateValidationState();
        selbst->aktualisieren();
        zeigen(ProEingabeDialoge::bremsScanMeldung(viaAi));
    };
    std::function<void()> fehler = [selbst, zeigen] {
        zeigen(ProEingabeDialoge::bremsScanFehler([selbst] {
            if (selbst)
                detach(selbst->bremsScan(), selbst, QStringLiteral("Brems-Scan"));
        }));
    };
    std::function<void(bool)> beschaeftigt = [selbst](bool an) {
        if (!selbst)
            return;
        selbst->m_zustand.isBusy = an;
        emit selbst->m_zustand.neuAufbauen();
    };
    QCoro::Task<void> lauf = ProEingabeDialoge::bremsScan(ki->auskunft, std::move(leser), m_seite, std::move(uebernehmen),
                                                         std::move(fehler), std::move(beschaeftigt));
    co_await std::move(lauf);
}

void ProCockpitAnbindung::zumBearbeiten(int position)
{
    const QList<VeylMap> wagen = m_zustand.wagen();
    if (position < 0 || position >= wagen.size())
        return;
    m_zustand.editingIndex = position;
    const auto it = m_zustand.cache.constFind(wagen[position].value(u"Wagennummer_RAW_11_DIGIT").toText());
    ProEingabeRegeln::zumBearbeiten(m_eingabe, wagen[position],
                                    it == m_zustand.cache.cend() ? nullptr : &it.value());
    inZustand();
    aktualisieren();
    emit m_zustand.neuAufbauen();
    if (m_umgebung.meldung)
        m_umgebung.meldung(ProEingabeDialoge::bearbeitetMeldung(position));
}

// --- Copying from earlier wagons --------------------------------------------------------

void ProCockpitAnbindung::kopierenAnbinden()
{
    ProCockpitUmgebung& u = m_umgebung;
    const auto vorschlag = [this](const QString& key) {
        return ProKopieren::letzterWert(key, m_eingabe, m_zustand.isAutoPreviewMode, m_zustand.wagen(),
                                        m_zustand.cache, m_zustand.offlineWagendaten, m_zustand.bauartVorlage);
    };
    u.vorschlag = [vorschlag](const QString& key) { return vorschlag(key).value_or(QString()); };
    u.kopierQuelleWechseln = [this] {
        if (m_zustand.wagonList.isEmpty())
            return;
        m_zustand.copySourceOffset =
            ProKopieren::quelleWechseln(m_zustand.copySourceOffset, int(m_zustand.wagonList.size()));
        emit m_zustand.neuAufbauen();
    };
    u.ziffernKopieren = [this](int anzahl) {
        if (!ProKopieren::ziffernUebernehmen(m_eingabe, m_zustand.wagen(), m_zustand.effectiveCopySourceIndex(),
                                             anzahl))
            return;
        geaendert();
        fokus(EingabeFeld::wagennummer);
    };
    u.vorlageKopieren = [this] {
        const ProEingabe vorher = m_eingabe;
        const std::optional<KopierMeldung> meldung =
            ProKopieren::vorlageUebernehmen(m_eingabe, m_zustand.wagen(), m_zustand.effectiveCopySourceIndex());
        if (!(m_eingabe == vorher))
            geaendert();
        if (meldung)
            kopierMeldung(*meldung);
    };
    u.wertKopieren = [this, vorschlag](QString key) {
        const std::optional<KopierMeldung> meldung = ProKopieren::wertUebernehmen(m_eingabe, key, vorschlag(key));
        if (meldung)
            kopierMeldung(*meldung);
        else
            geaendert();
    };
    u.extrasKopieren = [this] {
        const bool leer = m_zustand.wagonList.isEmpty();
        const KopierMeldung meldung = ProKopieren::extrasUebernehmen(m_eingabe, m_zustand.wagen());
        if (!leer)
            geaendert();
        kopierMeldung(meldung);
    };
}

void ProCockpitAnbindung::kopierMeldung(const KopierMeldung& meldung)
{
    emit m_zustand.meldung(meldung.text, meldung.art, meldung.ms);
}

QCoro::Task<void> ProCockpitAnbindung::kopierDialog(int index)
{
    QPointer<ProCockpitAnbindung> selbst(this);
    if (index < 0 || index >= m_zustand.wagonList.size() || !m_zustand.wagonList[index])
        co_return;
    // The record as it was when the dialog opened is the one copied.
    VeylMap quelle = *m_zustand.wagonList[index];
    QString name = ProKopieren::dialogName(quelle);
    QPointer<QWidget> kontext = m_seite;
    QCoro::Task<std::optional<WagonCopyResult>> dialog = WagonCopyDialog::show(kontext, name, quelle);
    const std::optional<WagonCopyResult> ergebnis = co_await std::move(dialog);
    if (!selbst || !ergebnis)
        co_return;
    // The values are for a new wagon, also when one was loaded for editing.
    m_zustand.editingIndex.reset();
    m_eingabe = eingabeAus(m_zustand);
    ProKopieren::dialogUebernehmen(m_eingabe, quelle, *ergebnis);
    geaendert();
    emit m_zustand.neuAufbauen();
    if (!m_zustand.gezeigt())
        co_return;
    fokus(EingabeFeld::wagennummer);
    // After the frame that lays the new text out, the cursor goes to its end.
    QTimer::singleShot(0, this, [this] {
        if (!m_zustand.gezeigt())
            return;
        for (const QPointer<ProCockpitAbschnitt>& abschnitt : std::as_const(m_teile))
            if (abschnitt)
                for (QLineEdit* edit : abschnitt->findChildren<QLineEdit*>(
                         QStringLiteral("eingabe_%1").arg(int(EingabeFeld::wagennummer))))
                    edit->end(false);
    });
    kopierMeldung(KopierMeldung{QString::fromUtf8("Daten für neuen Wagen übernommen."), ProMeldungArt::info, 800});
}

QCoro::Task<void> ProCockpitAnbindung::nummerNachschlagen(QPointer<ProCockpitAnbindung> anbindung, QString nummer)
{
    if (!anbindung)
        co_return;
    anbindung->m_eingabe = eingabeAus(anbindung->m_zustand);
    anbindung->m_eingabe.wagennummer = nummer;
    anbindung->inZustand();
    anbindung->aktualisieren();
    QCoro::Task<void> suche = anbindung->m_stammdaten->nachschlagen(nummer);
    co_await std::move(suche);
    if (!anbindung || !anbindung->m_zustand.gezeigt())
        co_return;
    anbindung->fokus(EingabeFeld::wagennummer);
}

} // namespace veyl::legacy::wagon_list_pro
