#include "tagesformular.h"

#include "betriebsstellen_datei.h"
#include "monats_editor_stand.h"
#include "tagesformular_bausteine.h"
#include "tagesformular_hotel.h"
#include "tagesformular_schichten.h"
#include "tagesformular_steuerung.h"
#include "tageskoepfe.h"

#include "features/shift_documents/shift_documents_upload_section.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/roster/kundenbestaetigung.h"
#include "legacy/roster/schichtpapiere_im_dienstplan.h"
#include "legacy/weekly_plan/dienstplan_meldungen_leiste.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_field_hint.h"
#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "errors/failure_text.h"
#include "identity/identity.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>

namespace veyl::legacy::month_editor {

using day_document::DayData;
using day_document::EditableText;
using day_document::PauseEntry;
using day_document::ShiftSpecificData;
using day_document::TravelData;
using hotel::HotelData;

namespace {

const QColor kTfOrange(0xEF6C00);
const QColor kTfGruen(0x2E7D32);
const QColor kTfRot(0xD32F2F);

QString tfZeitSchluessel(const std::optional<DateTime>& zeit)
{
    return zeit ? QString::number(zeit->microsecondsSinceEpoch()) : QStringLiteral("-");
}

QWidget* tfSpalte(QWidget* parent, int abstand = 8)
{
    auto* w = new QWidget(parent);
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(abstand);
    return w;
}

QVBoxLayout* tfSpaltenLayout(QWidget* w)
{
    return static_cast<QVBoxLayout*>(w->layout());
}

VeylIconButton* tfSymbolKnopf(const QString& symbol, const QString& tooltip, const QColor& farbe, QWidget* parent)
{
    auto* knopf = new VeylIconButton(symbol, tooltip, parent);
    knopf->setObjectName(tooltip);
    knopf->setAccessibleName(tooltip);
    if (farbe.isValid())
        knopf->setColorPicker([farbe](const VeylColors&) { return farbe; });
    return knopf;
}

QLabel* tfText(const QString& text, const char* stil, QWidget* parent)
{
    QLabel* label = VeylStyle::label(text, stil, parent);
    label->setWordWrap(true);
    return label;
}

// A date field of the hotel: icon, label, the date or a faded "—", a clear
// button while there is a date, a calendar icon; a tap opens the picker.
class TfDatumFeld : public QAbstractButton {
public:
    TfDatumFeld(const QString& symbol, const QString& label, const QString& anzeige, std::function<void()> waehlen,
                std::function<void()> entfernen, QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setObjectName(label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const VeylColorScheme farben = VeylContext::colors(this);
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(12, 6, 6, 6);
        auto* icon = new QLabel(this);
        icon->setPixmap(VeylIcons::pixmap(symbol, farben.primary, 22));
        zeile->addWidget(icon);
        auto* spalte = new QVBoxLayout();
        spalte->setSpacing(0);
        QLabel* titel = VeylStyle::label(label, "labelSmall", this);
        spalte->addWidget(titel);
        m_wert = VeylStyle::label(anzeige.isEmpty() ? QStringLiteral("—") : anzeige, "bodyLarge", this);
        m_wert->setObjectName(QStringLiteral("datumWert"));
        if (anzeige.isEmpty())
            VeylStyle::setTone(m_wert, "muted");
        spalte->addWidget(m_wert);
        zeile->addLayout(spalte, 1);
        for (QLabel* l : {icon, titel, m_wert})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!anzeige.isEmpty() && entfernen) {
            m_entfernen = tfSymbolKnopf(QStringLiteral("clear"), QStringLiteral("Datum entfernen"), QColor(), this);
            connect(m_entfernen, &QAbstractButton::clicked, this, [entfernen] { entfernen(); });
            zeile->addWidget(m_entfernen);
        }
        auto* kalender = new QLabel(this);
        kalender->setPixmap(VeylIcons::pixmap(QStringLiteral("calendar_today"), farben.onSurfaceVariant, 20));
        kalender->setAttribute(Qt::WA_TransparentForMouseEvents);
        zeile->addWidget(kalender);
        connect(this, &QAbstractButton::clicked, this, [waehlen = std::move(waehlen)] { waehlen(); });
    }
    QString wert() const { return m_wert->text(); }
    QAbstractButton* entfernen() const { return m_entfernen; }
    QSize sizeHint() const override { return QSize(200, 60); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme farben = VeylContext::colors(this);
        p.setPen(QPen(farben.outline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    QLabel* m_wert;
    QAbstractButton* m_entfernen = nullptr;
};

// A place of duty: the label, the place in small text cut with an ellipsis
// or "-", and a clear button or a search icon.
class TfOrtFeld : public QAbstractButton {
public:
    TfOrtFeld(const QString& label, const std::optional<QString>& ort, std::function<void()> suchen,
              std::function<void()> entfernen, QWidget* parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        setObjectName(label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const bool hatOrt = ort && !ort->trimmed().isEmpty();
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(8, 4, 4, 4);
        auto* spalte = new QVBoxLayout();
        spalte->setSpacing(0);
        QLabel* titel = VeylStyle::label(label, "labelSmall", this);
        spalte->addWidget(titel);
        m_wert = VeylStyle::label(hatOrt ? *ort : QStringLiteral("-"), "bodySmall", this);
        m_wert->setMinimumWidth(20);
        m_wert->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_voll = m_wert->text();
        spalte->addWidget(m_wert);
        zeile->addLayout(spalte, 1);
        titel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_wert->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (hatOrt) {
            auto* knopf = tfSymbolKnopf(QStringLiteral("clear"), QStringLiteral("Ort entfernen"), QColor(), this);
            knopf->setMinimumTapSize(32);
            connect(knopf, &QAbstractButton::clicked, this, [entfernen] { entfernen(); });
            zeile->addWidget(knopf);
        } else {
            auto* lupe = new QLabel(this);
            lupe->setPixmap(VeylIcons::pixmap(QStringLiteral("search"), VeylContext::colors(this).onSurfaceVariant, 18));
            lupe->setAttribute(Qt::WA_TransparentForMouseEvents);
            zeile->addWidget(lupe);
        }
        connect(this, &QAbstractButton::clicked, this, [suchen = std::move(suchen)] { suchen(); });
    }
    QString wert() const { return m_voll; }
    QSize sizeHint() const override { return QSize(140, 48); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        m_wert->setText(m_wert->fontMetrics().elidedText(m_voll, Qt::ElideRight, std::max(20, m_wert->width())));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(VeylContext::colors(this).outlineVariant, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }

private:
    QLabel* m_wert;
    QString m_voll;
};

// The number of a shift in a round badge.
class TfNummer : public QWidget {
public:
    TfNummer(int nummer, QWidget* parent) : QWidget(parent), m_text(QString::number(nummer)) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const VeylColorScheme farben = VeylContext::colors(this);
        p.setPen(Qt::NoPen);
        p.setBrush(farben.primary);
        p.drawEllipse(rect());
        QFont fett = font();
        fett.setBold(true);
        p.setFont(fett);
        p.setPen(farben.onPrimary);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

struct Tagesformular::Private {
    // The texts the fields are bound to: one stand-in per field, owned by the
    // form, so a field never holds a text of the day (whose shifts others may
    // replace). Each keeps in step with its day text while its build is the
    // current one.
    std::deque<EditableText> vertreter;
    std::shared_ptr<bool> aktuell = std::make_shared<bool>(true);
};

Tagesformular::Tagesformular(MonatsEditorSeite& seite, TagesformularSteuerung& steuerung, TagesformularTeile teile,
                             QWidget* parent)
    : QWidget(parent), m_seite(seite), m_steuerung(steuerung), m_teile(std::move(teile)),
      m_tag(seite.stand().dayData), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("Tagesformular"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("tagesformularScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_spalte->addWidget(m_scroll, 1);
    m_breit = tagesformularBreit(window()->width());

    MonatsEditorStand& stand = m_seite.stand();
    connect(&stand, &MonatsEditorStand::geaendert, this, &Tagesformular::beiStandAenderung);
    connect(&TagesformularAblage::instanz(), &TagesformularAblage::geaendert, this, &Tagesformular::beiStandAenderung);
    setEnabled(!stand.isLoading);
    aufbauen();
}

Tagesformular::~Tagesformular()
{
    // The fields let go of their texts before the texts go.
    *d->aktuell = false;
    const QList<QWidget*> kinder = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(kinder);
}

bool Tagesformular::aktiv() const
{
    return m_tag && m_seite.stand().dayData == m_tag && m_seite.angezeigt();
}

bool Tagesformular::gleicherTag(const std::shared_ptr<DayData>& vorher) const
{
    return vorher && m_tag == vorher && aktiv();
}

std::optional<QDate> Tagesformular::gewaehlterTag() const
{
    const std::optional<DateTime>& tag = m_seite.stand().selectedDay;
    if (!tag)
        return std::nullopt;
    return tag->toLocal().date();
}

std::optional<ShiftSpecificData*> Tagesformular::schicht(int index) const
{
    if (!m_tag || index < 0 || index >= int(m_tag->shifts.size()))
        return std::nullopt;
    return &m_tag->shifts[std::size_t(index)];
}

void Tagesformular::meldung(const QString& text)
{
    if (m_seite.angezeigt())
        VeylSnackBarHost::of(m_seite.seitenWidget() ? m_seite.seitenWidget() : this)->show(text);
}

void Tagesformular::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool breit = tagesformularBreit(window()->width());
    if (breit != m_breit) {
        m_breit = breit;
        aufbauen();
    }
}

QString Tagesformular::bezug() const
{
    const MonatsEditorStand& stand = m_seite.stand();
    QStringList teile;
    teile << QString::number(quintptr(stand.dayData.get())) << stand.selectedUser.id
          << (stand.selectedDay ? stand.selectedDay->dayKey() : QStringLiteral("-")) << stand.focusedDay.dayKey()
          << QString::number(stand.shiftsExpanded) << QString::number(stand.hotelExpanded)
          << QString::number(stand.headerExpanded) << QString::number(stand.evuApprovalsLoading)
          << QString::number(stand.hotels.size()) << QString::number(m_breit)
          << QString::number(TagesformularAblage::instanz().schicht().has_value())
          << QString::number(TagesformularAblage::instanz().hotel().has_value());
    QStringList freigaben(stand.evuApprovals.begin(), stand.evuApprovals.end());
    QStringList sperren(stand.evuBlocks.begin(), stand.evuBlocks.end());
    freigaben.sort();
    sperren.sort();
    teile << freigaben.join(u',') << sperren.join(u',');
    if (m_tag) {
        const DayData& tag = *m_tag;
        teile << QString::number(int(tag.dayStatus)) << QString::number(tag.isConfirmed)
              << QString::number(tag.showNextHotel) << QString::number(tag.fruehstueckChecked)
              << tag.arrivalDate.text() << tag.departureDate.text() << QString::number(tag.shifts.size())
              // A new list of shifts has new texts: the fields bind to those.
              << QString::number(quintptr(tag.shifts.data()));
        if (tag.vmaDetails)
            teile << tag.vmaDetails->country << QString::number(tag.vmaDetails->amount)
                  << QString::number(int(tag.vmaDetails->source));
        for (int i = 0; i < int(tag.shifts.size()); ++i) {
            const ShiftSpecificData& s = tag.shifts[std::size_t(i)];
            teile << QString::number(s.isCancelled) << tfZeitSchluessel(s.scheduleStartTime)
                  << tfZeitSchluessel(s.scheduleEndTime) << tfZeitSchluessel(s.startTime)
                  << tfZeitSchluessel(s.endTime) << QString::number(s.isManualEntryMode)
                  << s.dienstbeginnOrt.value_or(QStringLiteral("\x01")) << s.dienstendeOrt.value_or(QStringLiteral("\x01"))
                  << QString::number(s.trainRuns.size()) << QString::number(s.locoTakeover.has_value())
                  << QString::number(s.clientPhone.text().isEmpty()) << s.employeeRemarks.text().trimmed()
                  << QString::number(evuGueltig(i)) << QString::number(s.pauseEntries.size());
            // The pauses' places are typed into the form: not part of it.
            for (const PauseEntry& pause : s.pauseEntries)
                teile << tfZeitSchluessel(pause.startTime) << tfZeitSchluessel(pause.endTime);
            for (const std::optional<TravelData>* reise : {&s.travelBefore, &s.travelAfter})
                teile << (*reise ? reiseZeilen(**reise).join(u'|') : QStringLiteral("-"));
        }
    }
    return teile.join(QChar(0x1f));
}

void Tagesformular::warnungenErneuern()
{
    if (!m_warnungsPlatz)
        return;
    QVBoxLayout* platz = tfSpaltenLayout(m_warnungsPlatz);
    while (QLayoutItem* alt = platz->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete alt;
    }
    if (m_tag && m_teile.warnungen) {
        if (QWidget* karte = m_teile.warnungen(m_warnungsPlatz))
            platz->addWidget(karte);
    }
    m_warnungsPlatz->setVisible(platz->count() > 0);
}

void Tagesformular::beiStandAenderung()
{
    setEnabled(!m_seite.stand().isLoading);
    if (m_seite.stand().dayData != m_tag) {
        // The page replaced the day. The fields hold texts of the form's own,
        // so the form can follow at once (the page usually builds a new one);
        // a picker still open for the old day changes nothing.
        m_tag = m_seite.stand().dayData;
        aufbauen();
        return;
    }
    if (bezug() != m_bezug)
        aufbauen();
    else
        warnungenErneuern();
}

void Tagesformular::zustandGeaendert()
{
    QPointer<Tagesformular> selbst(this);
    aufbauen();
    emit m_seite.stand().geaendert();
}

void Tagesformular::schichtenErsetzen(std::vector<ShiftSpecificData> neu)
{
    // Copies with texts of their own; the old shifts go with their listeners.
    m_tag->shifts = std::move(neu);
}

EditableText& Tagesformular::feld(EditableText& quelle)
{
    EditableText& vertreter = d->vertreter.emplace_back(quelle.text());
    EditableText* tagText = &quelle;
    EditableText* feldText = &vertreter;
    const std::shared_ptr<bool> aktuell = d->aktuell;
    // A listener left on a day text after its build was replaced does nothing.
    quelle.addListener([aktuell, feldText, tagText] {
        if (*aktuell)
            feldText->setText(tagText->text());
    });
    vertreter.addListener([aktuell, feldText, tagText] {
        if (*aktuell && !tagText->isDisposed())
            tagText->setText(feldText->text());
    });
    return vertreter;
}

// ---- Building -----------------------------------------------------------------------------

void Tagesformular::aufbauen()
{
    m_bezug = bezug();
    m_warnungsPlatz = nullptr;
    *d->aktuell = false;
    d->aktuell = std::make_shared<bool>(true);
    const int scrollStand = m_scroll->verticalScrollBar()->value();
    if (QWidget* alt = m_scroll->takeWidget()) {
        // A button of the old content may be running this; it goes once
        // control is back in the event loop (or with the form).
        alt->hide();
        alt->setParent(this);
        alt->deleteLater();
    }
    if (m_kopf) {
        m_kopf->hide();
        m_kopf->deleteLater();
        m_kopf = nullptr;
    }

    MonatsEditorStand& stand = m_seite.stand();
    auto* inhalt = new QWidget();
    inhalt->setObjectName(QStringLiteral("tagesformularInhalt"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(12);
    m_inhalt = inhalt;

    if (!m_tag) {
        auto* leer = VeylStyle::label(QStringLiteral("Keine Daten."), "bodyLarge", inhalt);
        leer->setAlignment(Qt::AlignCenter);
        spalte->addWidget(leer, 1);
        if (m_meldungen)
            m_meldungen->hide();
        m_scroll->setWidget(inhalt);
        emit aufgebaut();
        return;
    }
    DayData& tag = *m_tag;
    const bool mitMitarbeiter = !stand.selectedUser.id.isEmpty();
    const std::optional<QDate> tagDatum = gewaehlterTag();

    // Employee header and the month's roster messages stand above the scroll area.
    QPointer<Tagesformular> selbst(this);
    m_kopf = new MitarbeiterKopf(
        stand.selectedUser, stand.headerExpanded,
        [selbst] {
            if (!selbst || !selbst->aktiv())
                return;
            selbst->m_seite.stand().headerExpanded = !selbst->m_seite.stand().headerExpanded;
            selbst->zustandGeaendert();
        },
        m_teile.statistik, this);
    m_spalte->insertWidget(0, m_kopf);
    if (mitMitarbeiter) {
        const QDate fokus = stand.focusedDay.toLocal().date();
        const DateTime von = DateTime::local(fokus.year(), fokus.month(), 1);
        const DateTime bis = DateTime::local(fokus.year(), fokus.month(), fokus.daysInMonth());
        if (!m_meldungen) {
            m_meldungen = new weekly_plan::DienstplanMeldungenLeiste(von, bis, stand.selectedUser.id, compat::Ruduvuza(),
                                                                     this);
            m_spalte->insertWidget(1, m_meldungen);
        } else {
            m_meldungen->setBereich(von, bis, stand.selectedUser.id);
        }
        m_meldungen->show();
    } else if (m_meldungen) {
        m_meldungen->hide();
    }

    auto* banner = new TagesstatusBanner(inhalt);
    banner->setTag(tag.dayStatus, tag.isConfirmed);
    spalte->addWidget(banner);

    // The warnings are asked for anew on every change of the page state.
    m_warnungsPlatz = tfSpalte(inhalt, 0);
    m_warnungsPlatz->setObjectName(QStringLiteral("warnungsPlatz"));
    spalte->addWidget(m_warnungsPlatz);
    warnungenErneuern();

    spalte->addWidget(schichtenAbschnitt());

    if (mitMitarbeiter && tagDatum) {
        shift_documents::ShiftDocumentsUploadSection::Options papiere;
        papiere.form = shift_documents::ShiftDocumentsUploadSection::Form::day;
        papiere.userId = stand.selectedUser.id;
        papiere.dayKey = stand.selectedDay->dayKey();
        QStringList labels;
        for (const std::optional<QString>& label : roster::schichtpapierLabels(tag))
            labels.append(label.value_or(QString()));
        papiere.shiftLabels = labels;
        auto* abschnitt = new shift_documents::ShiftDocumentsUploadSection(std::move(papiere), inhalt);
        abschnitt->setObjectName(QStringLiteral("tagesPapiere"));
        spalte->addWidget(abschnitt);
    }

    if (mitMitarbeiter && tagDatum && m_teile.zugfahrten) {
        // The section of the day's train runs brings its own title.
        if (QWidget* fahrten = m_teile.zugfahrten(inhalt))
            spalte->addWidget(fahrten);
    }

    auto* hotel = new EinklappAbschnitt(
        {hotelInhalt()}, QStringLiteral("hotel"), stand.hotelExpanded,
        [selbst] {
            if (!selbst || !selbst->aktiv())
                return;
            selbst->m_seite.stand().hotelExpanded = !selbst->m_seite.stand().hotelExpanded;
            selbst->zustandGeaendert();
        },
        QStringLiteral("Hotel"), inhalt);
    hotel->setObjectName(QStringLiteral("hotelAbschnitt"));
    spalte->addWidget(hotel);

    auto* reisen = new EinklappAbschnitt({reiseInhalt()}, QStringLiteral("directions_bus"), true, {},
                                         QStringLiteral("Gastfahrten (An/Abreise)"), inhalt);
    reisen->setObjectName(QStringLiteral("reiseAbschnitt"));
    spalte->addWidget(reisen);

    auto* vma = new EinklappAbschnitt({vmaInhalt()}, QStringLiteral("euro"), true, {}, QStringLiteral("Spesen (VMA)"),
                                      inhalt);
    vma->setObjectName(QStringLiteral("vmaAbschnitt"));
    spalte->addWidget(vma);

    AktionsTextFeld::Optionen mehrzeilig;
    mehrzeilig.maxZeilen = 3;
    auto* bemerkung =
        new AktionsTextFeld(feld(tag.remarks), QStringLiteral("Allgemeine Bemerkungen (für Mitarbeiter sichtbar)"), mehrzeilig);
    auto* bemerkungen = new EinklappAbschnitt({bemerkung}, QStringLiteral("comment"), true, {},
                                              QStringLiteral("Tages-Bemerkungen"), inhalt);
    bemerkungen->setObjectName(QStringLiteral("bemerkungAbschnitt"));
    spalte->addWidget(bemerkungen);

    // Room for the page's floating buttons.
    spalte->addSpacing(100);
    spalte->addStretch(1);

    m_scroll->setWidget(inhalt);
    m_scroll->verticalScrollBar()->setValue(scrollStand);
    emit aufgebaut();
}

QWidget* Tagesformular::schichtenAbschnitt()
{
    MonatsEditorStand& stand = m_seite.stand();
    QList<QWidget*> karten;
    for (int i = 0; i < int(m_tag->shifts.size()); ++i)
        karten.append(schichtKarte(i));
    QPointer<Tagesformular> selbst(this);
    auto* abschnitt = new EinklappAbschnitt(
        karten, QStringLiteral("layers"), stand.shiftsExpanded,
        [selbst] {
            if (!selbst || !selbst->aktiv())
                return;
            selbst->m_seite.stand().shiftsExpanded = !selbst->m_seite.stand().shiftsExpanded;
            selbst->zustandGeaendert();
        },
        QStringLiteral("Schichten (") + QString::number(m_tag->shifts.size()) + u')');
    abschnitt->setObjectName(QStringLiteral("schichtenAbschnitt"));
    return abschnitt;
}

QWidget* Tagesformular::schichtKarte(int index)
{
    ShiftSpecificData& s = m_tag->shifts[std::size_t(index)];
    const MonatsEditorStand& stand = m_seite.stand();
    const VeylColorScheme farben = VeylContext::colors(this);
    const bool ausfall = s.isCancelled;
    QPointer<Tagesformular> selbst(this);
    const auto starten = [selbst](QCoro::Task<void> aufgabe, const char* wo) {
        if (selbst)
            detach(std::move(aufgabe), selbst.data(), QString::fromLatin1(wo));
    };

    auto* karte = new QFrame();
    karte->setObjectName(QStringLiteral("schichtKarte") + QString::number(index));
    QColor rand = ausfall ? farben.error : farben.outlineVariant;
    QColor grund = farben.surfaceContainerLow;
    if (ausfall) {
        QColor toenung = farben.error;
        toenung.setAlpha(18);
        grund = toenung;
    }
    karte->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 12px; background: %3; }")
                             .arg(karte->objectName(), rand.name(QColor::HexArgb), grund.name(QColor::HexArgb)));
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(0, 0, 0, 12);
    spalte->setSpacing(10);

    // Header band.
    auto* band = new QWidget(karte);
    band->setObjectName(QStringLiteral("schichtKopf"));
    QColor bandFarbe = ausfall ? farben.error : farben.primary;
    bandFarbe.setAlpha(ausfall ? 40 : 22);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("QWidget#schichtKopf { background: %1; border-top-left-radius: 12px; "
                                       "border-top-right-radius: 12px; }")
                            .arg(bandFarbe.name(QColor::HexArgb)));
    auto* kopf = new QHBoxLayout(band);
    kopf->setContentsMargins(12, 6, 6, 6);
    if (ausfall) {
        auto* icon = new QLabel(band);
        icon->setPixmap(VeylIcons::pixmap(QStringLiteral("event_busy"), kTfOrange, 24));
        kopf->addWidget(icon);
    } else {
        kopf->addWidget(new TfNummer(index + 1, band));
    }
    QLabel* titel = VeylStyle::label(schichtTitel(index, ausfall), "titleSmall", band);
    titel->setObjectName(QStringLiteral("schichtTitel"));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    if (ausfall)
        titel->setStyleSheet(QStringLiteral("color: %1;").arg(kTfOrange.name()));
    kopf->addWidget(titel, 1);

    auto* umschalten = ausfall ? tfSymbolKnopf(QStringLiteral("restore"), QStringLiteral("Ausfall aufheben"), kTfGruen, band)
                               : tfSymbolKnopf(QStringLiteral("event_busy"), QStringLiteral("Schicht-Ausfall markieren"),
                                               kTfOrange, band);
    connect(umschalten, &QAbstractButton::clicked, this, [selbst, index] {
        if (selbst)
            selbst->ausfallUmschalten(index);
    });
    kopf->addWidget(umschalten);
    kopf->addWidget(new AktionsKnopf(
        farben.primary, QStringLiteral("content_copy"),
        [selbst, index] {
            if (selbst)
                selbst->schichtKopieren(index);
        },
        QStringLiteral("Kopieren"), band));
    std::function<void()> einfuegen;
    if (TagesformularAblage::instanz().schicht())
        einfuegen = [selbst, index] {
            if (selbst)
                selbst->schichtEinfuegen(index);
        };
    kopf->addWidget(new AktionsKnopf(farben.primary, QStringLiteral("content_paste"), einfuegen,
                                     QStringLiteral("Einfügen"), band));
    if (m_tag->shifts.size() > 1) {
        kopf->addWidget(new AktionsKnopf(
            farben.error, QStringLiteral("delete"),
            [selbst, index, starten] {
                if (selbst)
                    starten(selbst->schichtEntfernen(index), "Schicht entfernen");
            },
            QStringLiteral("Löschen"), band));
    }
    auto* pdf = tfSymbolKnopf(QStringLiteral("picture_as_pdf"), QStringLiteral("Bericht für diese Schicht (PDF)"),
                              kTfRot, band);
    connect(pdf, &QAbstractButton::clicked, this, [selbst, index, starten] {
        if (selbst)
            starten(selbst->m_seite.tagesberichtExportieren(index), "Tagesbericht");
    });
    kopf->addWidget(pdf);
    spalte->addWidget(band);

    auto* koerper = tfSpalte(karte, 12);
    koerper->layout()->setContentsMargins(12, 0, 12, 0);
    QVBoxLayout* k = tfSpaltenLayout(koerper);
    spalte->addWidget(koerper);

    // 1. Planning and activity.
    auto* planung = tfSpalte(nullptr);
    auto* zeiten = new QHBoxLayout();
    auto* beginn = new ZeitKnopf(tagesformularZeit(s.scheduleStartTime), [selbst, index, starten] {
        if (selbst)
            starten(selbst->planZeitWaehlen(index, true), "Planzeit");
    });
    beginn->setObjectName(QStringLiteral("planBeginn"));
    auto* ende = new ZeitKnopf(tagesformularZeit(s.scheduleEndTime), [selbst, index, starten] {
        if (selbst)
            starten(selbst->planZeitWaehlen(index, false), "Planzeit");
    });
    ende->setObjectName(QStringLiteral("planEnde"));
    auto* pfeil = new QLabel();
    pfeil->setPixmap(VeylIcons::pixmap(QStringLiteral("arrow_forward"), farben.onSurfaceVariant, 18));
    zeiten->addWidget(beginn, 1);
    zeiten->addWidget(pfeil);
    zeiten->addWidget(ende, 1);
    tfSpaltenLayout(planung)->addLayout(zeiten);
    auto* orte = new QHBoxLayout();
    orte->addWidget(dienstOrtFeld(index, true), 1);
    orte->addWidget(dienstOrtFeld(index, false), 1);
    tfSpaltenLayout(planung)->addLayout(orte);
    auto* manuell = new QHBoxLayout();
    manuell->addStretch(1);
    manuell->addWidget(VeylStyle::label(QStringLiteral("Manuelle Zeiterfassung: "), "bodySmall"));
    auto* schalter = new QCheckBox();
    schalter->setObjectName(QStringLiteral("manuelleZeiterfassung"));
    schalter->setChecked(s.isManualEntryMode);
    connect(schalter, &QCheckBox::toggled, this, [selbst, index](bool an) {
        if (selbst)
            selbst->manuellSetzen(index, an);
    });
    manuell->addWidget(schalter);
    manuell->addStretch(1);
    tfSpaltenLayout(planung)->addLayout(manuell);

    auto* aktivitaet = new SuchFeld(feld(s.activity), QStringLiteral("Aktivität"), [selbst, index, starten] {
        if (selbst)
            starten(selbst->taetigkeitWaehlen(index), "Tätigkeit");
    });
    aktivitaet->setObjectName(QStringLiteral("aktivitaet"));
    QWidget* aktivitaetMitHilfe =
        VeylFieldHintWrap::withFieldHint(aktivitaet, veylTexts().hintRosterActivityPicker());
    k->addWidget(tagesformularZeile({new BlockRahmen(planung, QStringLiteral("schedule"), QStringLiteral("Zeitplanung")),
                                     new BlockRahmen(aktivitaetMitHilfe, QStringLiteral("work"),
                                                     QStringLiteral("Tätigkeit"))},
                                    m_breit));

    // 2. Planned pauses.
    auto* pausen = tfSpalte(nullptr, 6);
    for (int p = 0; p < int(s.pauseEntries.size()); ++p) {
        const PauseEntry& pause = s.pauseEntries[std::size_t(p)];
        auto* zeile = new QHBoxLayout();
        auto* zeit = new ZeitKnopf(tagesformularZeit(pause.startTime) + QStringLiteral(" - ")
                                       + tagesformularZeit(pause.endTime),
                                   [selbst, index, p, starten] {
                                       if (selbst)
                                           starten(selbst->pauseWaehlen(index, p), "Pause");
                                   });
        zeit->setObjectName(QStringLiteral("pause") + QString::number(p));
        zeile->addWidget(zeit);
        auto* ort = new QLineEdit(pause.location);
        ort->setPlaceholderText(QStringLiteral("Ort"));
        ort->setAccessibleName(QStringLiteral("Ort"));
        ort->setObjectName(QStringLiteral("pausenOrt") + QString::number(p));
        connect(ort, &QLineEdit::textEdited, this, [selbst, index, p](const QString& text) {
            if (!selbst || !selbst->aktiv())
                return;
            const std::optional<ShiftSpecificData*> ziel = selbst->schicht(index);
            if (ziel && p < int((*ziel)->pauseEntries.size()))
                (*ziel)->pauseEntries[std::size_t(p)].location = text;
        });
        zeile->addWidget(ort, 1);
        auto* weg = tfSymbolKnopf(QStringLiteral("delete"), QStringLiteral("Pause entfernen"), kTfRot, nullptr);
        connect(weg, &QAbstractButton::clicked, this, [selbst, index, p] {
            if (selbst)
                selbst->pauseEntfernen(index, p);
        });
        zeile->addWidget(weg);
        tfSpaltenLayout(pausen)->addLayout(zeile);
    }
    QPushButton* neuePause = VeylStyle::textButton(QStringLiteral("Pause hinzufügen"));
    neuePause->setObjectName(QStringLiteral("pauseHinzufuegen"));
    neuePause->setIcon(VeylIcons::icon(QStringLiteral("add"), farben.primary, 18));
    connect(neuePause, &QPushButton::clicked, this, [selbst, index] {
        if (selbst)
            selbst->pauseHinzufuegen(index);
    });
    tfSpaltenLayout(pausen)->addWidget(neuePause, 0, Qt::AlignLeft);
    k->addWidget(new BlockRahmen(pausen, QStringLiteral("free_breakfast"), QStringLiteral("Geplante Pausen")));

    // 3. Place and customer.
    auto* ortFeld = new SuchFeld(feld(s.locationName), QStringLiteral("Dienstort / Bahnhof"), [selbst, index, starten] {
        if (selbst)
            starten(selbst->ortWaehlen(index), "Ort");
    });
    ortFeld->setObjectName(QStringLiteral("dienstort"));
    auto* kunde = tfSpalte(nullptr);
    const bool gueltig = evuGueltig(index);
    auto* evu = new SuchFeld(feld(s.clientName), QStringLiteral("EVU auswählen"),
                             [selbst, index, starten] {
                                 if (selbst)
                                     starten(selbst->evuWaehlen(index), "EVU");
                             },
                             !gueltig, QStringLiteral("Keine Freigabe für diesen Kunden"));
    evu->setObjectName(QStringLiteral("evu"));
    tfSpaltenLayout(kunde)->addWidget(evu);
    if (!s.clientPhone.text().isEmpty()) {
        AktionsTextFeld* leitstelle = telefonFeld(feld(s.clientPhone), QStringLiteral("EVU Leitstelle"));
        leitstelle->setObjectName(QStringLiteral("evuLeitstelle"));
        tfSpaltenLayout(kunde)->addWidget(leitstelle);
    }
    k->addWidget(tagesformularZeile(
        {new BlockRahmen(ortFeld, QStringLiteral("location_on"), QStringLiteral("Einsatzort")),
         new BlockRahmen(kunde, QStringLiteral("business"), QStringLiteral("Auftraggeber (EVU)"))},
        m_breit));

    // 4. Contact on site.
    auto* kontakt = new SuchFeld(feld(s.contactName), QStringLiteral("Name des Ansprechpartners"), [selbst, index, starten] {
        if (selbst)
            starten(selbst->ansprechpartnerWaehlen(index), "Ansprechpartner");
    });
    kontakt->setObjectName(QStringLiteral("ansprechpartner"));
    AktionsTextFeld* mobil = telefonFeld(feld(s.contactPhone), QStringLiteral("Kontakt Mobil"));
    mobil->setObjectName(QStringLiteral("kontaktMobil"));
    k->addWidget(tagesformularZeile(
        {new BlockRahmen(kontakt, QStringLiteral("person"), QStringLiteral("Kontakt vor Ort")), mobil}, m_breit));

    // 5. Notes for the employee.
    AktionsTextFeld::Optionen notizen;
    notizen.maxZeilen = 2;
    auto* hinweise = new AktionsTextFeld(feld(s.remarks), QStringLiteral("Hinweise für den Mitarbeiter"), notizen);
    hinweise->setObjectName(QStringLiteral("schichtNotizen"));
    k->addWidget(new BlockRahmen(hinweise, QStringLiteral("sticky_note_2"), QStringLiteral("Schicht-Notizen")));

    // 6. The employee's remark, read only.
    const QString mitarbeiterBemerkung = s.employeeRemarks.text().trimmed();
    if (!mitarbeiterBemerkung.isEmpty()) {
        QLabel* text = tfText(mitarbeiterBemerkung, "bodyMedium", nullptr);
        text->setObjectName(QStringLiteral("mitarbeiterBemerkung"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        k->addWidget(new BlockRahmen(text, QStringLiteral("comment"), QStringLiteral("Bemerkung des Mitarbeiters")));
    }

    // 7. The shift's papers and the customer's confirmation.
    if (!stand.selectedUser.id.isEmpty() && stand.selectedDay) {
        shift_documents::ShiftDocumentsUploadSection::Options papiere;
        papiere.form = shift_documents::ShiftDocumentsUploadSection::Form::shift;
        papiere.userId = stand.selectedUser.id;
        papiere.dayKey = stand.selectedDay->dayKey();
        papiere.shiftIndex = index;
        QStringList labels;
        for (const std::optional<QString>& label : roster::schichtpapierLabels(*m_tag))
            labels.append(label.value_or(QString()));
        papiere.shiftLabels = labels;
        papiere.compact = true;
        k->addWidget(new shift_documents::ShiftDocumentsUploadSection(std::move(papiere)));
        if (const ReportConfirmationRepository* bestaetigungen = m_steuerung.bestaetigungen()) {
            const QString filter = m_tag->shifts.size() >= 2 ? s.clientName.text() : QString();
            k->addWidget(new roster::KundenbestaetigungStand(bestaetigungen, *stand.selectedDay, filter,
                                                             stand.selectedUser.id, [selbst] {
                                                                 return selbst ? selbst->m_seite.jetzt()
                                                                               : DateTime::now();
                                                             }));
        }
    }

    // 8. What the employee recorded.
    if (s.startTime || !s.pauseEntries.empty() || !s.trainRuns.empty()) {
        k->addWidget(VeylStyle::divider());
        auto* ist = tfSpalte(nullptr, 4);
        QVBoxLayout* il = tfSpaltenLayout(ist);
        il->addWidget(tfText(QStringLiteral("Arbeitszeit: ") + tagesformularZeit(s.startTime) + QStringLiteral(" - ")
                                 + tagesformularZeit(s.endTime),
                             "bodyMedium", ist));
        if (!s.pauseEntries.empty()) {
            il->addWidget(tfText(QStringLiteral("Pausen:"), "labelLarge", ist));
            for (const PauseEntry& pause : s.pauseEntries) {
                QString zeile = tagesformularZeit(pause.startTime) + QStringLiteral(" - ") + tagesformularZeit(pause.endTime);
                if (!pause.location.isEmpty())
                    zeile += QStringLiteral(" (") + pause.location + u')';
                il->addWidget(tfText(zeile, "bodySmall", ist));
            }
        }
        if (!s.trainRuns.empty()) {
            il->addWidget(tfText(QStringLiteral("Durchgeführte Fahrten:"), "labelLarge", ist));
            for (const day_document::TrainRunEntry& fahrt : s.trainRuns) {
                auto* zeile = new QHBoxLayout();
                auto* links = new QVBoxLayout();
                links->setSpacing(0);
                links->addWidget(tfText(QStringLiteral("Zug ") + fahrt.trainNumber + QStringLiteral(" (Lok ")
                                            + fahrt.locoNumber + u')',
                                        "bodyMedium", ist));
                links->addWidget(tfText(fahrt.departureLocation + QStringLiteral(" → ") + fahrt.arrivalLocation,
                                        "bodySmall", ist));
                zeile->addLayout(links, 1);
                zeile->addWidget(VeylStyle::label(tagesformularZeit(fahrt.departureTime) + QStringLiteral(" - ")
                                                      + tagesformularZeit(fahrt.arrivalTime),
                                                  "bodySmall", ist));
                il->addLayout(zeile);
            }
        }
        if (s.locoTakeover) {
            il->addWidget(tfText(QStringLiteral("Lok-Übernahme:"), "labelLarge", ist));
            il->addWidget(tfText(QStringLiteral("Lok ") + s.locoTakeover->locoNumber + QStringLiteral(" um ")
                                     + tagesformularZeit(s.locoTakeover->takeoverTime),
                                 "bodySmall", ist));
        }
        auto* block = new BlockRahmen(ist, QStringLiteral("fact_check"), QStringLiteral("Ist-Daten (vom Mitarbeiter erfasst)"));
        block->setObjectName(QStringLiteral("istDaten"));
        k->addWidget(block);
    }
    return karte;
}

QWidget* Tagesformular::dienstOrtFeld(int index, bool beginn)
{
    const ShiftSpecificData& s = m_tag->shifts[std::size_t(index)];
    QPointer<Tagesformular> selbst(this);
    auto* feld = new TfOrtFeld(
        beginn ? QStringLiteral("Ort Dienstbeginn") : QStringLiteral("Ort Dienstende"),
        beginn ? s.dienstbeginnOrt : s.dienstendeOrt,
        [selbst, index, beginn] {
            if (selbst)
                detach(selbst->dienstOrtWaehlen(index, beginn), selbst.data(), QStringLiteral("Dienstort"));
        },
        [selbst, index, beginn] {
            if (selbst)
                selbst->dienstOrtEntfernen(index, beginn);
        },
        nullptr);
    feld->setObjectName(beginn ? QStringLiteral("ortDienstbeginn") : QStringLiteral("ortDienstende"));
    return feld;
}

QWidget* Tagesformular::hotelInhalt()
{
    DayData& tag = *m_tag;
    const VeylColorScheme farben = VeylContext::colors(this);
    QPointer<Tagesformular> selbst(this);
    auto* inhalt = tfSpalte(nullptr, 10);
    QVBoxLayout* sp = tfSpaltenLayout(inhalt);

    auto* zeile = new QHBoxLayout();
    auto* suche = new SuchFeld(feld(tag.hotelName), QStringLiteral("Hotel suchen"), [selbst] {
        if (selbst)
            detach(selbst->hotelWaehlen(false), selbst.data(), QStringLiteral("Hotel"));
    });
    suche->setObjectName(QStringLiteral("hotelSuchen"));
    zeile->addWidget(suche, 1);
    zeile->addWidget(new AktionsKnopf(
        farben.primary, QStringLiteral("content_copy"),
        [selbst] {
            if (selbst)
                selbst->hotelKopieren();
        },
        QStringLiteral("Hotel kopieren")));
    std::function<void()> einfuegen;
    if (TagesformularAblage::instanz().hotel())
        einfuegen = [selbst] {
            if (selbst)
                selbst->hotelEinfuegen();
        };
    zeile->addWidget(new AktionsKnopf(farben.primary, QStringLiteral("content_paste"), einfuegen,
                                      QStringLiteral("Hotel einfügen")));
    auto* zweites = tag.showNextHotel
                        ? tfSymbolKnopf(QStringLiteral("remove_circle_outline"), QStringLiteral("Zweites Hotel entfernen"),
                                        farben.error, nullptr)
                        : tfSymbolKnopf(QStringLiteral("add_circle_outline"), QStringLiteral("Zweites Hotel hinzufügen"),
                                        farben.primary, nullptr);
    connect(zweites, &QAbstractButton::clicked, this, [selbst] {
        if (selbst)
            selbst->zweitesHotelUmschalten();
    });
    zeile->addWidget(zweites);
    sp->addLayout(zeile);

    const auto nachVorschlag = [selbst](bool zweitesHotel) {
        return [selbst, zweitesHotel] {
            if (!selbst || !selbst->aktiv())
                return;
            if (zweitesHotel)
                selbst->m_seite.stand().selectedNextHotel.reset();
            else
                selbst->m_seite.stand().selectedHotel.reset();
            selbst->zustandGeaendert();
        };
    };
    sp->addWidget(new HotelVorschlagKnopf(m_tag, false, m_seite.stand().hotels, m_steuerung.dialoge().hotelVorschlag,
                                          nachVorschlag(false)),
                  0, Qt::AlignLeft);

    const auto kartenOeffnen = [selbst](EditableText* text) {
        return [selbst, text] {
            if (!selbst)
                return;
            const QUrl link = hotelKartenLink(text->text());
            if (link.isEmpty())
                selbst->meldung(QStringLiteral("Konnte URL nicht öffnen: ") + text->text());
            else
                tagesformularLinkOeffnen(selbst, link.toString(QUrl::FullyEncoded));
        };
    };
    AktionsTextFeld::Optionen adresse;
    EditableText& hotelAdresse = feld(tag.hotelLocation);
    adresse.oeffnen = kartenOeffnen(&hotelAdresse);
    AktionsTextFeld* telefon = telefonFeld(feld(tag.hotelPhone), QStringLiteral("Hotel Telefon"));
    telefon->setObjectName(QStringLiteral("hotelTelefon"));
    auto* ort = new AktionsTextFeld(hotelAdresse, QStringLiteral("Hotel Adresse"), adresse);
    ort->setObjectName(QStringLiteral("hotelAdresse"));
    sp->addWidget(tagesformularZeile({telefon, ort}, m_breit));
    sp->addWidget(tagesformularZeile({hotelDatumFeld(true), hotelDatumFeld(false)}, m_breit));

    if (tag.showNextHotel) {
        sp->addWidget(VeylStyle::divider());
        auto* zweiteSuche = new SuchFeld(feld(tag.nextHotelName), QStringLiteral("Zweites Hotel suchen"), [selbst] {
            if (selbst)
                detach(selbst->hotelWaehlen(true), selbst.data(), QStringLiteral("Hotel"));
        });
        zweiteSuche->setObjectName(QStringLiteral("zweitesHotelSuchen"));
        sp->addWidget(zweiteSuche);
        sp->addWidget(new HotelVorschlagKnopf(m_tag, true, m_seite.stand().hotels, m_steuerung.dialoge().hotelVorschlag,
                                              nachVorschlag(true)),
                      0, Qt::AlignLeft);
        AktionsTextFeld::Optionen zweiteAdresse;
        EditableText& zweiteHotelAdresse = feld(tag.nextHotelLocation);
        zweiteAdresse.oeffnen = kartenOeffnen(&zweiteHotelAdresse);
        AktionsTextFeld* zweitesTelefon = telefonFeld(feld(tag.nextHotelPhone), QStringLiteral("Zweites Hotel Telefon"));
        zweitesTelefon->setObjectName(QStringLiteral("zweitesHotelTelefon"));
        auto* zweiterOrt = new AktionsTextFeld(zweiteHotelAdresse, QStringLiteral("Zweites Hotel Adresse"), zweiteAdresse);
        zweiterOrt->setObjectName(QStringLiteral("zweitesHotelAdresse"));
        sp->addWidget(tagesformularZeile({zweitesTelefon, zweiterOrt}, m_breit));
    }
    return new BlockRahmen(inhalt, QStringLiteral("hotel"), QStringLiteral("Übernachtung"));
}

QWidget* Tagesformular::hotelDatumFeld(bool anreise)
{
    const EditableText& text = anreise ? m_tag->arrivalDate : m_tag->departureDate;
    QPointer<Tagesformular> selbst(this);
    auto* feld = new TfDatumFeld(
        anreise ? QStringLiteral("flight_land") : QStringLiteral("flight_takeoff"),
        anreise ? QStringLiteral("Anreise") : QStringLiteral("Abreise"),
        day_document::HotelDatum::anzeigen(text.text()),
        [selbst, anreise] {
            if (selbst)
                detach(selbst->hotelDatumWaehlen(anreise), selbst.data(), QStringLiteral("Hoteldatum"));
        },
        [selbst, anreise] {
            if (selbst)
                selbst->hotelDatumEntfernen(anreise);
        },
        nullptr);
    feld->setObjectName(anreise ? QStringLiteral("anreise") : QStringLiteral("abreise"));
    return feld;
}

QWidget* Tagesformular::reiseInhalt()
{
    auto* inhalt = tfSpalte(nullptr, 8);
    QVBoxLayout* sp = tfSpaltenLayout(inhalt);
    const int anzahl = int(m_tag->shifts.size());
    for (int i = 0; i < anzahl; ++i) {
        const ShiftSpecificData& s = m_tag->shifts[std::size_t(i)];
        for (const bool vorher : {true, false}) {
            const std::optional<TravelData>& reise = vorher ? s.travelBefore : s.travelAfter;
            if (!reise)
                continue;
            auto* zeilen = tfSpalte(nullptr, 2);
            for (const QString& zeile : reiseZeilen(*reise))
                tfSpaltenLayout(zeilen)->addWidget(tfText(zeile, "bodyMedium", zeilen));
            auto* block = new BlockRahmen(zeilen, vorher ? QStringLiteral("flight_land") : QStringLiteral("flight_takeoff"),
                                          reiseTitel(vorher, i, anzahl));
            block->setObjectName(QStringLiteral("reise"));
            sp->addWidget(block);
        }
    }
    if (sp->count() == 0)
        sp->addWidget(tfText(QStringLiteral("Keine Gastfahrten eingetragen."), "bodyMedium", inhalt));
    return inhalt;
}

QWidget* Tagesformular::vmaInhalt()
{
    if (!m_tag->vmaDetails)
        return tfText(QStringLiteral("Keine VMA-Daten hinterlegt."), "bodyMedium", nullptr);
    const day_document::VmaDetails& vma = *m_tag->vmaDetails;
    auto* zeile = new QWidget();
    auto* h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    QLabel* land = VeylStyle::label(QStringLiteral("Land: ") + vma.country, "bodyMedium", zeile);
    land->setObjectName(QStringLiteral("vmaLand"));
    h->addWidget(land);
    h->addStretch(1);
    auto* betrag = new QLabel(QStringLiteral("Betrag: <span style=\"color:%1; font-weight:600\">%2</span>")
                                  .arg(kTfGruen.name(), vmaBetragText(vma.amount).toHtmlEscaped()),
                              zeile);
    betrag->setObjectName(QStringLiteral("vmaBetrag"));
    h->addWidget(betrag);
    if (vma.source != day_document::VmaSource::automatic) {
        h->addStretch(1);
        QLabel* chip = VeylStyle::label(QStringLiteral("MANUELL"), "labelSmall", zeile);
        chip->setObjectName(QStringLiteral("vmaManuell"));
        chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 2px 8px; }")
                                .arg(kTfOrange.name(), QColor(255, 152, 0, 40).name(QColor::HexArgb)));
        h->addWidget(chip);
    }
    return new BlockRahmen(zeile, QStringLiteral("restaurant"), QStringLiteral("Verpflegungsmehraufwand"));
}

// ---- Shift operations -------------------------------------------------------------------------

void Tagesformular::schichtHinzufuegen()
{
    if (!aktiv() || int(m_tag->shifts.size()) >= kTagesformularMaxSchichten)
        return;
    std::vector<ShiftSpecificData> neu(m_tag->shifts.begin(), m_tag->shifts.end());
    neu.emplace_back();
    schichtenErsetzen(std::move(neu));
    zustandGeaendert();
}

QCoro::Task<void> Tagesformular::schichtEntfernen(int index)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (m_steuerung.papierPruefung()) {
        std::optional<bool> papiere;
        try {
            QCoro::Task<std::optional<bool>> pruefung = m_steuerung.papierPruefung()(index);
            papiere = co_await std::move(pruefung);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Dienstplan: Schichtpapiere nicht geprueft (")
                                        + veylFailureText(std::current_exception()) + u')';
        }
        if (!selbst)
            co_return;
        // Without the check the papers could end up at another shift.
        if (!papiere) {
            meldung(QStringLiteral("Unterlagen konnten nicht geprüft werden – bitte erneut versuchen."));
            co_return;
        }
        if (*papiere) {
            meldung(veylTexts().shiftDocumentsHasPapersRemoveShift());
            co_return;
        }
    }
    if (!gleicherTag(vorher) || m_tag->shifts.size() <= 1 || index < 0 || index >= int(m_tag->shifts.size()))
        co_return;
    std::vector<ShiftSpecificData> neu;
    for (int i = 0; i < int(m_tag->shifts.size()); ++i)
        if (i != index)
            neu.push_back(m_tag->shifts[std::size_t(i)]);
    m_tag->shifts[std::size_t(index)].disposeControllers();
    schichtenErsetzen(std::move(neu));
    zustandGeaendert();
}

void Tagesformular::ausfallUmschalten(int index)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !s)
        return;
    std::vector<ShiftSpecificData> neu(m_tag->shifts.begin(), m_tag->shifts.end());
    neu[std::size_t(index)] = (*s)->copyWith(!(*s)->isCancelled);
    schichtenErsetzen(std::move(neu));
    zustandGeaendert();
}

void Tagesformular::schichtKopieren(int index)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !s)
        return;
    QPointer<Tagesformular> selbst(this);
    TagesformularAblage::instanz().schichtKopieren((*s)->toJson());
    if (selbst)
        meldung(QStringLiteral("Schicht ") + QString::number(index + 1) + QStringLiteral(" kopiert."));
}

void Tagesformular::schichtEinfuegen(int index)
{
    const std::optional<VeylMap>& kopie = TagesformularAblage::instanz().schicht();
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !kopie || !s)
        return;
    month_editor::schichtEinfuegen(**s, *kopie, gewaehlterTag());
    QPointer<Tagesformular> selbst(this);
    zustandGeaendert();
    if (selbst)
        meldung(QStringLiteral("Schichtdaten in Schicht ") + QString::number(index + 1) + QStringLiteral(" eingefügt."));
}

QCoro::Task<void> Tagesformular::planZeitWaehlen(int index, bool beginn)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!s || !m_steuerung.dialoge().zeit)
        co_return;
    const std::optional<DateTime>& bisher = beginn ? (*s)->scheduleStartTime : (*s)->scheduleEndTime;
    const DateTime anfang = bisher ? bisher->toLocal() : m_seite.jetzt().toLocal();
    QCoro::Task<std::optional<QTime>> frage = m_steuerung.dialoge().zeit(this, QTime(anfang.hour(), anfang.minute()));
    const std::optional<QTime> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    const std::optional<QDate> tag = gewaehlterTag();
    const std::optional<ShiftSpecificData*> ziel = schicht(index);
    if (!tag || !ziel)
        co_return;
    // Both times lie on the selected day; an end before the start is read
    // as the next day by the day's evaluations.
    (beginn ? (*ziel)->scheduleStartTime : (*ziel)->scheduleEndTime) = tagesformularDatumUndZeit(*tag, *gewaehlt);
    zustandGeaendert();
}

