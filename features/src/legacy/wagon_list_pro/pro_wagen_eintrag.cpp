#include "legacy/wagon_list_pro/pro_wagen_eintrag.h"

#include "legacy/wagon_list_pro/pro_eingabe_dialoge.h"
#include "legacy/wagon_list_pro/pro_wagen_speichern.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_wagon_number_field.h"

#include <QLineEdit>

namespace veyl::legacy::wagon_list_pro {

ProWagenEintrag::ProWagenEintrag(ProEintragSeite seite, StammdatenZugang zugang, QWidget* seitenWidget)
    : QObject(seitenWidget)
    , m_seite(std::move(seite))
    , m_seitenWidget(seitenWidget)
{
    StammdatenSeite stammSeite;
    stammSeite.angezeigt = [this] { return m_seite.angezeigt && m_seite.angezeigt(); };
    stammSeite.beschaeftigt = [this](bool an) {
        if (m_seite.beschaeftigt)
            m_seite.beschaeftigt(an);
    };
    stammSeite.meldung = [this](const VeylSnackBarMessage& m) {
        if (m_seite.meldung)
            m_seite.meldung(m);
    };
    stammSeite.neuBauen = [this] { aktualisieren(); };
    stammSeite.entwurfSpeichern = [this] {
        if (m_seite.entwurfSpeichern)
            m_seite.entwurfSpeichern();
    };
    m_stammdaten = new ProStammdatenAbgleich(&m_eingabe, std::move(zugang), stammSeite, this);

    ProCockpitUmgebung u;
    u.eingabe = [this]() -> ProEingabe& { return m_eingabe; };
    u.wagen = [this] { return m_seite.wagen ? *m_seite.wagen : QList<VeylMap>{}; };
    u.editingIndex = [this] { return m_editingIndex; };
    u.kopierOffset = [this] { return m_kopierOffset; };
    u.gesperrt = [this] { return m_stammdaten->gesperrt(); };
    u.setGesperrt = [this](bool an) { m_stammdaten->setGesperrt(an); };
    u.bauartVorlageVorhanden = [this] {
        return ProNummer::bauartVorlageVorhanden(m_seite.wagen ? *m_seite.wagen : QList<VeylMap>{},
                                                 m_eingabe.wagennummer, m_editingIndex,
                                                 m_stammdaten->bauartSchluessel());
    };
    u.autoVorschau = [this] { return m_autoVorschau; };
    u.setAutoVorschau = [this](bool an) { setAutoVorschau(an); };
    u.geaendert = [this] {
        m_stammdaten->nummerGeaendert(m_eingabe.wagennummer);
        aktualisieren();
    };
    u.entwurfSpeichern = m_seite.entwurfSpeichern;
    u.meldung = m_seite.meldung;
    u.nummerAbschicken = [this](QString nummer) {
        detach(m_stammdaten->nachschlagen(std::move(nummer)), this, QStringLiteral("Wagen nachschlagen"));
    };
    u.speichern = [this] { detach(speichern(), this, QStringLiteral("Wagen speichern")); };
    u.zuruecksetzen = [this] { zuruecksetzen(); };
    u.listePruefen = m_seite.listePruefen;
    m_cockpit = new ProCockpit(std::move(u), seitenWidget);
}

void ProWagenEintrag::setKopierOffset(int offset)
{
    m_kopierOffset = offset;
    aktualisieren();
}

void ProWagenEintrag::setAutoVorschau(bool an)
{
    m_autoVorschau = an;
    if (m_seite.entwurfSpeichern)
        m_seite.entwurfSpeichern();
}

void ProWagenEintrag::aktualisieren()
{
    if (m_cockpit)
        m_cockpit->aktualisieren();
}

void ProWagenEintrag::fokus(EingabeFeld feld)
{
    if (QWidget* ziel = m_cockpit->feldFuer(feld))
        ziel->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<bool> ProWagenEintrag::speichern()
{
    QPointer<ProWagenEintrag> selbst(this);
    SpeichernSeite s;
    s.angezeigt = [selbst] { return selbst && selbst->m_seite.angezeigt && selbst->m_seite.angezeigt(); };
    ProEingabeDialoge::speichernDialoge(
        s, m_seitenWidget, this,
        [selbst](EingabeFeld feld) {
            if (selbst)
                selbst->fokus(feld);
        },
        [selbst](const VeylSnackBarMessage& m) {
            if (selbst && selbst->m_seite.meldung)
                selbst->m_seite.meldung(m);
        },
        [selbst] {
            if (selbst && selbst->m_seite.meldungenWeg)
                selbst->m_seite.meldungenWeg();
        });
    s.meldung = [this](const VeylSnackBarMessage& m) {
        if (m_seite.meldung)
            m_seite.meldung(m);
    };
    s.neuBauen = [this] { aktualisieren(); };
    s.wagenAngehaengt = [this](std::optional<double> luep, QString elf, QString gattung) {
        if (m_seite.wagenAngehaengt)
            m_seite.wagenAngehaengt(luep, std::move(elf), std::move(gattung));
    };
    s.zurueckschreiben = [this](VeylMap satz) {
        detach(m_stammdaten->zurueckschreiben(std::move(satz)), nullptr, QStringLiteral("Stammdaten zurückschreiben"));
    };
    s.eingabeZuruecksetzen = [this] { zuruecksetzen(); };
    s.entwurfSpeichern = [this] {
        if (m_seite.entwurfSpeichern)
            m_seite.entwurfSpeichern();
    };
    s.listePruefen = [this] {
        if (m_seite.listePruefen)
            m_seite.listePruefen();
    };
    QCoro::Task<bool> lauf =
        speichereWagen({&m_eingabe, m_seite.wagen, &m_editingIndex, &m_doppeltBestaetigt}, std::move(s));
    co_return co_await std::move(lauf);
}

void ProWagenEintrag::zuruecksetzen()
{
    m_kopierOffset = 0;
    m_editingIndex.reset();
    ProEingabeRegeln::zuruecksetzen(m_eingabe, m_seite.globalLadung ? m_seite.globalLadung() : QString(),
                                    m_seite.globalRid ? m_seite.globalRid() : QString());
    m_stammdaten->nummerGeaendert(m_eingabe.wagennummer);
    aktualisieren();
    fokus(EingabeFeld::wagennummer);
}

void ProWagenEintrag::zumBearbeiten(int position)
{
    if (!m_seite.wagen || position < 0 || position >= m_seite.wagen->size())
        return;
    m_editingIndex = position;
    const VeylMap& wagen = m_seite.wagen->at(position);
    const QString roh = wagen.value(u"Wagennummer_RAW_11_DIGIT").toText();
    const auto it = m_stammdaten->cache().constFind(roh);
    ProEingabeRegeln::zumBearbeiten(m_eingabe, wagen,
                                    it == m_stammdaten->cache().cend() ? nullptr : &it.value());
    aktualisieren();
    if (m_seite.meldung)
        m_seite.meldung(ProEingabeDialoge::bearbeitetMeldung(position));
}

} // namespace veyl::legacy::wagon_list_pro
