#include "cockpit.h"

#include "konflikt_text.h"

#include "tokens/veyl_icons.h"
#include "tokens/veyl_tokens.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using dispatch::ConflictRecord;
using dispatch::ConflictSeverity;
using dispatch::TrainRun;
using dispatch::TrainRunStatus;

namespace {

VeylBrightness cockpitHelligkeit(const QWidget* w)
{
    return w->palette().color(QPalette::Window).lightness() < 128 ? VeylBrightness::dark : VeylBrightness::light;
}

QString cockpitGetoent(const QColor& farbe, int alpha)
{
    return QColor(farbe.red(), farbe.green(), farbe.blue(), alpha).name(QColor::HexArgb);
}

QLabel* cockpitText(const QString& text, QWidget* parent, double groesse = 1.0, bool fett = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    if (groesse != 1.0)
        f.setPointSizeF(f.pointSizeF() * groesse);
    f.setBold(fett);
    l->setFont(f);
    return l;
}

// An icon-font icon in a label; without a colour in the label's text colour.
QLabel* cockpitSymbol(const QString& name, QWidget* parent, int groesse, QColor farbe = QColor())
{
    auto* l = new QLabel(parent);
    if (!farbe.isValid())
        farbe = l->palette().color(QPalette::WindowText);
    l->setPixmap(VeylIcons::pixmap(name, farbe, groesse, l->devicePixelRatioF()));
    l->setFixedSize(groesse, groesse);
    return l;
}

QFrame* cockpitKarte(QWidget* parent, const QColor& rand = QColor())
{
    auto* karte = new QFrame(parent);
    karte->setObjectName(QStringLiteral("cockpitKarte"));
    const QString randText = rand.isValid() ? cockpitGetoent(rand, 128) : QStringLiteral("palette(mid)");
    karte->setStyleSheet(QStringLiteral("QFrame#cockpitKarte { background: palette(base); border: 1px solid %1; "
                                        "border-radius: 10px; }")
                             .arg(randText));
    return karte;
}

QWidget* statKarte(const QString& label, int wert, const QColor& farbe, const QString& symbol, QWidget* parent)
{
    auto* karte = new QFrame(parent);
    karte->setObjectName(QStringLiteral("statKarte"));
    karte->setStyleSheet(QStringLiteral("QFrame#statKarte { background: %1; border-radius: 12px; } QLabel { color: %2; }")
                             .arg(cockpitGetoent(farbe, 36), farbe.name()));
    auto* spalte = new QVBoxLayout(karte);
    spalte->addWidget(cockpitSymbol(symbol, karte, 26, farbe), 0, Qt::AlignHCenter);
    auto* zahl = cockpitText(QString::number(wert), karte, 2.2, true);
    zahl->setObjectName(QStringLiteral("stat_") + label);
    spalte->addWidget(zahl, 0, Qt::AlignHCenter);
    spalte->addWidget(cockpitText(label, karte), 0, Qt::AlignHCenter);
    return karte;
}

QWidget* fahrtKarte(const TrainRun& run, QWidget* parent)
{
    auto* karte = cockpitKarte(parent);
    auto* reihe = new QHBoxLayout(karte);
    auto* spalte = new QVBoxLayout();
    spalte->addWidget(cockpitText(QStringLiteral("Zug ") + run.trainNumber, karte, 1.1, true));
    spalte->addWidget(cockpitText(run.startStation + QStringLiteral(" → ") + run.endStation, karte));
    reihe->addLayout(spalte, 1);
    auto* rechts = new QVBoxLayout();
    rechts->addWidget(cockpitText(run.scheduledDeparture.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"))
                                      + QStringLiteral("–")
                                      + run.scheduledArrival.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")),
                                  karte),
                      0, Qt::AlignRight);
    const QString fahrer = run.driverName.value_or(QString()).trimmed();
    rechts->addWidget(cockpitText(fahrer.isEmpty() ? QStringLiteral("Kein Fahrer") : fahrer, karte), 0, Qt::AlignRight);
    rechts->addWidget(cockpitText(dispatch::label(run.status), karte, 0.9), 0, Qt::AlignRight);
    reihe->addLayout(rechts);
    return karte;
}

QWidget* hinweisKarte(const QString& symbol, const QColor& farbe, const QString& text, QWidget* parent)
{
    auto* karte = cockpitKarte(parent);
    auto* reihe = new QHBoxLayout(karte);
    if (!symbol.isEmpty()) {
        reihe->addWidget(cockpitSymbol(symbol, karte, 24, farbe));
    }
    reihe->addWidget(cockpitText(text, karte), 1);
    return karte;
}

QWidget* scrollend(QWidget* innen, QWidget* parent)
{
    auto* flaeche = new QScrollArea(parent);
    flaeche->setWidgetResizable(true);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidget(innen);
    return flaeche;
}

QColor schwereFarbe(ConflictSeverity s, VeylBrightness hell)
{
    switch (s) {
    case ConflictSeverity::error:
        return VeylPalette::danger().of(hell);
    case ConflictSeverity::info:
        return VeylPalette::info().of(hell);
    case ConflictSeverity::warning:
        break;
    }
    return VeylPalette::orange().of(hell);
}

} // namespace