QCoro::Task<void> Tagesformular::pauseWaehlen(int index, int pause)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!s || pause < 0 || pause >= int((*s)->pauseEntries.size()) || !m_steuerung.dialoge().zeit)
        co_return;
    const PauseEntry eintrag = (*s)->pauseEntries[std::size_t(pause)];
    const std::optional<DateTime> schichtBeginn = (*s)->startTime ? (*s)->startTime : (*s)->scheduleStartTime;

    const DateTime anfang = eintrag.startTime ? eintrag.startTime->toLocal() : m_seite.jetzt().toLocal();
    QCoro::Task<std::optional<QTime>> ersteFrage = m_steuerung.dialoge().zeit(this, QTime(anfang.hour(), anfang.minute()));
    const std::optional<QTime> beginnZeit = co_await std::move(ersteFrage);
    if (!selbst || !beginnZeit)
        co_return;
    std::optional<QDate> tag = gewaehlterTag();
    if (!tag)
        co_return;
    const DateTime beginn = pausenZeitAmTag(*tag, *beginnZeit, schichtBeginn);

    const DateTime endeAnfang = (eintrag.endTime ? *eintrag.endTime : beginn).toLocal();
    QCoro::Task<std::optional<QTime>> zweiteFrage =
        m_steuerung.dialoge().zeit(this, QTime(endeAnfang.hour(), endeAnfang.minute()));
    const std::optional<QTime> endeZeit = co_await std::move(zweiteFrage);
    if (!selbst || !endeZeit || !gleicherTag(vorher))
        co_return;
    tag = gewaehlterTag();
    if (!tag)
        co_return;
    const DateTime ende = pausenZeitAmTag(*tag, *endeZeit, beginn);
    const std::optional<ShiftSpecificData*> ziel = schicht(index);
    if (!ziel || pause >= int((*ziel)->pauseEntries.size()))
        co_return;
    PauseEntry& ersetzt = (*ziel)->pauseEntries[std::size_t(pause)];
    ersetzt = PauseEntry{beginn, ende, ersetzt.location};
    zustandGeaendert();
}

