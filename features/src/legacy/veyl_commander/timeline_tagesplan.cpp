#include "legacy/veyl_commander/timeline_tagesplan.h"

#include "legacy/veyl_commander/planer_stand_regeln.h"
#include "legacy/veyl_commander/timeline_monatsraster.h"

#include "adaptive/veyl_context.h"
#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "day_document/day_data.h"
#include "errors/failure_text.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_colors.h"
#include "tokens/veyl_icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <set>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;

namespace {

constexpr quint32 kTtpBlau = 0xFF2196F3;
constexpr quint32 kTtpRot = 0xFFF44336;
constexpr quint32 kTtpGruen = 0xFF4CAF50;
constexpr quint32 kTtpOrange = 0xFFFF9800;
constexpr quint32 kTtpDunkelgrau = 0xFF757575;
constexpr quint32 kTtpTiefLila = 0xFF673AB7;

QString ttpText(const VeylValue& wert)
{
    if (wert.isText())
        return wert.toText();
    if (wert.isNumber() || wert.isBool())
        return wert.textForm().value_or(QString());
    return {};
}

QString ttpZeit(const VeylMap& karte, QStringView erst, QStringView sonst)
{
    std::optional<DateTime> zeit = MonatsRaster::zeitAus(karte.find(erst));
    if (!zeit && !sonst.isEmpty())
        zeit = MonatsRaster::zeitAus(karte.find(sonst));
    return MonatsRaster::zeitText(zeit);
}

// "Anreise: route" when the leg has a start time.
QString ttpReise(const VeylMap& schicht, QStringView schluessel, const QString& vorsatz)
{
    const VeylValue* reise = schicht.find(schluessel);
    if (!reise || !reise->isMap())
        return {};
    const VeylValue* start = reise->toMap().find(u"startTime");
    if (!start || start->isNull())
        return {};
    const QString route = ttpText(reise->toMap().value(u"route"));
    return vorsatz + (route.isEmpty() ? QStringLiteral("unbekannt") : route);
}

QString ttpOrt(const VeylMap& fahrt, QStringView schluessel)
{
    const QString ort = ttpText(fahrt.value(schluessel));
    return ort.isEmpty() ? QStringLiteral("?") : ort;
}

QLabel* ttpKlein(const QString& text, const QString& symbol, const QColor& farbe, QWidget* parent)
{
    // A small line with icon and text in one colour.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    label->setFont(f);
    label->setText(QStringLiteral("<span style=\"font-family:'Material Icons'\">%1</span> %2")
                       .arg(VeylIcons::glyph(symbol), text.toHtmlEscaped()));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(farbe.name()));
    label->setWordWrap(true);
    return label;
}

QLabel* ttpBadge(const QString& text, const QColor& farbe, QWidget* parent)
{
    auto* badge = new QLabel(text, parent);
    QColor grund = farbe;
    grund.setAlphaF(0.18);
    badge->setStyleSheet(QStringLiteral("color: %1; background: rgba(%2,%3,%4,%5); border: 1px solid %1; "
                                        "border-radius: 4px; padding: 0 4px; font-weight: bold;")
                             .arg(farbe.name())
                             .arg(grund.red())
                             .arg(grund.green())
                             .arg(grund.blue())
                             .arg(grund.alphaF()));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

} // namespace

