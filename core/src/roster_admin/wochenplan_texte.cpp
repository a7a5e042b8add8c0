#include "roster_admin/wochenplan_texte.h"

#include <QStringList>

#include <algorithm>

namespace veyl::roster_admin {

namespace {

QString texteZweistellig(int zahl)
{
    return QStringLiteral("%1").arg(zahl, 2, 10, QLatin1Char('0'));
}

} // namespace

QString tagText(const QDate& datum)
{
    static const char* const kurz[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!datum.isValid())
        return {};
    return QString::fromLatin1(kurz[datum.dayOfWeek() - 1]) + QLatin1Char(' ') + tagKurz(datum)
        + QString::number(datum.year());
}

QString tagKurz(const QDate& datum)
{
    if (!datum.isValid())
        return {};
    return texteZweistellig(datum.day()) + QLatin1Char('.') + texteZweistellig(datum.month()) + QLatin1Char('.');
}

QString schutzName(Schutzart art)
{
    switch (art) {
    case Schutzart::istZeiten:
        return QStringLiteral("Ist-Zeiten");
    case Schutzart::pausen:
        return QStringLiteral("Pausen");
    case Schutzart::zugfahrten:
        return QStringLiteral("Zugfahrten");
    case Schutzart::wartezeiten:
        return QStringLiteral("Warte- und Standzeiten");
    case Schutzart::lokuebernahme:
        return QStringLiteral("Lokübernahme");
    case Schutzart::hinweise:
        return QStringLiteral("bestätigte Hinweise");
    case Schutzart::reisen:
        return QStringLiteral("Reisen (Gastfahrt, An-/Abreise)");
    case Schutzart::schichtBelege:
        return QStringLiteral("Belege der Schicht");
    case Schutzart::sonderstunden:
        return QStringLiteral("Sonderstunden");
    case Schutzart::unbekanntSchicht:
        return QStringLiteral("weitere Schichtangaben");
    case Schutzart::auslagen:
        return QStringLiteral("Auslagen");
    case Schutzart::belege:
        return QStringLiteral("Belege");
    case Schutzart::vma:
        return QStringLiteral("VMA");
    case Schutzart::verpflegung:
        return QStringLiteral("Verpflegungsangaben");
    case Schutzart::pausenhinweis:
        return QStringLiteral("gesehener Pausenhinweis");
    case Schutzart::quittung:
        return QStringLiteral("Quittung des Mitarbeiters");
    case Schutzart::unbekannt:
        return QStringLiteral("weitere Angaben");
    }
    return {};
}

QString schutzListe(const QList<Schutzart>& arten)
{
    QList<Schutzart> geordnet = arten;
    std::sort(geordnet.begin(), geordnet.end());
    geordnet.erase(std::unique(geordnet.begin(), geordnet.end()), geordnet.end());
    QStringList namen;
    for (Schutzart art : geordnet)
        namen.append(schutzName(art));
    if (namen.size() <= 1)
        return namen.value(0);
    const QString letzter = namen.takeLast();
    return namen.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}

} // namespace veyl::roster_admin