void Tagesformular::pauseHinzufuegen(int index)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    const std::optional<DateTime>& tag = m_seite.stand().selectedDay;
    if (!aktiv() || !s || !tag)
        return;
    (*s)->pauseEntries.push_back(PauseEntry{*tag, *tag, QString()});
    zustandGeaendert();
}

void Tagesformular::pauseEntfernen(int index, int pause)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !s || pause < 0 || pause >= int((*s)->pauseEntries.size()))
        return;
    (*s)->pauseEntries.erase((*s)->pauseEntries.begin() + pause);
    zustandGeaendert();
}

void Tagesformular::manuellSetzen(int index, bool manuell)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !s || (*s)->isManualEntryMode == manuell)
        return;
    (*s)->isManualEntryMode = manuell;
    zustandGeaendert();
}

bool Tagesformular::evuGueltig(int index) const
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!s)
        return true;
    const MonatsEditorStand& stand = m_seite.stand();
    return tagesformularEvuGueltig((*s)->clientName.text(), (*s)->activity.text(), stand.evuApprovalsLoading,
                                   stand.evuApprovals, stand.evuBlocks);
}

QCoro::Task<void> Tagesformular::taetigkeitWaehlen(int index)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!s || !m_steuerung.dialoge().taetigkeit)
        co_return;
    const compat::AppUser& mitarbeiter = m_seite.stand().selectedUser;
    const QSet<VeylRole> rollen = mitarbeiter.id.isEmpty() ? QSet<VeylRole>() : mitarbeiter.effectiveRoles();
    QPointer<TagesformularSteuerung> steuerung(&m_steuerung);
    std::function<QCoro::Task<bool>(QString)> anlegen = [steuerung](QString name) {
        return steuerung->taetigkeitAnlegen(std::move(name));
    };
    QCoro::Task<std::optional<QString>> frage = m_steuerung.dialoge().taetigkeit(
        this, (*s)->activity.text(), rollen, m_seite.stand().activities, std::move(anlegen));
    const std::optional<QString> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    if (const std::optional<ShiftSpecificData*> ziel = schicht(index)) {
        (*ziel)->activity.setText(*gewaehlt);
        zustandGeaendert();
    }
}

