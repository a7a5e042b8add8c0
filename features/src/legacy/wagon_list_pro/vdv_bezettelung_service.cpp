#include "vdv_bezettelung_service.h"

#include <QRegularExpression>

namespace veyl::legacy::wagon_list_pro {

namespace {

// The signs in a labelling text. K, M and R1 count only as capitals standing
// alone: no letter (umlauts and ß included) before them, and no letter or
// digit after K or M, no digit after R1 ("K+R1", "(M)" and "R 1" count;
// "KV", "K1", "LKW", "R10" and "BR1" do not). Built once, on first use.
const QRegularExpression& aussetzenMuster()
{
    static const QRegularExpression pattern(QStringLiteral("aussetzen|rotzettel"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& musterKMuster()
{
    static const QRegularExpression pattern(QStringLiteral("(?<![A-Za-zÄÖÜäöüß])K(?![A-Za-zÄÖÜäöüß0-9])"));
    return pattern;
}

const QRegularExpression& musterMMuster()
{
    static const QRegularExpression pattern(QStringLiteral("(?<![A-Za-zÄÖÜäöüß])M(?![A-Za-zÄÖÜäöüß0-9])"));
    return pattern;
}

const QRegularExpression& musterR1Muster()
{
    // Unicode properties so that the one space between R and 1 may also be
    // a no-break space, as texts copied from documents often carry.
    static const QRegularExpression pattern(QStringLiteral("(?<![A-Za-zÄÖÜäöüß0-9])R\\s?1(?![0-9])"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QString kCode = QStringLiteral("Code ");
const QString kFuerCode = QStringLiteral("Für Code ");

QString absaetze(const QString& erster, const QString& zweiter)
{
    return erster + QStringLiteral("\n\n") + zweiter;
}

QString ohneBezettelung(const QString& code)
{
    return kFuerCode + code
        + QStringLiteral(" ist keine Bezettelung hinterlegt. Die Zuordnung lässt sich daher nicht prüfen – "
                         "bitte selbst entscheiden.");
}

VdvRegel regel(int nummer, const char16_t* titel, std::optional<QString> vordruck, QStringList text,
               QStringList zettel)
{
    return VdvRegel{nummer, QString::fromUtf16(titel), std::move(vordruck), std::move(text), std::move(zettel)};
}

QList<VdvRegel> baueRegeln()
{
    const QStringList alle;
    return {
        regel(1, u"Kennzeichnung, Vordrucke", std::nullopt,
              {QStringLiteral("Schadhafte Güterwagen werden entsprechend ihrer Verwendbarkeit beidseitig im "
                              "Zettelhalter gekennzeichnet; dazu dienen die Vordrucke 758.4401V01 bis "
                              "758.4401V08.")},
              alle),
        regel(2, u"Vorhandene Zettel", std::nullopt,
              {QStringLiteral("Bereits am Wagen angebrachte Zettel sind bei der Untersuchung zu berücksichtigen.")},
              alle),
        regel(3, u"Zettel verwenden", std::nullopt,
              {QStringLiteral("Ein bei der Untersuchung festgestellter Mangel ist so zu bezetteln, wie es der "
                              "Schadkatalog vorgibt.")},
              alle),
        regel(4, u"Zusätzliche Mängel", std::nullopt,
              {QStringLiteral("Werden an einem bereits bezettelten Wagen weitere Mängel festgestellt, erhält er "
                              "dafür einen neuen, zusätzlichen Zettel.")},
              alle),
        regel(5, u"Vollständiges Ausfüllen", std::nullopt,
              {QStringLiteral("Zettel sind stets vollständig auszufüllen und an beiden Längsseiten des Wagens "
                              "anzubringen.")},
              alle),
        regel(6, u"Schadcode", std::nullopt,
              {QStringLiteral("Auf den Vordrucken Muster K, Muster M und Rot-Zettel werden die Schadcodes des "
                              "Schadkatalogs eingetragen.")},
              {QStringLiteral("K"), QStringLiteral("M"), QStringLiteral("rot")}),
        regel(7, u"Mehrere Schadcodes", std::nullopt,
              {QStringLiteral("Hat ein Wagen mehrere Mängel, gilt:"),
               QStringLiteral("– Auf den Rot-Zettel kommen nur die Schadcodes, die ein Aussetzen erfordern,"),
               QStringLiteral("und"),
               QStringLiteral("– die übrigen Schadcodes kommen auf ein Muster K, sobald mindestens einer von "
                              "ihnen ein Muster K erfordert,"),
               QStringLiteral("oder"),
               QStringLiteral("– auf ein Muster M, solange nur Muster M erforderlich ist.")},
              {QStringLiteral("rot"), QStringLiteral("K"), QStringLiteral("M")}),
        regel(8, u"Reihenfolge im Zettelkasten", std::nullopt,
              {QStringLiteral("Ein erforderlicher Rot-Zettel muss immer sichtbar sein; er steckt im Zettelhalter "
                              "zuoberst.")},
              {QStringLiteral("rot")}),
        regel(9, u"Muster I", QStringLiteral("758.4401V01"),
              {QStringLiteral("Muster I wird zusammen mit Muster K an Wagen angebracht, die nach einer beauftragten "
                              "Untersuchung der Lauffähigkeit mit voller Geschwindigkeit laufen dürfen.")},
              {QStringLiteral("I"), QStringLiteral("K")}),
        regel(10, u"Muster K", QStringLiteral("758.4401V02"),
              {QStringLiteral("Muster K erhalten Wagen, die trotz Mängeln weiterlaufen dürfen, aber nicht wieder "
                              "beladen werden dürfen.")},
              {QStringLiteral("K")}),
        regel(11, u"Muster M", QStringLiteral("758.4401V03"),
              {QStringLiteral("Muster M erhalten Wagen, die trotz Mängeln weiterlaufen und wieder beladen werden "
                              "dürfen.")},
              {QStringLiteral("M")}),
        regel(12, u"Muster R1", QStringLiteral("758.4401V04"),
              {QStringLiteral("Muster R1 wird zusätzlich bei schadhafter oder unbrauchbarer Bremse oder Handbremse "
                              "angebracht; bei unbrauchbarer Handbremse wird der rechte Teil abgetrennt, bei "
                              "unbrauchbarer Druckluftbremse der linke Teil."),
               QStringLiteral("Der Zettel wird beidseitig in der Nähe des Bremsabsperrhahns oder der "
                              "Bremsgewichtsanschrift angebracht, sonst durch den Griff des Absperrhahns "
                              "(Druckluftbremse) oder an Kurbel oder Handrad (Handbremse).")},
              {QStringLiteral("R1")}),
        regel(13, u"Muster U", QStringLiteral("758.4401V05"),
              {QStringLiteral("Wagen und Ladungen, die als außergewöhnliche Sendung untersucht wurden,"),
               QStringLiteral("– nach den Verladerichtlinien (Band 1, Ziffer 7, Anlage 758.4401A04)"),
               QStringLiteral("oder"),
               QStringLiteral("– nach den eigenen Regelungen des Unternehmens,"),
               QStringLiteral("erhalten das Muster U.")},
              {QStringLiteral("U")}),
        regel(14, u"Besonderheiten bei Muster U", std::nullopt,
              {QStringLiteral("Bei einer Wagengruppe mit derselben Nummer der außergewöhnlichen Sendung und "
                              "gleichem Versand- und Bestimmungsbahnhof tragen nur der erste und der letzte Wagen "
                              "das Muster U."),
               QStringLiteral("Züge, die ausschließlich aus Wagen mit automatischer Kupplung nach UIC 69 oder "
                              "UIC 69e bestehen, erhalten kein Muster U.")},
              {QStringLiteral("U")}),
        regel(15, u"Rot-Zettel", QStringLiteral("758.4401V06"),
              {QStringLiteral("Wagen mit eingeschränkter oder ohne Lauffähigkeit erhalten den Rot-Zettel."),
               QStringLiteral("Er wird für Mängel verwendet, die nicht mit Muster K, M, K+R1 oder M+R1 zu "
                              "kennzeichnen sind."),
               QStringLiteral("Der Rot-Zettel wird immer mit der Maßnahme „Aussetzen“ angebracht.")},
              {QStringLiteral("rot"), QStringLiteral("R1")}),
        regel(16, u"Gefahrstellenhinweis (rot-weiß)", QStringLiteral("758.4401V07"),
              {QStringLiteral("Vorübergehende Gefahrstellen am Wagen werden zusätzlich an der Gefahrstelle "
                              "gekennzeichnet.")},
              {QStringLiteral("andere")}),
        regel(17, u"Wagen auf Verkehrstauglichkeit geprüft", QStringLiteral("758.4401V08"),
              {QStringLiteral("Das Unternehmen kann verlangen, dass Wagen, deren Verkehrstauglichkeit geprüft "
                              "wurde, diesen Zettel tragen.")},
              {QStringLiteral("andere")}),
        regel(18, u"Zettel entfernen", std::nullopt,
              {QStringLiteral("Nach der Beladung wird ein noch am Wagen befindlicher Zettel nach Absatz (17) "
                              "entfernt.")},
              {QStringLiteral("andere")}),
    };
}

} // namespace

QString name(ZettelArt art)
{
    switch (art) {
    case ZettelArt::rotZettel:
        return QStringLiteral("rotZettel");
    case ZettelArt::musterK:
        return QStringLiteral("musterK");
    case ZettelArt::musterM:
        return QStringLiteral("musterM");
    case ZettelArt::sonstige:
        return QStringLiteral("sonstige");
    case ZettelArt::unbekannt:
        break;
    }
    return QStringLiteral("unbekannt");
}

QString text(ZettelArt art)
{
    return QStringLiteral("ZettelArt.") + name(art);
}

QString blattName(ZettelArt art)
{
    switch (art) {
    case ZettelArt::rotZettel:
        return QStringLiteral("Rot-Zettel");
    case ZettelArt::musterK:
        return QStringLiteral("Muster K");
    case ZettelArt::musterM:
        return QStringLiteral("Muster M");
    case ZettelArt::sonstige:
        return QStringLiteral("andere Maßnahme");
    case ZettelArt::unbekannt:
        break;
    }
    return QStringLiteral("ohne Bezettelung");
}

const QList<VdvRegel>& vdvRegeln()
{
    static const QList<VdvRegel> regeln = baueRegeln();
    return regeln;
}

ZettelArt VdvBezettelungService::bestimmen(const QString& bezettelung)
{
    const QString getrimmt = bezettelung.trimmed();
    if (getrimmt.isEmpty())
        return ZettelArt::unbekannt;
    if (aussetzenMuster().match(getrimmt).hasMatch())
        return ZettelArt::rotZettel;
    if (musterKMuster().match(getrimmt).hasMatch())
        return ZettelArt::musterK;
    if (musterMMuster().match(getrimmt).hasMatch())
        return ZettelArt::musterM;
    return ZettelArt::sonstige;
}

bool VdvBezettelungService::brauchtR1(const QString& bezettelung)
{
    return musterR1Muster().match(bezettelung).hasMatch();
}

QString VdvBezettelungService::begruendung(const QString& code, ZettelArt art)
{
    switch (art) {
    case ZettelArt::rotZettel:
        return kCode + code + QStringLiteral(" erfordert ein Aussetzen und gehört damit auf den Rot-Zettel.");
    case ZettelArt::musterK:
        return absaetze(kCode + code
                            + QStringLiteral(" erfordert kein Aussetzen, sondern Muster K – der Wagen darf "
                                             "weiterlaufen, aber vor einer erneuten Beladung muss der Mangel "
                                             "behoben werden."),
                        QStringLiteral("Nach VDV 758.4401 (7) kommen auf den Rot-Zettel nur die Schadcodes, die ein "
                                       "Aussetzen erfordern. Die übrigen Mängel gehören auf ein eigenes Muster K."));
    case ZettelArt::musterM:
        return absaetze(kCode + code
                            + QStringLiteral(" erfordert kein Aussetzen, sondern Muster M – der Wagen darf "
                                             "weiterlaufen und wieder beladen werden, braucht aber eine gezielte "
                                             "Untersuchung."),
                        QStringLiteral("Nach VDV 758.4401 (7) kommen auf den Rot-Zettel nur die Schadcodes, die ein "
                                       "Aussetzen erfordern. Die übrigen Mängel gehören auf ein eigenes Muster M."));
    case ZettelArt::sonstige:
        // The closing quotation mark is a plain one, as the text has always
        // been shown.
        return kFuerCode + code
            + QStringLiteral(" ist eine Maßnahme hinterlegt, die kein Aussetzen verlangt. Prüfe, ob der Mangel "
                             "wirklich auf den Rot-Zettel gehört – nach VDV 758.4401 (15) wird dieser bei der "
                             "Maßnahme „Aussetzen\" angebracht.");
    case ZettelArt::unbekannt:
        break;
    }
    return ohneBezettelung(code);
}

QString VdvBezettelungService::begruendungMusterK(const QString& code, ZettelArt art)
{
    switch (art) {
    case ZettelArt::rotZettel:
        return absaetze(kCode + code
                            + QStringLiteral(" erfordert ein Aussetzen. Nach VDV 758.4401 (15) wird dabei immer der "
                                             "Rot-Zettel angebracht."),
                        QStringLiteral("Auf das Muster K kommen nach Absatz (7) nur die übrigen Mängel – dieser "
                                       "gehört auf einen eigenen Rot-Zettel."));
    case ZettelArt::musterK:
        return kCode + code + QStringLiteral(" gehört auf ein Muster K.");
    case ZettelArt::musterM:
        return absaetze(kCode + code
                            + QStringLiteral(" verlangt kein Muster K, sondern Muster M – der Wagen darf "
                                             "weiterlaufen und wieder beladen werden."),
                        QStringLiteral("Das Muster K sagt aus, dass der Wagen nicht wieder beladen werden darf. Für "
                                       "diesen Mangel wäre das eine Einschränkung, die die Vorschrift nicht "
                                       "vorsieht."));
    case ZettelArt::sonstige:
        return kFuerCode + code
            + QStringLiteral(" ist eine Maßnahme hinterlegt, die kein Muster K benennt. Prüfe, ob der Mangel "
                             "wirklich auf dieses Muster gehört.");
    case ZettelArt::unbekannt:
        break;
    }
    return ohneBezettelung(code);
}

QString VdvBezettelungService::begruendungMusterM(const QString& code, ZettelArt art)
{
    switch (art) {
    case ZettelArt::rotZettel:
        return absaetze(kCode + code
                            + QStringLiteral(" erfordert ein Aussetzen. Nach VDV 758.4401 (15) wird dabei immer der "
                                             "Rot-Zettel angebracht."),
                        QStringLiteral("Das Muster M sagt aus, dass der Wagen weiterlaufen und wieder beladen werden "
                                       "darf – für diesen Mangel wäre das falsch."));
    case ZettelArt::musterK:
        return absaetze(kCode + code + QStringLiteral(" verlangt ein Muster K, nicht Muster M."),
                        QStringLiteral("Der Unterschied ist die Beladung: Nach VDV 758.4401 (10) darf ein Wagen mit "
                                       "Muster K nicht wieder beladen werden, nach (11) mit Muster M schon. Auf dem "
                                       "Muster M würde dieser Mangel die Wiederbeladung freigeben, die die "
                                       "Vorschrift ausschließt."));
    case ZettelArt::musterM:
        return kCode + code + QStringLiteral(" gehört auf ein Muster M.");
    case ZettelArt::sonstige:
        return kFuerCode + code
            + QStringLiteral(" ist eine Maßnahme hinterlegt, die kein Muster M benennt. Prüfe, ob der Mangel "
                             "wirklich auf dieses Muster gehört.");
    case ZettelArt::unbekannt:
        break;
    }
    return ohneBezettelung(code);
}

QString VdvBezettelungService::zettelName(const QString& kuerzel)
{
    if (kuerzel == u"rot")
        return QStringLiteral("Rot-Zettel");
    if (kuerzel == u"K")
        return QStringLiteral("Muster K");
    if (kuerzel == u"M")
        return QStringLiteral("Muster M");
    if (kuerzel == u"I")
        return QStringLiteral("Muster I");
    if (kuerzel == u"R1")
        return QStringLiteral("Muster R1");
    return kuerzel;
}

QList<VdvRegel> VdvBezettelungService::regelnFuer(const std::optional<QString>& kuerzel)
{
    if (!kuerzel)
        return vdvRegeln();
    QList<VdvRegel> regeln;
    for (const VdvRegel& regel : vdvRegeln()) {
        if (regel.zettel.isEmpty() || regel.zettel.contains(*kuerzel, Qt::CaseSensitive))
            regeln.append(regel);
    }
    return regeln;
}

} // namespace veyl::legacy::wagon_list_pro