std::vector<TrainRun> tagesFahrten(const std::vector<TrainRun>& runs, const QDate& tag)
{
    std::vector<TrainRun> result;
    for (const TrainRun& r : runs) {
        if (r.scheduledDeparture.toLocal().date() == tag)
            result.push_back(r);
    }
    return result;
}

std::vector<TrainRun> laufendeFahrten(const std::vector<TrainRun>& runs)
{
    std::vector<TrainRun> result;
    for (const TrainRun& r : runs) {
        if (r.status == TrainRunStatus::running)
            result.push_back(r);
    }
    return result;
}

CockpitZahlen cockpitZahlen(const std::vector<TrainRun>& tagesLaeufe, const std::vector<ConflictRecord>& konflikte)
{
    CockpitZahlen z;
    for (const TrainRun& r : tagesLaeufe) {
        if (r.status == TrainRunStatus::running)
            ++z.aktiv;
        else if (r.status == TrainRunStatus::approved)
            ++z.fahrbereit;
    }
    z.konflikte = int(konflikte.size());
    return z;
}

namespace {
int abgeschlosseneZahl(const std::vector<TrainRun>& runs)
{
    return int(std::count_if(runs.begin(), runs.end(),
                             [](const TrainRun& r) { return r.status == TrainRunStatus::finished; }));
}
} // namespace

QString abgeschlossenText(const std::vector<TrainRun>& tagesLaeufe)
{
    return QStringLiteral("Abgeschlossen: %1 von %2").arg(abgeschlosseneZahl(tagesLaeufe)).arg(tagesLaeufe.size());
}

QString abgeschlossenAnteil(const std::vector<TrainRun>& tagesLaeufe)
{
    if (tagesLaeufe.empty())
        return QStringLiteral("100.0%");
    const double anteil = 100.0 * abgeschlosseneZahl(tagesLaeufe) / double(tagesLaeufe.size());
    return QString::number(anteil, 'f', 1) + u'%';
}

std::optional<TrainRun> konfliktFahrt(const std::vector<TrainRun>& runs, const ConflictRecord& konflikt)
{
    for (const TrainRun& r : runs) {
        if (r.id == konflikt.trainRunId || r.trainNumber == konflikt.trainNumber)
            return r;
    }
    return std::nullopt;
}

QString konfliktTitel(const ConflictRecord& konflikt)
{
    return QStringLiteral("Zug ") + konflikt.trainNumber + QStringLiteral(": ")
           + konfliktArtText(konflikt.type, veylTexts());
}