QCoro::Task<std::optional<QString>> Tagesformular::ortFragen()
{
    QPointer<Tagesformular> selbst(this);
    QPointer<TagesformularSteuerung> steuerung(&m_steuerung);
    std::function<QStringList(QString)> hinzufuegen = [steuerung, selbst](QString name) {
        if (!steuerung)
            return QStringList();
        try {
            steuerung->ortHinzufuegen(name);
        } catch (...) {
            const QString fehler = veylFailureText(std::current_exception());
            qWarning().noquote() << QStringLiteral("Ort nicht gespeichert: ") + fehler;
            if (selbst)
                selbst->meldung(QStringLiteral("Ort nicht gespeichert: ") + fehler);
        }
        return steuerung->ortsvorschlaege();
    };
    QCoro::Task<std::optional<QString>> frage =
        m_steuerung.dialoge().ort(this, m_steuerung.ortsvorschlaege(), std::move(hinzufuegen));
    const std::optional<QString> gewaehlt = co_await std::move(frage);
    co_return gewaehlt;
}

QCoro::Task<void> Tagesformular::ortWaehlen(int index)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!schicht(index) || !m_steuerung.dialoge().ort)
        co_return;
    QCoro::Task<std::optional<QString>> frage = ortFragen();
    const std::optional<QString> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    if (const std::optional<ShiftSpecificData*> ziel = schicht(index)) {
        (*ziel)->locationName.setText(*gewaehlt);
        zustandGeaendert();
    }
}

