#include "wochenplan_datum.h"

#include <QDate>

namespace veyl::roster_admin::WochenplanDatum {

namespace {

QDate kalendertag(const DateTime& date)
{
    return QDate(date.year(), date.month(), date.day());
}

QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString monatsname(int monat)
{
    static const char* const namen[] = {"Januar", "Februar",   "März",    "April",    "Mai",      "Juni",
                                        "Juli",   "August",    "September", "Oktober", "November", "Dezember"};
    return QString::fromUtf8(namen[monat - 1]);
}

} // namespace

DateTime montag(const DateTime& date)
{
    return DateTime::local(date.year(), date.month(), date.day() + 1 - date.weekday());
}

DateTime tag(const DateTime& date, int tage)
{
    return DateTime::local(date.year(), date.month(), date.day() + tage);
}

int isoKw(const DateTime& date)
{
    return kalendertag(date).weekNumber();
}

int wochenAbstand(const DateTime& a, const DateTime& b)
{
    const qint64 tage = kalendertag(montag(a)).daysTo(kalendertag(montag(b)));
    return static_cast<int>(tage / 7);
}

int indexFuer(WochenplanAnsicht ansicht, const DateTime& anker, const DateTime& datum)
{
    if (ansicht == WochenplanAnsicht::monat)
        return kAnkerIndex + (datum.year() - anker.year()) * 12 + (datum.month() - anker.month());
    return kAnkerIndex + wochenAbstand(anker, datum);
}

DateTime seitenStart(WochenplanAnsicht ansicht, const DateTime& anker, int index)
{
    if (ansicht == WochenplanAnsicht::monat)
        return DateTime::local(anker.year(), anker.month() + (index - kAnkerIndex), 1);
    return tag(montag(anker), (index - kAnkerIndex) * 7);
}

int tageAnzahl(WochenplanAnsicht ansicht, const DateTime& ersterTag)
{
    if (ansicht == WochenplanAnsicht::woche)
        return 7;
    return DateTime::local(ersterTag.year(), ersterTag.month() + 1, 0).day();
}

DateTime seitenEnde(WochenplanAnsicht ansicht, const DateTime& anker, int index)
{
    const DateTime start = seitenStart(ansicht, anker, index);
    return tag(start, tageAnzahl(ansicht, start) - 1);
}

QList<DateTime> tageDerSeite(WochenplanAnsicht ansicht, const DateTime& anker, int index)
{
    const DateTime start = seitenStart(ansicht, anker, index);
    const int anzahl = tageAnzahl(ansicht, start);
    QList<DateTime> tage;
    tage.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        tage.append(tag(start, i));
    return tage;
}

DateTime bezugstag(WochenplanAnsicht ansicht, const DateTime& anker, int index, const DateTime& heute)
{
    if (index == indexFuer(ansicht, anker, heute))
        return tag(heute);
    const DateTime start = seitenStart(ansicht, anker, index);
    if (ansicht == WochenplanAnsicht::woche)
        return tag(start, 3);
    return tag(start, (4 - start.weekday() + 7) % 7);
}

int indexNachWechsel(const DateTime& anker, const DateTime& heute, int index, WochenplanAnsicht neu,
                     WochenplanAnsicht alt)
{
    if (neu == alt)
        return index;
    return indexFuer(neu, anker, bezugstag(alt, anker, index, heute));
}

QString titel(WochenplanAnsicht ansicht, const DateTime& anker, int index)
{
    const DateTime start = seitenStart(ansicht, anker, index);
    if (ansicht == WochenplanAnsicht::monat)
        return monatsname(start.month()) + QLatin1Char(' ') + QString::number(start.year());
    return QStringLiteral("KW %1 · ").arg(isoKw(start)) + zeitraum(start, seitenEnde(ansicht, anker, index));
}

QString zeitraum(const DateTime& von, const DateTime& bis)
{
    const QString ende = zweistellig(bis.day()) + QLatin1Char('.') + zweistellig(bis.month()) + QLatin1Char('.')
                         + QString::number(bis.year());
    const QString strich = QStringLiteral("–");
    if (von.year() == bis.year() && von.month() == bis.month())
        return zweistellig(von.day()) + QLatin1Char('.') + strich + ende;
    if (von.year() == bis.year())
        return zweistellig(von.day()) + QLatin1Char('.') + zweistellig(von.month()) + QLatin1Char('.') + strich + ende;
    return zweistellig(von.day()) + QLatin1Char('.') + zweistellig(von.month()) + QLatin1Char('.')
           + QString::number(von.year()) + strich + ende;
}

} // namespace veyl::roster_admin::WochenplanDatum
