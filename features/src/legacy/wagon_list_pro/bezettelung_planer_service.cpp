#include "bezettelung_planer_service.h"

namespace veyl::legacy::wagon_list_pro {

namespace {

// How many codes one sheet takes.
int kapazitaet(ZettelArt art)
{
    return art == ZettelArt::rotZettel ? 3 : 5;
}

void schneide(ZettelArt art, const QStringList& codes, QList<ZettelPlan>& blaetter)
{
    const int je = kapazitaet(art);
    const int anzahl = (int(codes.size()) + je - 1) / je;
    for (int blatt = 1; blatt <= anzahl; ++blatt)
        blaetter.append(ZettelPlan{art, codes.mid((blatt - 1) * je, je), blatt, anzahl});
}

} // namespace

Bezettelungsplan BezettelungPlanerService::planen(const QStringList& codes,
                                                  const QHash<QString, QString>& bezettelungen)
{
    Bezettelungsplan plan;
    QStringList rot;
    QStringList musterK;
    QStringList musterM;
    for (const QString& code : codes) {
        const QString bezettelung = bezettelungen.value(code);
        if (VdvBezettelungService::brauchtR1(bezettelung))
            plan.r1Codes.append(code);
        switch (VdvBezettelungService::bestimmen(bezettelung)) {
        case ZettelArt::rotZettel:
            rot.append(code);
            break;
        case ZettelArt::musterK:
            musterK.append(code);
            break;
        case ZettelArt::musterM:
            musterM.append(code);
            break;
        case ZettelArt::sonstige:
        case ZettelArt::unbekannt:
            plan.ohneZettel.append(code);
            break;
        }
    }
    // Once one of the remaining defects needs K, all of them go on pattern K;
    // the red-label codes never mix with the others.
    if (!musterK.isEmpty() && !musterM.isEmpty()) {
        musterK.append(musterM);
        musterM.clear();
    }
    schneide(ZettelArt::rotZettel, rot, plan.blaetter);
    schneide(ZettelArt::musterK, musterK, plan.blaetter);
    schneide(ZettelArt::musterM, musterM, plan.blaetter);
    plan.r1Noetig = !plan.r1Codes.isEmpty();
    return plan;
}

QString BezettelungPlanerService::erklaerung(const Bezettelungsplan& plan)
{
    if (plan.istLeer())
        return QStringLiteral("Für die gewählten Codes ist keine Bezettelung hinterlegt.");
    QStringList teile;
    for (const ZettelPlan& blatt : plan.blaetter) {
        QString teil = QString::number(blatt.schadcodes.size()) + QStringLiteral(" auf ") + blatt.name();
        if (blatt.von > 1)
            teil += QStringLiteral(" (Blatt %1 von %2)").arg(blatt.blatt).arg(blatt.von);
        teile.append(teil);
    }
    if (plan.r1Noetig)
        teile.append(QStringLiteral("zusätzlich Muster R1"));
    return QStringLiteral("Nach VDV 758.4401 (7): ") + teile.join(QStringLiteral(", ")) + QStringLiteral(".");
}

} // namespace veyl::legacy::wagon_list_pro