QCoro::Task<void> Tagesformular::dienstOrtWaehlen(int index, bool beginn)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!schicht(index) || !m_steuerung.dialoge().ort)
        co_return;
    QCoro::Task<std::optional<QString>> frage = ortFragen();
    const std::optional<QString> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    const std::optional<ShiftSpecificData*> ziel = schicht(index);
    if (!ziel)
        co_return;
    const QString ort = gewaehlt->trimmed();
    (beginn ? (*ziel)->dienstbeginnOrt : (*ziel)->dienstendeOrt) =
        ort.isEmpty() ? std::nullopt : std::optional<QString>(ort);
    zustandGeaendert();
}

void Tagesformular::dienstOrtEntfernen(int index, bool beginn)
{
    const std::optional<ShiftSpecificData*> s = schicht(index);
    if (!aktiv() || !s)
        return;
    (beginn ? (*s)->dienstbeginnOrt : (*s)->dienstendeOrt) = std::nullopt;
    zustandGeaendert();
}

QCoro::Task<void> Tagesformular::evuWaehlen(int index)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!schicht(index) || !m_steuerung.dialoge().evu)
        co_return;
    QPointer<TagesformularSteuerung> steuerung(&m_steuerung);
    std::function<void()> neuLaden = [steuerung] {
        if (steuerung)
            detach(steuerung->vorschlagslistenLaden(), steuerung.data(), QStringLiteral("Vorschlagslisten"));
    };
    QCoro::Task<std::optional<compat::EvuContact>> frage =
        m_steuerung.dialoge().evu(this, m_steuerung.evuKontakte(), std::move(neuLaden));
    const std::optional<compat::EvuContact> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    if (const std::optional<ShiftSpecificData*> ziel = schicht(index)) {
        (*ziel)->clientName.setText(gewaehlt->name());
        (*ziel)->clientPhone.setText(gewaehlt->phones().isEmpty() ? QString() : gewaehlt->phones().first().number);
        zustandGeaendert();
    }
}