QWidget* konfliktKarte(const ConflictRecord& konflikt, const CockpitAktionen& aktionen, QWidget* parent)
{
    auto* knopf = new QPushButton(parent);
    knopf->setObjectName(QStringLiteral("konfliktKarte"));
    knopf->setCursor(Qt::PointingHandCursor);
    const QColor farbe = schwereFarbe(konflikt.severity, cockpitHelligkeit(parent ? parent : knopf));
    knopf->setStyleSheet(QStringLiteral("QPushButton#konfliktKarte { text-align: left; background: palette(base); "
                                        "border: 1px solid %1; border-radius: 10px; padding: 8px; }")
                             .arg(cockpitGetoent(farbe, 128)));
    auto* reihe = new QHBoxLayout(knopf);
    reihe->addWidget(cockpitSymbol(QStringLiteral("warning_amber"), knopf, 26, farbe), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout();
    spalte->addWidget(cockpitText(konfliktTitel(konflikt), knopf, 1.0, true));
    auto* satz = cockpitText(konfliktText(konflikt, veylTexts()), knopf);
    satz->setWordWrap(true);
    spalte->addWidget(satz);
    reihe->addLayout(spalte, 1);
    reihe->addWidget(cockpitSymbol(QStringLiteral("chevron_right"), knopf, 24));
    for (QLabel* l : knopf->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    knopf->setMinimumHeight(64);
    const ConflictRecord kopie = konflikt;
    const auto oeffnen = aktionen.konfliktOeffnen;
    QObject::connect(knopf, &QPushButton::clicked, knopf, [oeffnen, kopie] {
        if (oeffnen)
            oeffnen(kopie);
    });
    return knopf;
}

QWidget* cockpitUebersicht(const std::vector<TrainRun>& runs, const std::vector<ConflictRecord>& konflikte,
                           const QDate& tag, const CockpitAktionen& aktionen, QWidget* parent)
{
    auto* innen = new QWidget();
    innen->setObjectName(QStringLiteral("cockpitInhalt"));
    const VeylBrightness hell = cockpitHelligkeit(parent ? parent : innen);
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(10);

    const std::vector<TrainRun> tag_ = tagesFahrten(runs, tag);
    const CockpitZahlen z = cockpitZahlen(tag_, konflikte);
    auto* zahlen = new QHBoxLayout();
    zahlen->addWidget(statKarte(QStringLiteral("Aktiv"), z.aktiv, VeylPalette::info().of(hell), QStringLiteral("play_arrow"), innen), 1);
    zahlen->addWidget(statKarte(QStringLiteral("Fahrbereit"), z.fahrbereit, VeylPalette::success().of(hell),
                                QStringLiteral("check_circle"), innen),
                      1);
    zahlen->addWidget(statKarte(QStringLiteral("Konflikte"), z.konflikte,
                                z.konflikte == 0 ? VeylPalette::orange().of(hell) : VeylPalette::danger().of(hell),
                                QStringLiteral("warning_amber"), innen),
                      1);
    spalte->addLayout(zahlen);

    auto* kopf = new QHBoxLayout();
    kopf->addWidget(cockpitText(QStringLiteral("Heute anstehend"), innen, 1.2, true), 1);
    auto* alle = new QPushButton(QStringLiteral("Alle anzeigen"), innen);
    alle->setObjectName(QStringLiteral("alleAnzeigen"));
    alle->setFlat(true);
    const auto alleAnzeigen = aktionen.alleAnzeigen;
    QObject::connect(alle, &QPushButton::clicked, alle, [alleAnzeigen] {
        if (alleAnzeigen)
            alleAnzeigen();
    });
    kopf->addWidget(alle);
    spalte->addLayout(kopf);
    if (tag_.empty()) {
        spalte->addWidget(hinweisKarte(QString(), QColor(), QStringLiteral("Keine Fahrten für heute geplant."), innen));
    } else {
        for (std::size_t i = 0; i < tag_.size() && i < 10; ++i) {
            QWidget* karte = fahrtKarte(tag_[i], innen);
            karte->setProperty("fahrtId", tag_[i].id);
            spalte->addWidget(karte);
        }
    }

    spalte->addWidget(cockpitText(QStringLiteral("Aktuelle Konflikte"), innen, 1.2, true));
    if (konflikte.empty()) {
        spalte->addWidget(hinweisKarte(QStringLiteral("check_circle"), VeylPalette::success().of(hell),
                                       QStringLiteral("Keine kritischen Konflikte."), innen));
    } else {
        for (std::size_t i = 0; i < konflikte.size() && i < 5; ++i)
            spalte->addWidget(konfliktKarte(konflikte[i], aktionen, innen));
    }

    // The day's finished share: the one figure the planner can back with data.
    auto* einblick = cockpitKarte(innen);
    einblick->setObjectName(QStringLiteral("cockpitKarte"));
    auto* einblickSpalte = new QHBoxLayout(einblick);
    einblickSpalte->addWidget(cockpitSymbol(QStringLiteral("schedule"), einblick, 22));
    auto* text = cockpitText(abgeschlossenText(tag_), einblick, 1.0, true);
    text->setObjectName(QStringLiteral("abgeschlossenText"));
    einblickSpalte->addWidget(text, 1);
    auto* anteil = cockpitText(abgeschlossenAnteil(tag_), einblick, 1.3, true);
    anteil->setObjectName(QStringLiteral("abgeschlossenAnteil"));
    einblickSpalte->addWidget(anteil);
    spalte->addWidget(einblick);
    spalte->addStretch();
    return scrollend(innen, parent);
}

QWidget* laufendeFahrtenTab(const std::vector<TrainRun>& runs, QWidget* parent)
{
    const std::vector<TrainRun> laufend = laufendeFahrten(runs);
    auto* innen = new QWidget();
    innen->setObjectName(QStringLiteral("laufendeFahrten"));
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(16, 16, 16, 16);
    if (laufend.empty()) {
        spalte->addStretch();
        spalte->addWidget(cockpitSymbol(QStringLiteral("train"), innen, 44), 0, Qt::AlignHCenter);
        spalte->addWidget(cockpitText(QStringLiteral("Keine laufenden Fahrten."), innen), 0, Qt::AlignHCenter);
        spalte->addStretch();
        return scrollend(innen, parent);
    }
    spalte->addWidget(cockpitText(QStringLiteral("LAUFENDE ZUGFAHRTEN"), innen, 1.0, true));
    for (const TrainRun& r : laufend) {
        auto* karte = cockpitKarte(innen);
        auto* reihe = new QHBoxLayout(karte);
        reihe->addWidget(cockpitSymbol(QStringLiteral("play_arrow"), karte, 22));
        auto* texte = new QVBoxLayout();
        texte->addWidget(cockpitText(QStringLiteral("Zug ") + r.trainNumber, karte, 1.0, true));
        texte->addWidget(cockpitText(r.startStation + QStringLiteral(" → ") + r.endStation, karte));
        reihe->addLayout(texte, 1);
        const QString fahrer = r.driverName.value_or(QString()).trimmed();
        reihe->addWidget(cockpitText(fahrer.isEmpty() ? QStringLiteral("Kein Fahrer") : fahrer, karte));
        spalte->addWidget(karte);
    }
    spalte->addStretch();
    return scrollend(innen, parent);
}

QWidget* konfliktTab(const std::vector<ConflictRecord>& konflikte, const CockpitAktionen& aktionen, QWidget* parent)
{
    auto* innen = new QWidget();
    innen->setObjectName(QStringLiteral("konfliktListe"));
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(16, 16, 16, 16);
    if (konflikte.empty()) {
        const VeylBrightness hell = cockpitHelligkeit(parent ? parent : innen);
        spalte->addStretch();
        spalte->addWidget(cockpitSymbol(QStringLiteral("check_circle"), innen, 44, VeylPalette::success().of(hell)), 0,
                          Qt::AlignHCenter);
        spalte->addWidget(cockpitText(QStringLiteral("Keine Konflikte erkannt"), innen, 1.0, true), 0, Qt::AlignHCenter);
        spalte->addWidget(cockpitText(QStringLiteral("Die Planung für diesen Tag ist konsistent."), innen), 0,
                          Qt::AlignHCenter);
        spalte->addStretch();
        return scrollend(innen, parent);
    }
    for (const ConflictRecord& k : konflikte)
        spalte->addWidget(konfliktKarte(k, aktionen, innen));
    spalte->addStretch();
    return scrollend(innen, parent);
}

} // namespace veyl::veyl_commander
