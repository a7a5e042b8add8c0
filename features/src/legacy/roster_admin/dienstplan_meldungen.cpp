#include "legacy/roster_admin/dienstplan_meldungen.h"

#include "legacy/personal_kern/einsatz_qualifikation.h"
#include "legacy/veyl_commander/konflikt_text.h"

#include "veyl_localizations.h"

#include <QLocale>

#include <chrono>
#include <cstdlib>

namespace veyl::legacy::roster_admin {

using ::veyl::roster_admin::DienstplanWarnungArt;
using ::veyl::roster_admin::gruppe;

namespace {

// The number of days the qualification check looks ahead.
constexpr int kMeldungQualiTage = 30;

QString meldungZeit(const std::optional<DateTime>& zeit, const VeylLocalizations& texts, const char* format)
{
    if (!zeit)
        return QString();
    return QLocale(texts.localeCode()).toString(zeit->toLocal().toQDateTime(), QString::fromLatin1(format));
}

QString meldungFahrzeit(const std::optional<working_time::TimeSpan>& fahrzeit)
{
    if (!fahrzeit)
        return QString();
    const QString format = QStringLiteral("HH:mm");
    return fahrzeit->start.toLocal().toQDateTime().toString(format) + QChar(0x2013)
           + fahrzeit->end.toLocal().toQDateTime().toString(format);
}

QString meldungDauer(const std::optional<Duration>& dauer, const VeylLocalizations& texts)
{
    return warnDauer(dauer.value_or(Duration::zero()), texts);
}

QString meldungGrenze(const DienstplanWarnung& w, const VeylLocalizations& texts)
{
    return warnGrenze(w.soll.value_or(Duration::zero()), w.gesetzlich, texts);
}

QString meldungNummer(int index)
{
    return QString::number(index + 1);
}

} // namespace

QString warnDauer(Duration dauer, const VeylLocalizations& texts)
{
    const qint64 minuten = std::llabs(std::chrono::duration_cast<std::chrono::minutes>(dauer).count());
    const qint64 stunden = minuten / 60;
    const qint64 rest = minuten % 60;
    if (stunden == 0)
        return texts.rosterWarnMinutes(minuten);
    if (rest == 0)
        return texts.rosterWarnHours(QString::number(stunden));
    return texts.rosterWarnHoursMinutes(QString::number(stunden), QStringLiteral("%1").arg(rest, 2, 10, QChar(u'0')));
}

QString warnGrenze(Duration grenze, const std::optional<Duration>& gesetzlich, const VeylLocalizations& texts)
{
    const QString text = warnDauer(grenze, texts);
    if (!gesetzlich)
        return text;
    if (*gesetzlich == Duration::zero())
        return texts.rosterWarnLimitCompany(text);
    return texts.rosterWarnLimitCompanyLaw(text, warnDauer(*gesetzlich, texts));
}

QString dienstplanWarnungText(const DienstplanWarnung& w, const VeylLocalizations& texts)
{
    using A = DienstplanWarnungArt;
    switch (w.art) {
    case A::ruhezeitVorher:
        return texts.rosterWarnRestBefore(meldungZeit(w.zeitpunkt, texts, "ddd dd.MM. HH:mm"),
                                          meldungDauer(w.ist, texts), meldungGrenze(w, texts));
    case A::ruhezeitNachher:
        return texts.rosterWarnRestAfter(meldungZeit(w.zeitpunkt, texts, "ddd dd.MM. HH:mm"),
                                         meldungDauer(w.ist, texts), meldungGrenze(w, texts));
    case A::pausen:
        return texts.rosterWarnBreak(meldungDauer(w.ist, texts), meldungDauer(w.arbeitszeit, texts),
                                     meldungGrenze(w, texts));
    case A::ohnePause:
        return texts.rosterWarnUninterrupted(meldungDauer(w.ist, texts), meldungGrenze(w, texts));
    case A::tagesarbeitszeit:
        return texts.rosterWarnDailyMax(meldungDauer(w.ist, texts), meldungGrenze(w, texts));
    case A::schichtenUeberschneiden:
        return texts.rosterWarnShiftOverlap(meldungNummer(w.schicht), meldungNummer(w.zweiteSchicht));
    case A::schichtUeberschneidetNachbartag:
        return texts.rosterWarnShiftOverlapNeighbor(meldungNummer(w.schicht),
                                                    meldungZeit(w.nachbartag, texts, "ddd dd.MM."));
    case A::zugfahrtAusserhalbSchicht:
        return texts.rosterWarnTrainOutsideShift(w.zug, meldungFahrzeit(w.fahrzeit));
    case A::zugfahrtOhneSchicht:
        return texts.rosterWarnTrainWithoutShift(w.zug, meldungFahrzeit(w.fahrzeit));
    case A::zugfahrtTrotzAbwesenheit:
        return texts.rosterWarnTrainDespiteAbsence(w.zug, meldungFahrzeit(w.fahrzeit), w.text);
    case A::zugfahrtenUeberschneiden:
        return texts.rosterWarnTrainsOverlap(w.zug, w.zweiterZug);
    case A::evuOhneFreigabe:
        return texts.rosterWarnEvuMissing(w.text, meldungNummer(w.schicht));
    case A::evuGesperrt:
        return texts.rosterWarnEvuBlocked(w.text, meldungNummer(w.schicht));
    case A::schichtTrotzAbwesenheit:
        return texts.rosterWarnShiftDespiteAbsence(meldungNummer(w.schicht), w.text);
    case A::zugfahrtKonflikt:
        return texts.rosterWarnTrainConflict(w.zug, w.konflikt ? veyl_commander::konfliktText(*w.konflikt, texts)
                                                               : QString());
    case A::qualifikation:
        if (!w.qualifikation)
            return QString();
        return personal_kern::qualiHinweisText(*w.qualifikation, texts, w.zeitpunkt.value_or(DateTime::now()));
    }
    return QString();
}

QString dienstplanWarnungErklaerung(DienstplanWarnungGruppe g, const VeylLocalizations& texts)
{
    using G = DienstplanWarnungGruppe;
    switch (g) {
    case G::ruhezeit:
        return texts.rosterWarnExplainRest();
    case G::pausen:
        return texts.rosterWarnExplainBreak();
    case G::tagesarbeitszeit:
        return texts.rosterWarnExplainDailyMax();
    case G::ueberschneidung:
        return texts.rosterWarnExplainOverlap();
    case G::zugfahrtSchicht:
        return texts.rosterWarnExplainTrainShift();
    case G::abwesenheit:
        return texts.rosterWarnExplainAbsence();
    case G::evu:
        return texts.rosterWarnExplainEvu();
    case G::konflikt:
        return texts.rosterWarnExplainConflict();
    case G::qualifikation:
        return texts.rosterWarnExplainQualification(kMeldungQualiTage);
    }
    return QString();
}

std::optional<QString> dienstplanWarnungGesetz(DienstplanWarnungGruppe g, const VeylLocalizations& texts)
{
    using G = DienstplanWarnungGruppe;
    switch (g) {
    case G::ruhezeit:
        return texts.rosterWarnLawRest();
    case G::pausen:
        return texts.rosterWarnLawBreak();
    case G::tagesarbeitszeit:
        return texts.rosterWarnLawDailyMax();
    default:
        return std::nullopt;
    }
}

QString dienstplanWarnungErklaerungZeile(const std::vector<DienstplanWarnung>& warnungen, int position,
                                         const VeylLocalizations& texts)
{
    if (position < 0 || std::size_t(position) >= warnungen.size())
        return QString();
    const DienstplanWarnungGruppe g = gruppe(warnungen[std::size_t(position)].art);
    QStringList teile{dienstplanWarnungErklaerung(g, texts)};
    for (const DienstplanWarnung& w : warnungen) {
        if (gruppe(w.art) == g && w.gesetzlich) {
            teile.append(texts.rosterWarnExplainCompanyLimits());
            break;
        }
    }
    if (const std::optional<QString> gesetz = dienstplanWarnungGesetz(g, texts))
        teile.append(*gesetz);
    return teile.join(QStringLiteral(" · "));
}

} // namespace veyl::legacy::roster_admin
