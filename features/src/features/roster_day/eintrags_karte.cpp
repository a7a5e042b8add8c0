#include "features/roster_day/eintrags_karte.h"

#include "features/roster_day/dienstplan_auswahldialoge.h"
#include "features/roster_day/eigene_optionen.h"
#include "features/roster_day/status_farben.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "legacy/roster/dienstplan_auswahllisten.h"
#include "legacy/roster/dienstplan_tag_aktionen.h"
#include "legacy/roster/dienstplan_view_model.h"

#include "day_document/day_data.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_input_frame.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace veyl::roster_day {

using day_document::DayData;
using day_document::ShiftSpecificData;
using day_document::WaitingEntry;
using legacy::roster::DienstplanAuswahllisten;
using legacy::roster::DienstplanViewModel;
using veyl::roster::DienstplanTagAktionen;

EintragsArt EintragsArt::ausserhalb()
{
    return {EintragsListe::ausserhalb,
            QStringLiteral("engineering"),
            farben::indigo,
            QStringLiteral("Tätigkeiten außerhalb der Zugfahrt"),
            QStringLiteral("Tätigkeit hinzufügen"),
            QStringLiteral("Tätigkeiten verwalten"),
            QStringLiteral("taetigkeit_ausserhalb"),
            QStringLiteral("Eigene Tätigkeiten"),
            QStringLiteral("Beginn"),
            QStringLiteral("Ende"),
            QStringLiteral("Tätigkeit"),
            QStringLiteral("Eigene Tätigkeit")};
}

EintragsArt EintragsArt::standzeit()
{
    return {EintragsListe::standzeit,
            QStringLiteral("hourglass_empty"),
            farben::petrol,
            QStringLiteral("Standzeiten (während der Zugfahrt)"),
            QStringLiteral("Wartezeit hinzufügen"),
            QStringLiteral("Gründe verwalten"),
            QStringLiteral("standzeit_grund"),
            QStringLiteral("Eigene Standzeit-Gründe"),
            QStringLiteral("Beginn Standzeit"),
            QStringLiteral("Ende Standzeit"),
            QStringLiteral("Grund"),
            QStringLiteral("Eigener Grund")};
}

QString eintraegeUntertitel(const std::vector<WaitingEntry>& entries)
{
    if (entries.empty())
        return QStringLiteral("Keine erfasst");
    Duration total{0};
    for (const WaitingEntry& entry : entries)
        if (entry.startTime && entry.endTime)
            total += entry.duration();
    return QString::number(entries.size()) + QStringLiteral(" Eintrag(e) · gesamt ") + stundenMinutenText(total);
}

std::optional<QString> auswahlWert(const QString& reason, const QStringList& liste)
{
    if (reason.isEmpty())
        return std::nullopt;
    if (liste.contains(reason))
        return reason;
    return DienstplanAuswahllisten::offenesFeld();
}

bool eigenerWertSichtbar(const QString& reason, const QStringList& liste)
{
    return reason == DienstplanAuswahllisten::offenesFeld() || (!reason.isEmpty() && !liste.contains(reason));
}

QString eigenerWertText(const QString& reason)
{
    return reason == DienstplanAuswahllisten::offenesFeld() ? QString() : reason;
}

QString eigenerWertGespeichert(const QString& text)
{
    return text.trimmed().isEmpty() ? DienstplanAuswahllisten::offenesFeld() : text;
}

QString inDieAuswahlMeldung(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\" steht jetzt in der Auswahl.");
}

// ---- one entry ----