namespace Tagesplan {

StatusBild status(const VeylMap* tag)
{
    if (!tag)
        return {QStringLiteral("Kein Dienst"), QColor::fromRgba(kTtpDunkelgrau)};
    const QString s = MonatsRaster::statusVon(*tag);
    if (s == u"urlaub")
        return {QStringLiteral("URLAUB"), QColor::fromRgba(kTtpBlau)};
    if (s == u"krank")
        return {QStringLiteral("KRANK"), QColor::fromRgba(kTtpRot)};
    if (s == u"frei")
        return {QStringLiteral("FREI"), QColor::fromRgba(kTtpGruen)};
    if (s == u"storniert")
        return {QStringLiteral("AUSFALL"), QColor::fromRgba(kTtpOrange)};
    const VeylValue* schichten = tag->find(u"shifts");
    if (schichten && schichten->isList()) {
        for (const VeylValue& schicht : schichten->toList()) {
            if (istAusfallSchicht(schicht))
                return {QStringLiteral("AUSFALL"), QColor::fromRgba(kTtpOrange)};
        }
    }
    return {QStringLiteral("DIENST"), QColor::fromRgba(kTtpTiefLila)};
}

QList<Schicht> schichten(const VeylMap& tag)
{
    QList<Schicht> ergebnis;
    const VeylValue* statusWert = tag.find(u"dayStatus");
    const std::optional<VeylValue> tagStatus =
        statusWert && !statusWert->isNull() ? std::optional<VeylValue>(*statusWert) : std::nullopt;
    for (const VeylMap& schicht : day_document::DayData::schichtenMitAltreisen(&tag)) {
        Schicht s;
        s.zeiten = ttpZeit(schicht, u"startTime", u"scheduleStartTime") + QStringLiteral(" - ") +
                   ttpZeit(schicht, u"endTime", u"scheduleEndTime");
        s.ausfall = istAusfallSchicht(VeylValue(schicht), tagStatus);
        s.taetigkeit = ttpText(schicht.value(u"activity")).toUpper();
        const QString evu = ttpText(schicht.value(u"evuCustomer"));
        s.kunde = evu.isEmpty() ? ttpText(schicht.value(u"clientName")) : evu;
        s.anreise = ttpReise(schicht, u"travelBefore", QStringLiteral("Anreise: "));
        s.abreise = ttpReise(schicht, u"travelAfter", QStringLiteral("Abreise: "));
        if (const VeylValue* fahrten = schicht.find(u"trainRuns"); fahrten && fahrten->isList()) {
            for (const VeylValue& f : fahrten->toList()) {
                const VeylMap& fahrt = f.isMap() ? f.toMap() : VeylMap();
                Fahrt eintrag;
                eintrag.gastfahrt = ttpText(fahrt.value(u"serviceType")) == u"gastfahrtInnerhalb";
                if (eintrag.gastfahrt) {
                    eintrag.titel = QStringLiteral("Gastfahrt (Schicht)");
                } else {
                    eintrag.titel = QStringLiteral("Zug ") + ttpText(fahrt.value(u"trainNumber"));
                    eintrag.strecke =
                        ttpOrt(fahrt, u"departureLocation") + QStringLiteral(" → ") + ttpOrt(fahrt, u"arrivalLocation");
                    const QString lok = ttpText(fahrt.value(u"locoNumber"));
                    if (!lok.isEmpty())
                        eintrag.lok = QStringLiteral("🚂 ") + lok;
                }
                s.fahrten.append(eintrag);
            }
        }
        if (const VeylValue* pausen = schicht.find(u"pauseEntries"); pausen && pausen->isList() &&
                                                                      !pausen->toList().empty()) {
            QStringList teile;
            for (const VeylValue& p : pausen->toList()) {
                const VeylMap& pause = p.isMap() ? p.toMap() : VeylMap();
                const auto zeit = [&pause](QStringView schluessel) {
                    const std::optional<DateTime> z = MonatsRaster::zeitAus(pause.find(schluessel));
                    return z ? MonatsRaster::zeitText(z) : QStringLiteral("?");
                };
                teile.append(zeit(u"startTime") + u'-' + zeit(u"endTime"));
            }
            s.pausen = QStringLiteral("Pausen: ") + teile.join(QStringLiteral(", "));
        }
        const QString kontaktName = ttpText(schicht.value(u"contactName"));
        const QString kontaktTelefon = ttpText(schicht.value(u"contactPhone"));
        if (!kontaktName.isEmpty() || !kontaktTelefon.isEmpty())
            s.kontakt = QStringLiteral("Kontakt: ") + kontaktName + u' ' + kontaktTelefon;
        QStringList bemerkungen;
        for (QStringView schluessel : {QStringView(u"remarks"), QStringView(u"employeeRemarks")}) {
            const QString text = ttpText(schicht.value(schluessel)).trimmed();
            if (!text.isEmpty())
                bemerkungen.append(text);
        }
        s.bemerkungen = bemerkungen.join(QStringLiteral(" · "));
        ergebnis.append(s);
    }
    return ergebnis;
}

QString gespeichert(const VeylMap& tag)
{
    const std::optional<DateTime> zeit = MonatsRaster::zeitAus(tag.find(u"lastSavedAt"));
    return zeit ? QStringLiteral("💾 ") + MonatsRaster::zeitText(zeit) : QString();
}

QString ladeSchluessel(const QDate& datum, const std::optional<TrainDriver>& ausgewaehlt)
{
    return datum.toString(QStringLiteral("yyyyMMdd")) + u'|' +
           (ausgewaehlt ? ausgewaehlt->firebaseUserId : QStringLiteral("all"));
}

QList<TrainDriver> gezeigte(const QList<TrainDriver>& fahrer, const std::optional<TrainDriver>& ausgewaehlt)
{
    if (!ausgewaehlt)
        return fahrer;
    QList<TrainDriver> auswahl;
    for (const TrainDriver& f : fahrer) {
        if (f.firebaseUserId == ausgewaehlt->firebaseUserId)
            auswahl.append(f);
    }
    return auswahl;
}

} // namespace Tagesplan