QCoro::Task<void> Tagesformular::ansprechpartnerWaehlen(int index)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!schicht(index) || !m_steuerung.dialoge().ansprechpartner)
        co_return;
    QList<compat::ContactPersonItem> personen = ansprechpartnerAuswahl(m_steuerung.evuKontakte(), m_seite.stand().users);
    QCoro::Task<std::optional<compat::ContactPersonItem>> frage =
        m_steuerung.dialoge().ansprechpartner(this, std::move(personen));
    const std::optional<compat::ContactPersonItem> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    if (const std::optional<ShiftSpecificData*> ziel = schicht(index)) {
        (*ziel)->contactName.setText(gewaehlt->name);
        (*ziel)->contactPhone.setText(gewaehlt->phone);
        zustandGeaendert();
    }
}

// ---- Hotel operations -------------------------------------------------------------------------

QCoro::Task<void> Tagesformular::hotelWaehlen(bool zweites)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!m_tag || !m_steuerung.dialoge().hotel)
        co_return;
    QCoro::Task<std::optional<HotelData>> frage = m_steuerung.dialoge().hotel(this, m_seite.stand().hotels);
    const std::optional<HotelData> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    // Phone and address come from the directory only now, when the hotel is
    // chosen; corrections typed afterwards stay.
    DayData& tag = *m_tag;
    if (zweites) {
        m_seite.stand().selectedNextHotel = *gewaehlt;
        tag.nextHotelName.setText(gewaehlt->name);
        tag.nextHotelPhone.setText(gewaehlt->phoneNumber.value_or(QString()));
        tag.nextHotelLocation.setText(gewaehlt->location.value_or(QString()));
    } else {
        m_seite.stand().selectedHotel = *gewaehlt;
        tag.hotelName.setText(gewaehlt->name);
        tag.hotelPhone.setText(gewaehlt->phoneNumber.value_or(QString()));
        tag.hotelLocation.setText(gewaehlt->location.value_or(QString()));
    }
    zustandGeaendert();
}