EintragsGruppe::EintragsGruppe(const EintragsArt& art, Aktionen aktionen, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("eintragsGruppe"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(8);
    auto* ortZeile = new QHBoxLayout;
    m_ort = new WahlBox({QStringLiteral("location_on"), QStringLiteral("Ort / Bahnhof"), QStringLiteral("Ort wählen...")},
                        aktionen.ortWaehlen);
    m_ort->setObjectName(QStringLiteral("eintragOrt"));
    ortZeile->addWidget(m_ort, 1);
    m_entfernen = new VeylIconButton(QStringLiteral("delete"), QStringLiteral("Entfernen"));
    m_entfernen->setObjectName(QStringLiteral("eintragEntfernen"));
    m_entfernen->setGlyphSize(20);
    m_entfernen->setMinimumTapSize(36);
    m_entfernen->setColorPicker([](const VeylColors& colors) { return colors.danger.base; });
    connect(m_entfernen, &QAbstractButton::clicked, this, [f = aktionen.entfernen] { f(); });
    ortZeile->addWidget(m_entfernen);
    column->addLayout(ortZeile);
    auto* zeiten = new QHBoxLayout;
    zeiten->setSpacing(8);
    m_beginn = new WahlBox({QStringLiteral("schedule"), art.beginn, QStringLiteral("--:--")}, aktionen.beginnWaehlen);
    m_beginn->setObjectName(QStringLiteral("eintragBeginn"));
    m_ende = new WahlBox({QStringLiteral("schedule"), art.ende, QStringLiteral("--:--")}, aktionen.endeWaehlen);
    m_ende->setObjectName(QStringLiteral("eintragEnde"));
    zeiten->addWidget(m_beginn, 1);
    zeiten->addWidget(m_ende, 1);
    column->addLayout(zeiten);
    QLabel* caption = VeylStyle::label(art.auswahl, "bodySmall");
    VeylStyle::setTone(caption, "muted");
    column->addWidget(caption);
    m_auswahl = new QComboBox;
    m_auswahl->setObjectName(QStringLiteral("eintragAuswahl"));
    m_auswahl->setAccessibleName(art.auswahl);
    m_auswahl->setPlaceholderText(art.auswahl);
    // Long reasons must not hold the card wide on a narrow window.
    m_auswahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_auswahl->setMinimumContentsLength(12);
    connect(m_auswahl, &QComboBox::activated, this, [this, f = aktionen.gewaehlt](int index) {
        if (index >= 0 && index < m_items.size())
            f(m_items[index]);
    });
    column->addWidget(m_auswahl);
    m_eigenerRahmen = new QWidget;
    auto* eigenerSpalte = new QVBoxLayout(m_eigenerRahmen);
    eigenerSpalte->setContentsMargins(0, 0, 0, 0);
    m_eigener = new QLineEdit;
    m_eigener->setObjectName(QStringLiteral("eintragEigenerWert"));
    m_eigenerFrame = new VeylInputFrame(art.eigenerWert, m_eigener);
    m_eigenerFrame->setLabelMode(VeylInputFrame::LabelMode::alwaysAbove);
    m_eigenerFrame->setHelpText(QStringLiteral("Wird für alle Kollegen in die Auswahl übernommen"));
    auto* merken = new VeylIconButton(QStringLiteral("playlist_add"), QStringLiteral("In die Auswahlliste übernehmen"));
    merken->setObjectName(QStringLiteral("eintragMerken"));
    merken->setGlyphSize(20);
    merken->setMinimumTapSize(32);
    // Pressing the button must not take the focus first (leaving the field
    // remembers too).
    merken->setFocusPolicy(Qt::NoFocus);
    m_merken = merken;
    connect(merken, &QAbstractButton::clicked, this, [f = aktionen.merken] { f(); });
    connect(m_eigener, &QLineEdit::textEdited, this, [f = aktionen.eigenerWert](const QString& text) { f(text); });
    // Submitting the field and leaving it both end the editing.
    connect(m_eigener, &QLineEdit::editingFinished, this, [f = aktionen.merken] { f(); });
    m_eigenerFrame->addTrailing(merken);
    eigenerSpalte->addWidget(m_eigenerFrame);
    column->addWidget(m_eigenerRahmen);
    column->addWidget(VeylStyle::divider());
}

// ---- the card ----

EintragsKarte::EintragsKarte(DienstplanViewModel& vm, DienstplanTagAktionen& aktionen, int shift, EintragsArt art,
                             DaySelectionTarget* auswahl, DateTimePicker picker, QWidget* parent)
    : QWidget(parent), m_vm(vm), m_aktionen(aktionen), m_shift(shift), m_art(std::move(art)), m_auswahl(auswahl),
      m_picker(picker ? std::move(picker) : defaultDateTimePicker())
{
    setObjectName(m_art.liste == EintragsListe::ausserhalb ? QStringLiteral("ausserhalbKarte")
                                                           : QStringLiteral("standzeitKarte"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_karte = new KlappKarte(m_art.symbol, this);
    m_karte->setTitel(m_art.titel);
    m_karte->setSymbolFarbe(m_art.farbe);
    QColor rahmen = m_art.farbe;
    rahmen.setAlpha(110);
    m_karte->setRahmen(rahmen, 1);
    outer->addWidget(m_karte);
    m_gruppenSpalte = new QVBoxLayout;
    m_gruppenSpalte->setSpacing(0);
    m_karte->inhalt()->addLayout(m_gruppenSpalte);
    auto* knoepfe = new QHBoxLayout;
    m_hinzufuegen = VeylStyle::outlinedButton(m_art.hinzufuegen);
    m_hinzufuegen->setObjectName(QStringLiteral("eintragHinzufuegen"));
    veylOnThemeChange(m_hinzufuegen, [this] {
        m_hinzufuegen->setIcon(VeylIcons::icon(QStringLiteral("add"), VeylContext::colors(this).primary, 18));
    });
    connect(m_hinzufuegen, &QPushButton::clicked, this, [this] {
        if (m_art.liste == EintragsListe::ausserhalb)
            m_aktionen.addOutsideActivity(std::size_t(m_shift));
        else
            m_aktionen.addWaitingEntry(std::size_t(m_shift));
    });
    knoepfe->addWidget(m_hinzufuegen);
    knoepfe->addStretch(1);
    m_verwalten = VeylStyle::textButton(m_art.verwalten);
    m_verwalten->setObjectName(QStringLiteral("eintragVerwalten"));
    QFont small = m_verwalten->font();
    small.setPixelSize(12);
    m_verwalten->setFont(small);
    veylOnThemeChange(m_verwalten, [this] {
        m_verwalten->setIcon(VeylIcons::icon(QStringLiteral("tune"), VeylContext::colors(this).primary, 16));
    });
    connect(m_verwalten, &QPushButton::clicked, this, [this] {
        detach(showCustomOptionsManager(this, m_art.kategorie, m_art.dialogTitel, m_vm), this,
               QStringLiteral("Eigene Einträge verwalten"));
    });
    knoepfe->addWidget(m_verwalten);
    m_karte->inhalt()->addLayout(knoepfe);
    connect(&m_vm, &DienstplanViewModel::changed, this, &EintragsKarte::aktualisieren);
    aktualisieren();
}

QStringList EintragsKarte::liste() const
{
    const DienstplanAuswahllisten& listen = m_vm.auswahllisten();
    return m_art.liste == EintragsListe::ausserhalb ? listen.taetigkeitenAusserhalb() : listen.standzeitGruende();
}

const std::vector<WaitingEntry>* EintragsKarte::eintraege() const
{
    const DayData* day = m_vm.currentData();
    if (!day || m_shift < 0 || std::size_t(m_shift) >= day->shifts.size())
        return nullptr;
    const ShiftSpecificData& shift = day->shifts[std::size_t(m_shift)];
    return m_art.liste == EintragsListe::ausserhalb ? &shift.outsideActivities : &shift.waitingTimes;
}

void EintragsKarte::aktualisieren()
{
    static const std::vector<WaitingEntry> keine;
    const std::vector<WaitingEntry>* list = eintraege();
    const std::vector<WaitingEntry>& entries = list ? *list : keine;
    m_karte->setUntertitel(eintraegeUntertitel(entries));
    while (m_gruppen.size() > int(entries.size())) {
        EintragsGruppe* weg = m_gruppen.takeLast();
        weg->hide();
        weg->deleteLater();
    }
    while (m_gruppen.size() < int(entries.size()))
        m_gruppen.append(neueGruppe(int(m_gruppen.size())));
    const QStringList auswahl = liste();
    for (int i = 0; i < m_gruppen.size(); ++i)
        gruppeFuellen(m_gruppen[i], entries[std::size_t(i)], auswahl);
    m_hinzufuegen->setEnabled(list != nullptr);
}

EintragsGruppe* EintragsKarte::neueGruppe(int position)
{
    const auto starte = [this](QCoro::Task<void> task, const char* where) {
        detach(std::move(task), this, QString::fromUtf8(where));
    };
    EintragsGruppe::Aktionen aktionen;
    aktionen.ortWaehlen = [this, starte, position] { starte(ortWaehlen(position), "Ort wählen"); };
    aktionen.entfernen = [this, position] {
        if (m_art.liste == EintragsListe::ausserhalb)
            m_aktionen.removeOutsideActivity(std::size_t(m_shift), std::size_t(position));
        else
            m_aktionen.removeWaitingEntry(std::size_t(m_shift), std::size_t(position));
    };
    aktionen.beginnWaehlen = [this, starte, position] { starte(zeitWaehlen(position, true), "Beginn wählen"); };
    aktionen.endeWaehlen = [this, starte, position] { starte(zeitWaehlen(position, false), "Ende wählen"); };
    aktionen.gewaehlt = [this, position](const QString& text) { aendern(position, {}, {}, {}, text); };
    aktionen.eigenerWert = [this, position](const QString& text) {
        aendern(position, {}, {}, {}, eigenerWertGespeichert(text));
    };
    aktionen.merken = [this, position] {
        detach(merken(position), this, QStringLiteral("Eigenen Wert übernehmen"));
    };
    auto* gruppe = new EintragsGruppe(m_art, std::move(aktionen));
    m_gruppenSpalte->addWidget(gruppe);
    return gruppe;
}

void EintragsKarte::gruppeFuellen(EintragsGruppe* gruppe, const WaitingEntry& entry, const QStringList& liste)
{
    gruppe->m_ort->setWert(entry.location);
    gruppe->m_beginn->setWert(entry.startTime ? formatDatumZeit(entry.startTime) : QString());
    gruppe->m_ende->setWert(entry.endTime ? formatDatumZeit(entry.endTime) : QString());
    if (gruppe->m_items != liste) {
        gruppe->m_items = liste;
        const QSignalBlocker block(gruppe->m_auswahl);
        gruppe->m_auswahl->clear();
        gruppe->m_auswahl->addItems(liste);
    }
    const std::optional<QString> wert = auswahlWert(entry.reason, liste);
    {
        const QSignalBlocker block(gruppe->m_auswahl);
        gruppe->m_auswahl->setCurrentIndex(wert ? int(liste.indexOf(*wert)) : -1);
    }
    const bool eigener = eigenerWertSichtbar(entry.reason, liste);
    gruppe->m_eigenerRahmen->setVisible(eigener);
    // Typing is never overwritten: the stored value comes in while the
    // field is not being edited.
    const QString text = eigenerWertText(entry.reason);
    if (!gruppe->m_eigener->hasFocus() && gruppe->m_eigener->text() != text) {
        gruppe->m_eigener->setText(text);
        gruppe->m_eigener->setCursorPosition(int(text.size()));
    }
    gruppe->m_eigenerFrame->setEmpty(gruppe->m_eigener->text().isEmpty());
}

void EintragsKarte::aendern(int position, std::optional<DateTime> start, std::optional<DateTime> end,
                            std::optional<QString> location, std::optional<QString> reason)
{
    DienstplanTagAktionen::EntryChanges changes;
    changes.start = std::move(start);
    changes.end = std::move(end);
    changes.location = std::move(location);
    changes.reason = std::move(reason);
    if (m_art.liste == EintragsListe::ausserhalb)
        m_aktionen.updateOutsideActivity(std::size_t(m_shift), std::size_t(position), changes);
    else
        m_aktionen.updateWaitingEntry(std::size_t(m_shift), std::size_t(position), changes);
}

QCoro::Task<void> EintragsKarte::ortWaehlen(int position)
{
    QPointer<EintragsKarte> self(this);
    if (!m_auswahl)
        co_return;
    QCoro::Task<void> searching = showStationSearch(this, m_auswahl, [self, position](const QString& name) {
        if (self)
            self->aendern(position, {}, {}, name, {});
    });
    co_await std::move(searching);
}

QCoro::Task<void> EintragsKarte::zeitWaehlen(int position, bool beginn)
{
    QPointer<EintragsKarte> self(this);
    const std::vector<WaitingEntry>* list = eintraege();
    if (!list || position < 0 || std::size_t(position) >= list->size())
        co_return;
    const WaitingEntry entry = (*list)[std::size_t(position)];
    const DateTime seite = m_vm.getDateForPage(m_vm.currentPageIndex);
    const DateTime initial =
        beginn ? entry.startTime.value_or(seite) : entry.endTime.value_or(entry.startTime.value_or(seite));
    QCoro::Task<std::optional<DateTime>> picking = m_picker(this, initial);
    const std::optional<DateTime> chosen = co_await std::move(picking);
    if (!chosen || !self)
        co_return;
    if (beginn)
        self->aendern(position, chosen, {}, {}, {});
    else
        self->aendern(position, {}, chosen, {}, {});
}

QCoro::Task<bool> EintragsKarte::merken(int position)
{
    QPointer<EintragsKarte> self(this);
    if (position < 0 || position >= m_gruppen.size())
        co_return false;
    const QString text = m_gruppen[position]->m_eigener->text().trimmed();
    // Only a shown own-value field offers its text.
    if (text.isEmpty() || m_gruppen[position]->m_eigenerRahmen->isHidden())
        co_return false;
    const QString schluessel = text.toLower();
    if (m_unterwegs.contains(schluessel))
        co_return false;
    m_unterwegs.insert(schluessel);
    QPointer<DienstplanViewModel> vm(&m_vm);
    QCoro::Task<bool> saving = m_vm.auswahllisten().saveCustomOption(m_art.kategorie, text);
    const bool ja = co_await std::move(saving);
    if (!self)
        co_return ja;
    self->m_unterwegs.remove(schluessel);
    if (ja && self->isVisible()) {
        VeylSnackBarHost* host = VeylSnackBarHost::of(self);
        VeylSnackBarMessage message;
        message.text = inDieAuswahlMeldung(text);
        message.duration = std::chrono::milliseconds(2000);
        host->show(std::move(message));
    }
    co_return ja;
}

} // namespace veyl::roster_day