TimelineTagesplan::TimelineTagesplan(TimelineMonatQuellen quellen, QWidget* parent)
    : QWidget(parent), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("timelineTagesplan"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
}

TimelineTagesplan::~TimelineTagesplan()
{
    ++m_ladung;
}

void TimelineTagesplan::setEingaben(std::optional<TrainDriver> fahrer, QDate ausgewaehlt,
                                    QList<TrainDriver> fahrerListe)
{
    m_fahrer = std::move(fahrer);
    m_datum = ausgewaehlt;
    m_fahrerListe = std::move(fahrerListe);
    const QString schluessel = Tagesplan::ladeSchluessel(ausgewaehlt, m_fahrer);
    if (schluessel != m_schluessel) {
        m_schluessel = schluessel;
        laden(ausgewaehlt);
    }
    zeigen();
}

void TimelineTagesplan::laden(const QDate& datum)
{
    struct Ladung {
        QMap<QString, VeylMap> tage;
        int offen = 0;
        bool fertig = false;
    };
    const quint64 nr = ++m_ladung;
    m_geladen.reset();
    m_frist.cancel();
    auto stand = std::make_shared<Ladung>();
    QPointer<TimelineTagesplan> self(this);
    const auto log = [self](const QString& text) {
        if (self && self->m_quellen.log)
            self->m_quellen.log(text);
    };
    const auto abschliessen = [self, nr, stand] {
        if (stand->fertig)
            return;
        stand->fertig = true;
        if (!self || self->m_ladung != nr)
            return;
        self->m_frist.cancel();
        self->m_geladen = stand->tage;
        self->zeigen();
    };

    std::set<QString> konten;
    for (const TrainDriver& f : m_fahrerListe) {
        const QString konto = f.firebaseUserId.trimmed();
        if (!konto.isEmpty())
            konten.insert(konto);
    }
    stand->offen = int(konten.size());
    if (konten.empty() || !m_quellen.tag) {
        abschliessen();
        return;
    }
    if (m_quellen.frist) {
        m_frist = m_quellen.frist(kTimelineLeseFrist, [log, abschliessen, stand] {
            if (stand->fertig)
                return;
            log(QStringLiteral("Tagesplan: Timeout/Fehler beim Laden der Tagesdaten: Zeitüberschreitung nach 20 Sekunden"));
            abschliessen();
        });
    }
    const DateTime tag = DateTime::local(datum.year(), datum.month(), datum.day());
    for (const QString& konto : konten) {
        const auto einer = [stand, abschliessen] {
            if (--stand->offen == 0)
                abschliessen();
        };
        std::function<void(std::optional<VeylDocument>)> gut = [stand, einer, konto](std::optional<VeylDocument> d) {
            if (d && !stand->fertig)
                stand->tage.insert(konto, d->data());
            einer();
        };
        std::function<void(std::exception_ptr)> schlecht = [log, einer, konto](std::exception_ptr fehler) {
            log(QStringLiteral("Tagesplan: Laden für ") + konto + QStringLiteral(" fehlgeschlagen: ") +
                veylFailureText(fehler));
            einer();
        };
        QCoro::Task<std::optional<VeylDocument>> lesen;
        try {
            lesen = m_quellen.tag(konto, tag);
        } catch (...) {
            schlecht(std::current_exception());
            if (!self || self->m_ladung != nr)
                return;
            continue;
        }
        detach(quelleAbwarten<std::optional<VeylDocument>>(std::move(lesen), std::move(gut), std::move(schlecht)), this,
               QStringLiteral("Tagesplan"));
        if (!self || self->m_ladung != nr)
            return;
    }
}