void Tagesformular::hotelKopieren()
{
    if (!aktiv())
        return;
    QPointer<Tagesformular> selbst(this);
    TagesformularAblage::instanz().hotelKopieren(hotelKopieVon(*m_tag));
    if (selbst)
        meldung(QStringLiteral("Hoteldaten kopiert."));
}

void Tagesformular::hotelEinfuegen()
{
    const std::optional<VeylMap>& kopie = TagesformularAblage::instanz().hotel();
    if (!aktiv() || !kopie)
        return;
    month_editor::hotelEinfuegen(*m_tag, *kopie);
    m_seite.stand().selectedHotel.reset();
    QPointer<Tagesformular> selbst(this);
    zustandGeaendert();
    if (selbst)
        meldung(QStringLiteral("Hoteldaten eingefügt."));
}

void Tagesformular::zweitesHotelUmschalten()
{
    if (!aktiv())
        return;
    // Hiding the second hotel keeps its texts; they are saved with the day.
    m_tag->showNextHotel = !m_tag->showNextHotel;
    zustandGeaendert();
}

QCoro::Task<void> Tagesformular::hotelDatumWaehlen(bool anreise)
{
    QPointer<Tagesformular> selbst(this);
    const std::shared_ptr<DayData> vorher = m_tag;
    if (!m_tag || !m_steuerung.dialoge().datum)
        co_return;
    const QString bisher = (anreise ? m_tag->arrivalDate : m_tag->departureDate).text();
    QDate anfang;
    if (const std::optional<QDate> gelesen = day_document::HotelDatum::lesen(bisher))
        anfang = *gelesen;
    else if (const std::optional<QDate> tag = gewaehlterTag())
        anfang = *tag;
    else
        anfang = m_seite.jetzt().toLocal().date();
    const QDate erstes(anfang.year() - 2, 1, 1);
    const QDate letztes(anfang.year() + 2, 1, 1);
    const QString hilfe = anreise ? QStringLiteral("Anreise") : QStringLiteral("Abreise");
    QCoro::Task<std::optional<QDate>> frage = m_steuerung.dialoge().datum(this, anfang, erstes, letztes, hilfe);
    const std::optional<QDate> gewaehlt = co_await std::move(frage);
    if (!selbst || !gewaehlt || !gleicherTag(vorher))
        co_return;
    (anreise ? m_tag->arrivalDate : m_tag->departureDate).setText(gewaehlt->toString(QStringLiteral("yyyyMMdd")));
    zustandGeaendert();
}

void Tagesformular::hotelDatumEntfernen(bool anreise)
{
    if (!aktiv())
        return;
    (anreise ? m_tag->arrivalDate : m_tag->departureDate).clear();
    zustandGeaendert();
}

} // namespace veyl::legacy::month_editor