void TimelineTagesplan::zeigen()
{
    QWidget* neu = nullptr;
    if (!m_geladen) {
        neu = new QWidget(this);
        auto* mitte = new QVBoxLayout(neu);
        auto* kreis = new VeylCircularProgress(32, 3, neu);
        kreis->setObjectName(QStringLiteral("tagesplanLaedt"));
        mitte->addWidget(kreis, 0, Qt::AlignCenter);
    } else {
        const QList<TrainDriver> fahrer = Tagesplan::gezeigte(m_fahrerListe, m_fahrer);
        if (fahrer.isEmpty()) {
            auto* label = new QLabel(QStringLiteral("Keine Fahrer gefunden."), this);
            label->setObjectName(QStringLiteral("tagesplanLeer"));
            label->setAlignment(Qt::AlignCenter);
            neu = label;
        } else {
            auto* scroll = new QScrollArea(this);
            scroll->setObjectName(QStringLiteral("tagesplanListe"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* liste = new QWidget;
            auto* spalte = new QVBoxLayout(liste);
            spalte->setContentsMargins(12, 12, 12, 12);
            spalte->setSpacing(8);
            for (const TrainDriver& f : fahrer) {
                const auto it = m_geladen->constFind(f.firebaseUserId.trimmed());
                const VeylMap* tag = it != m_geladen->constEnd() && !f.firebaseUserId.trimmed().isEmpty() ? &*it : nullptr;
                spalte->addWidget(karte(f, tag, liste));
            }
            spalte->addStretch(1);
            scroll->setWidget(liste);
            neu = scroll;
        }
    }
    if (m_inhalt) {
        m_spalte->removeWidget(m_inhalt);
        m_inhalt->hide();
        m_inhalt->setParent(nullptr);
        m_inhalt->deleteLater();
    }
    m_inhalt = neu;
    m_spalte->addWidget(neu, 1);
}

QWidget* TimelineTagesplan::karte(const TrainDriver& fahrer, const VeylMap* tag, QWidget* parent)
{
    const VeylColors farben = VeylContext::veylColors(this);
    const VeylColorScheme schema = VeylContext::colors(this);
    const Tagesplan::StatusBild status = Tagesplan::status(tag);
    auto* rahmen = new QFrame(parent);
    rahmen->setObjectName(QStringLiteral("tagesplanKarte"));
    rahmen->setProperty("fahrerId", fahrer.id);
    // The card's texts take the theme's text colour, also where the card
    // stands in the timeline's dark frame.
    rahmen->setStyleSheet(QStringLiteral("#tagesplanKarte { border: 1.5px solid %1; border-radius: 10px; "
                                         "background: %2; } #tagesplanKarte QLabel { color: %3; }")
                              .arg(status.farbe.name(), schema.surfaceContainerLow.name(), schema.onSurface.name()));
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(12, 10, 12, 10);
    spalte->setSpacing(6);

    // Head: symbol, name (toggles the shifts), status, PDF, saved time.
    auto* kopf = new QGridLayout;
    kopf->setHorizontalSpacing(10);
    kopf->setVerticalSpacing(2);
    auto* symbol = new QLabel(rahmen);
    symbol->setPixmap(VeylIcons::pixmap(QStringLiteral("person"), status.farbe, 28));
    kopf->addWidget(symbol, 0, 0, 2, 1, Qt::AlignVCenter);
    auto* name = new QPushButton(fahrer.fullName(), rahmen);
    name->setObjectName(QStringLiteral("tagesplanName"));
    name->setToolTip(QStringLiteral("Schichten des Tages auf- oder zuklappen"));
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    name->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-weight: bold; border: none; padding: 0; "
                                       "min-height: 0px; color: %1; background: transparent; }")
                            .arg(schema.onSurface.name()));
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    name->setFixedHeight(name->fontMetrics().height() + 4);
    kopf->addWidget(name, 0, 1);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(8);
    auto* statusText = new QLabel(status.text, rahmen);
    statusText->setObjectName(QStringLiteral("tagesplanStatus"));
    statusText->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(status.farbe.name()));
    zeile->addWidget(statusText);
    if (tag) {
        auto* pdf = new QToolButton(rahmen);
        pdf->setObjectName(QStringLiteral("tagesplanPdfTag"));
        pdf->setToolTip(QStringLiteral("Gesamt-Tagesbericht (PDF)"));
        pdf->setIcon(VeylIcons::icon(QStringLiteral("picture_as_pdf"), farben.text, 18));
        pdf->setIconSize(QSize(18, 18));
        pdf->setAutoRaise(true);
        const TrainDriver f = fahrer;
        const VeylMap dokument = *tag;
        connect(pdf, &QToolButton::clicked, this, [this, f, dokument] {
            if (m_tagesbericht)
                m_tagesbericht(f, dokument, std::nullopt);
        });
        zeile->addWidget(pdf);
        const QString gespeichert = Tagesplan::gespeichert(*tag);
        if (!gespeichert.isEmpty()) {
            auto* zeit = new QLabel(gespeichert, rahmen);
            zeit->setObjectName(QStringLiteral("tagesplanGespeichert"));
            zeit->setStyleSheet(QStringLiteral("color: %1;").arg(farben.textMuted.name()));
            zeile->addWidget(zeit);
        }
    }
    zeile->addStretch(1);
    kopf->addLayout(zeile, 1, 1);
    kopf->setColumnStretch(1, 1);
    spalte->addLayout(kopf);

    auto* koerper = new QWidget(rahmen);
    koerper->setObjectName(QStringLiteral("tagesplanKoerper"));
    auto* inhalt = new QVBoxLayout(koerper);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(6);
    if (!tag) {
        auto* leer = new QLabel(QStringLiteral("Keine Einträge für diesen Tag."), koerper);
        leer->setObjectName(QStringLiteral("tagesplanKeineEintraege"));
        leer->setStyleSheet(QStringLiteral("color: %1;").arg(farben.textMuted.name()));
        inhalt->addWidget(leer);
    } else {
        auto* trenner = new QFrame(koerper);
        trenner->setFixedHeight(1);
        trenner->setStyleSheet(QStringLiteral("background: %1;").arg(farben.divider.name()));
        inhalt->addWidget(trenner);
        const QList<Tagesplan::Schicht> schichten = Tagesplan::schichten(*tag);
        const QColor orange = QColor::fromRgba(kTtpOrange);
        for (qsizetype i = 0; i < schichten.size(); ++i) {
            const Tagesplan::Schicht& s = schichten[i];
            auto* box = new QFrame(koerper);
            box->setObjectName(QStringLiteral("tagesplanSchicht_%1").arg(i));
            box->setStyleSheet(QStringLiteral("#tagesplanSchicht_%1 { border: 1px solid %2; border-radius: 8px; }")
                                   .arg(i)
                                   .arg(farben.divider.name()));
            auto* b = new QVBoxLayout(box);
            b->setContentsMargins(10, 6, 10, 6);
            b->setSpacing(3);
            auto* erste = new QHBoxLayout;
            auto* zeiten = new QLabel(s.zeiten, box);
            zeiten->setObjectName(QStringLiteral("tagesplanZeiten"));
            QFont fett = zeiten->font();
            fett.setBold(true);
            zeiten->setFont(fett);
            erste->addWidget(zeiten);
            auto* pdf = new QToolButton(box);
            pdf->setObjectName(QStringLiteral("tagesplanPdfSchicht"));
            pdf->setToolTip(QStringLiteral("Schichtbericht (PDF)"));
            pdf->setIcon(VeylIcons::icon(QStringLiteral("picture_as_pdf"), farben.text, 16));
            pdf->setAutoRaise(true);
            const TrainDriver f = fahrer;
            const VeylMap dokument = *tag;
            const int index = int(i);
            connect(pdf, &QToolButton::clicked, this, [this, f, dokument, index] {
                if (m_tagesbericht)
                    m_tagesbericht(f, dokument, index);
            });
            erste->addWidget(pdf);
            if (s.ausfall)
                erste->addWidget(ttpBadge(QStringLiteral("AUSFALL"), orange, box), 0, Qt::AlignVCenter);
            if (!s.taetigkeit.isEmpty())
                erste->addWidget(ttpBadge(s.taetigkeit, QColor::fromRgba(kTtpBlau), box), 0, Qt::AlignVCenter);
            erste->addStretch(1);
            b->addLayout(erste);
            if (!s.kunde.isEmpty()) {
                auto* kunde = new QLabel(s.kunde, box);
                kunde->setObjectName(QStringLiteral("tagesplanKunde"));
                kunde->setFont(fett);
                b->addWidget(kunde);
            }
            if (!s.anreise.isEmpty())
                b->addWidget(ttpKlein(s.anreise, QStringLiteral("directions_car"), orange, box));
            if (!s.fahrten.isEmpty()) {
                auto* linie = new QFrame(box);
                linie->setFixedHeight(1);
                linie->setStyleSheet(QStringLiteral("background: %1;").arg(farben.divider.name()));
                b->addWidget(linie);
                for (const Tagesplan::Fahrt& fahrt : s.fahrten) {
                    auto* reihe = new QHBoxLayout;
                    auto* zeichen = new QLabel(box);
                    zeichen->setPixmap(VeylIcons::pixmap(fahrt.gastfahrt ? QStringLiteral("directions_bus")
                                                                         : QStringLiteral("train"),
                                                         fahrt.gastfahrt ? orange : farben.text, 18));
                    reihe->addWidget(zeichen, 0, Qt::AlignTop);
                    auto* texte = new QVBoxLayout;
                    texte->setSpacing(0);
                    auto* titel = new QLabel(fahrt.titel, box);
                    titel->setObjectName(QStringLiteral("tagesplanFahrt"));
                    if (fahrt.gastfahrt)
                        titel->setStyleSheet(QStringLiteral("color: %1;").arg(orange.name()));
                    texte->addWidget(titel);
                    if (!fahrt.strecke.isEmpty()) {
                        auto* strecke = new QLabel(fahrt.strecke, box);
                        strecke->setStyleSheet(QStringLiteral("color: %1;").arg(farben.textMuted.name()));
                        texte->addWidget(strecke);
                    }
                    reihe->addLayout(texte, 1);
                    if (!fahrt.lok.isEmpty())
                        reihe->addWidget(new QLabel(fahrt.lok, box), 0, Qt::AlignTop);
                    b->addLayout(reihe);
                }
            }
            if (!s.pausen.isEmpty())
                b->addWidget(ttpKlein(s.pausen, QStringLiteral("pause_circle"), farben.textMuted, box));
            if (!s.abreise.isEmpty())
                b->addWidget(ttpKlein(s.abreise, QStringLiteral("directions_car"), orange, box));
            if (!s.kontakt.isEmpty())
                b->addWidget(ttpKlein(s.kontakt, QStringLiteral("phone"), farben.textMuted, box));
            if (!s.bemerkungen.isEmpty()) {
                auto* bemerkung = new QLabel(s.bemerkungen, box);
                bemerkung->setObjectName(QStringLiteral("tagesplanBemerkung"));
                bemerkung->setWordWrap(true);
                QFont kursiv = bemerkung->font();
                kursiv.setItalic(true);
                bemerkung->setFont(kursiv);
                b->addWidget(bemerkung);
            }
            inhalt->addWidget(box);
        }
    }
    spalte->addWidget(koerper);
    // Expanded at first when there is a document.
    koerper->setVisible(tag != nullptr);
    connect(name, &QPushButton::clicked, koerper, [koerper] { koerper->setVisible(koerper->isHidden()); });
    return rahmen;
}

} // namespace veyl::veyl_commander
